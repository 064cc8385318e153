#pragma once
// Pieces of the map drawing shared between its source files (not used outside the map view).
#include "game/core/game.h"
#include "platform/screen.h"

namespace zano {

// The bitmaps of the current zoom level.
const plat::Bitmap& terrain_bitmap(const Game& g, int sym);
const plat::Bitmap& unit_bitmap(const Game& g, int sym);

// A one-pixel styled line drawn only inside the rectangle (x1, y1)-(x2, y2).
void clipped_line(Game& g, int ax, int ay, int bx, int by, int colour, plat::LineStyle style, int cx1, int cy1,
                  int cx2, int cy2);
// Colour and line style of a hexside or hexline type ("color" = colour + 20 * style).
int type_colour(const hexsidetype_struct& t);
plat::LineStyle type_style(const hexsidetype_struct& t);

// The hexsides and hexlines of one hex, cell top-left at (x, y).
void draw_hexsides(Game& g, int h, int x, int y);
void draw_hexlines(Game& g, int h, int x, int y);
// The placename text of a city record, if its kind is shown at this zoom.
void draw_placename(Game& g, const city_struct& c, int x, int y);
bool is_major_placename(const Name12& name);
// The units of every hex grouped once for a pass that draws many hexes, so each hex need not walk
// unit_info (or history_array, positions 2) again. Same members and order as that walk.
struct UnitsByHex {
  int positions = 1;
  std::vector<uint32_t> start, list;  // hex h's units: list[start[h]] ... list[start[h + 1] - 1]
  UnitsByHex(const Game& g, int positions);
};

// One drawing pass: which positions and highlighting, and the grouping when the pass made one.
struct DrawPass {
  int positions = 1, highlighting = 1;
  const UnitsByHex* units = nullptr;
};
void draw_hex(Game& g, int h, const DrawPass& pass);
void draw_units_in_hex(Game& g, int h, const DrawPass& pass);

}  // namespace zano
