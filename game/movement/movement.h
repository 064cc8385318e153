#pragma once
// MOVE UNITS: tactical moves traced hex by hex, strategic moves from a start to a destination, and
// ERASE MOVE, which takes back the latest recorded move of chosen units.
#include <cstdint>
#include <span>

#include "game/core/game.h"
#include "game/model/operations.h"

namespace zano {

// Puts MOVE UNITS under the letter M of the command bar.
void register_movement(Game& g);

// The MOVE UNITS drop-down: TACTICAL, STRATEGIC, ERASE MOVE, DONE.
void move_units_menu(Game& g);
// Each loops, one move per pass, until F1 at its first prompt.
void enter_tactical_move(Game& g);
void enter_strategic_move(Game& g);
void erase_move(Game& g);

// The direction code (10 north ... 15 north-west, clockwise) of a step from one hex to an adjacent one,
// or -1 when the hexes are not neighbours.
int hex_direction(const Game& g, int from, int to);
// The hex one step from h in direction code 10-15, or -1 when the step leaves the map.
int step_in_direction(const Game& g, int h, int code);

// ---- pieces the replay and the combat results share ----

// Inverts a hex's whole cell (a second call undoes it); nothing when the cell is not wholly in view.
void invert_hex(Game& g, int h);
// (count_out_of_hex, count_into_hex and apply_move are the model's: game/model/operations.h.)
// A prompt on the top line at (40, 4), with "DONE(F1)" at (560, 4) when asked.
void move_prompt(Game& g, const char* text, bool done_f1);

}  // namespace zano
