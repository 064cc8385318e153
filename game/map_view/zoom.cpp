// The zoom change: a drop-down choice of level, a box cursor to pick the area when zooming in.
#include <algorithm>

#include "game/map_view/zoom.h"

#include "game/core/dialogs.h"
#include "game/core/geometry.h"
#include "game/core/main_screen.h"
#include "game/map_view/hex_cursor.h"
#include "game/map_view/map_drawing.h"
#include "toolkit/saved_area.h"

namespace zano {

namespace {

// One axis of the zoom-out centring: the new first column (or row).
int centred_first(int first, int shown_old, int shown_new, int size) {
  if (shown_new >= size) return 0;
  const int o = (shown_new - shown_old) / 2;
  const int v = (first + shown_old + o < size) ? first - o : size - shown_new;
  return std::max(v, 0);
}

}  // namespace

int zoom_out_ulhex(const Game& g, int s_old, int s_new) {
  if (g.map.maxx == 0 || s_old <= 0 || s_new <= 0) return 0;
  const int ulcol = g.view.ulhex % g.map.maxx, ulrow = g.view.ulhex / g.map.maxx;
  const int col = centred_first(ulcol, 639 / s_old, 639 / s_new, g.map.maxx);
  const int row = centred_first(ulrow, 400 / s_old, 400 / s_new, g.map.maxy);
  return grid(g).even_corner(row * g.map.maxx + col);
}

void change_zoom(Game& g, int mode) {
  int level;
  {
    tk::SavedArea under(g.scr(), 370, 16, 560, 85);
    draw_drop_down_panel(g, 370, 20, 560, 85, 523, 560);
    g.scr().text(417, 30, g.blue, "ZOOM LEVEL 1");
    g.scr().text(417, 50, g.blue, "ZOOM LEVEL 2");
    g.scr().text(417, 70, g.blue, "ZOOM LEVEL 3");
    level = menu(g, 370, 20, 190, 30, 3, zoom_index(g) + 1, 20);
  }
  if (level < 1 || level > 3) return;
  const int s_old = hex_pixel_size(g), s_new = cell_size_at(g, level);
  if (s_new == s_old || s_new <= 0) return;

  if (s_new > s_old) {
    if (mode == 1) {
      // The box shows, at the old size, what the new view will cover.
      const int w = s_old * (639 / s_new), h = s_old * (400 / s_new);
      int chosen = -1;
      while (chosen < 0) chosen = select_hex(g, g.view.ulhex, 2, w, h);
      g.view.ulhex = static_cast<uint16_t>(grid(g).even_corner(chosen));
    }
  } else {
    g.view.ulhex = static_cast<uint16_t>(zoom_out_ulhex(g, s_old, s_new));
  }
  g.view.current_zoom = static_cast<uint8_t>(level);
  if (mode == 1) draw_map(g, 1, 1);
}

}  // namespace zano
