#pragma once
// Drawing the map view: terrain, hexsides, hexlines, contents, placenames and units.
#include "game/core/game.h"

namespace zano {

constexpr int kNoFacing = -1000;

void draw_map(Game& g, int positions, int highlighting);
void draw_hex(Game& g, int h, int positions, int highlighting);
void draw_units_in_hex(Game& g, int h, int positions, int highlighting);
void draw_unit_symbol(Game& g, int h, int quadrant, int sym, plat::PutMode how, int facing = kNoFacing);

}  // namespace zano
