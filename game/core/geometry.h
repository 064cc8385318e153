#pragma once
// Hex numbering, neighbours, cell geometry at the three zoom levels, and the printed hex label.
#include "game/core/game.h"

namespace zano {

enum class Dir { N, S, UpperLeft, UpperRight, LowerLeft, LowerRight };

// The neighbour of h in direction d, or -1 when there is none.
int neighbour(const Game& g, int h, Dir d);

int hex_pixel_size(const Game& g);
int hex_screen_xy(const Game& g, int h, char axis);  // 'X' or 'Y'
int hex_in_view(const Game& g, int h);
// The drawing test on a cell's top-left corner: no partial cell is ever drawn.
bool cell_drawable(const Game& g, int x, int y);
inline int hex_count(const Game& g) { return g.map.maxx * g.map.maxy; }
// 0, 1 or 2 for the current zoom level, for the per-level option tables.
inline int zoom_index(const Game& g) { return g.view.current_zoom >= 1 && g.view.current_zoom <= 3 ? g.view.current_zoom - 1 : 0; }

// Fills cur_mapsheet_hex; 1 for the sheet and grid forms, 0 for the plain number and "OFFMAP".
int hex_label(Game& g, int h);
void print_hex_label(Game& g, int h, int x, int y, int colour);

}  // namespace zano
