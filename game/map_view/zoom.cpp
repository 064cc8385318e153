// The zoom change: a drop-down choice of level, a box cursor to pick the area when zooming in.
#include <algorithm>

#include "game/map_view/zoom.h"

#include "game/core/dialogs.h"
#include "game/core/geometry.h"
#include "game/core/main_screen.h"
#include "game/map_view/hex_cursor.h"
#include "game/map_view/map_drawing.h"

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
  tk::Panel panel = drop_down(g, 7, {370, 20, 560, 85});
  // Its tab stops at the box's right edge, short of the item's highlight.
  panel.saved = tk::Rect{370, 16, 560, 85};
  panel.decorate = [&g](plat::Screen&, const tk::Rect& b) { draw_drop_down_panel(g, b.x1, b.y1, b.x2, b.y2, 523, b.x2); };
  panel.items = {{.label = "ZOOM LEVEL 1"}, {.label = "ZOOM LEVEL 2"}, {.label = "ZOOM LEVEL 3"}};
  panel.first_y = 30;
  panel.current = zoom_index(g) + 1;
  const int level = panel.run(g.ui);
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
