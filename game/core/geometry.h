#pragma once
// The game's grid and view as geometry values (hex_grid.h), and the cell size at the current zoom.
#include "game/core/game.h"
#include "game/core/hex_grid.h"
#include "game/model/tables.h"

namespace zano {

// Which screen coordinate of a cell hex_screen_xy gives.
enum class Axis : char { X = 'X', Y = 'Y' };

inline HexGrid grid(const Game& g) { return HexGrid{g.map.maxx, g.map.maxy}; }
// The cell size of a zoom level 1-3 of the loaded symbol set (inline: drawing asks for it per hex).
inline int cell_size_at(const Game& g, int zoom) {
  switch (zoom) {
    case 2: return 2 * g.syms.zoom2;
    case 3: return 2 * g.syms.zoom3;
    default: return 2 * g.syms.zoom1;
  }
}
inline int hex_pixel_size(const Game& g) { return cell_size_at(g, g.view.current_zoom); }
// The main screen's view of the map as it stands.
inline ViewGeometry view_geometry(const Game& g) { return ViewGeometry{grid(g), g.view.ulhex, hex_pixel_size(g)}; }

// The neighbour of h in direction d, or -1 when there is none.
inline int neighbour(const Game& g, int h, Dir d) { return grid(g).neighbour(h, d); }
inline int hex_screen_xy(const Game& g, int h, Axis axis) {
  const ViewGeometry v = view_geometry(g);
  return axis == Axis::X ? v.x(h) : v.y(h);
}
inline bool hex_in_view(const Game& g, int h) { return view_geometry(g).in_view(h); }
// The drawing test on a cell's top-left corner: no partial cell is ever drawn.
inline bool cell_drawable(const Game& g, int x, int y) { return view_geometry(g).cell_drawable(x, y); }
// Whether a unit's loc names a hex: 30000 (a unit being made) and 30001 (off the map) never do, even
// on a map large enough to have hexes of those numbers.
inline bool loc_on_map(const Game& g, int loc) {
  return Hex::of_loc(loc).on_map(g.map);
}
// 0, 1 or 2 for the current zoom level, for the per-level option tables.
inline int zoom_index(const Game& g) {
  return g.view.current_zoom >= 1 && g.view.current_zoom <= 3 ? g.view.current_zoom - 1 : 0;
}

}  // namespace zano
