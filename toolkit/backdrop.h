#pragma once
// The backdrop of the file manager's and the symbol editor's menu screens: rows 20-479 in a close-dot
// pattern of colour 9 under 10-19 random hexagons with flat tops, each in its own colour while colours last.
#include <vector>

#include "toolkit/ui.h"

namespace tk {

struct BackdropHexagon {
  int x = 0, y = 0;  // centre
  int w = 0;         // half-width (30-79)
  double h = 0;      // half-height, w / 1.1547
  int colour = 0;
};

// Seeds the random numbers from the time of day, draws the backdrop and says what it drew.
std::vector<BackdropHexagon> draw_random_hexagons(Ui& ui);

}  // namespace tk
