// What lies under the mouse pointer: a hex of the view, a box of the arrow pad, or the bar's right end.
#include "game/core/command_loop.h"
#include "game/core/geometry.h"
#include "game/core/main_screen.h"
#include "toolkit/mouse.h"

namespace zano {

int pick_at(const Game& g, int px, int py) {
  if (px >= 577 && py >= 420) {
    if (py >= 440 && py <= 458) {
      if (px <= 595) return -2;
      if (px >= 618) return -3;
      return -6;
    }
    if (px >= 598 && px <= 618) {
      if (py <= 439) return -4;
      if (py >= 459) return -5;
    }
    if (px >= 580 && py <= 440) return -8;
    return -1;
  }
  if (px >= 555 && py <= 13) return -7;
  if (py < 18 || py > 416) return -1;

  const int S = hex_pixel_size(g);
  if (S <= 0 || g.map.maxx == 0) return -1;
  const int ulcol = g.view.ulhex % g.map.maxx, ulrow = g.view.ulhex / g.map.maxx;
  const int k = px / S + ulcol;
  if (k > ulcol + 640 / S || k > g.map.maxx - 1) return -1;
  const int y = py - 18;
  int r;
  if (k % 2 == 0) {
    r = y / S;
    if (r * S + S >= 400) return -1;
  } else {
    if (y <= S / 2) return -1;
    r = (y - S / 2) / S;
    if (r * S + S + S / 2 >= 400) return -1;
  }
  const int h = (ulrow + r) * g.map.maxx + k;
  return h < hex_count(g) ? h : -1;
}

int mouse_pick(Game& g) {
  tk::get_mouse_position(g.ui);
  return pick_at(g, g.ui.out.cx, g.ui.out.dx);
}

}  // namespace zano
