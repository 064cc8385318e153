#pragma once
// The printed six-character hex label (cur_mapsheet_hex).
#include "game/core/game.h"

namespace zano {

// Fills cur_mapsheet_hex; true for the sheet and grid forms, false for the plain number and "OFFMAP".
bool hex_label(Game& g, int h);
void print_hex_label(Game& g, int h, int x, int y, int colour);

}  // namespace zano
