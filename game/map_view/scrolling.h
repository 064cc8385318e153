#pragma once
// Scrolling the map view one step: the part that stays visible is moved, only the uncovered hexes drawn.
#include "game/core/game.h"

namespace zano {

enum class ScrollDir { Down, Up, Right, Left };
// The rows or columns one scroll step moves the view, after the clamps; 0 when the view stays.
int scroll_amount(const Game& g, ScrollDir d);

// mode: the unit positions drawn (1 the units, 2 the replay's position table).
void scroll_map_down(Game& g, int mode);
void scroll_map_up(Game& g, int mode);
void scroll_map_right(Game& g, int mode);
void scroll_map_left(Game& g, int mode);

}  // namespace zano
