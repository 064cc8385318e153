// What lies under the mouse pointer: a hex of the view, a box of the arrow pad, or the bar's right end.
#include "game/map_view/mouse_pick.h"

#include "game/core/geometry.h"
#include "toolkit/mouse.h"

namespace zano {

int pick_at(const Game& g, int px, int py) {
  if (px >= 577 && py >= 420) {
    if (py >= 440 && py <= 458) {
      if (px <= 595) return kPadLeft;
      if (px >= 618) return kPadRight;
      return kPadRedraw;
    }
    if (px >= 598 && px <= 618) {
      if (py <= 439) return kPadUp;
      if (py >= 459) return kPadDown;
    }
    if (px >= 580 && py <= 440) return kPadGoto;
    return kPickNothing;
  }
  if (px >= 555 && py <= 13) return kBarEnd;
  return view_geometry(g).hex_at(px, py);
}

int mouse_pick(Game& g) {
  tk::get_mouse_position(g.ui);
  return pick_at(g, g.ui.out.cx, g.ui.out.dx);
}

}  // namespace zano
