/*
 * Doubles the symbol set's half cell sizes into full pixel sizes per zoom.
 */
#include "game/core/geometry.h"

namespace zano {

int cell_size_at(const Game& g, int zoom) {
  switch (zoom) {
    case 2: return 2 * g.syms.zoom2;
    case 3: return 2 * g.syms.zoom3;
    // Any zoom except 2 and 3 lands here; the initial half size 3 gives 6.
    default: return 2 * g.syms.zoom1;
  }
}

int hex_pixel_size(const Game& g) { return cell_size_at(g, g.view.current_zoom); }

}  // namespace zano
