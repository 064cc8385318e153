#pragma once
// The pointing loop of the small dialogues (a cursor over positions, arrows, the pointer, Enter or a
// click to choose), with each dialogue's own highlight, arrow rule and pointer areas.
#include <functional>

#include "game/core/game.h"

namespace zano {

struct PickLoop {
  std::function<void(int pos)> invert;         // shows or hides the highlight of a position
  std::function<int(int pos, int scan)> arrow;  // the position an arrow key's scan code moves to
  std::function<int(int x, int y)> at;          // the position under the pointer, 0 none
};

// A grid of positions numbered row by row: Down and Up move a row, Right and Left one position.
int arrow_step(int pos, int scan, int row);

// Runs until Enter or a click and returns the position chosen, its highlight removed.
int run_pick_loop(Game& g, int cur, const PickLoop& l);

}  // namespace zano
