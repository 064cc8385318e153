#pragma once
// Console text over the graphics screen.
#include <string_view>

#include "game/core/game.h"

namespace zano {

// Writes like the DOS console over the graphics screen: 80 columns of 8 pixels, rows of 16, in black;
// "\n" goes down a row, "\r" back to column 0.
void console_print(Game& g, std::string_view text);
void console_home(Game& g);

}  // namespace zano
