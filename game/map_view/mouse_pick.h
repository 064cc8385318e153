#pragma once
// What lies under the mouse pointer: a hex of the view (its number), a box of the arrow pad, the
// command bar's right end, or nothing.
#include "game/core/game.h"

namespace zano {

enum Pick : int {
  kPickNothing = -1,
  kPadLeft = -2,
  kPadRight = -3,
  kPadUp = -4,
  kPadDown = -5,
  kPadRedraw = -6,
  kBarEnd = -7,
  kPadGoto = -8,
};

// mouse_pick's rule for a pointer at (px, py).
int pick_at(const Game& g, int px, int py);
int mouse_pick(Game& g);

}  // namespace zano
