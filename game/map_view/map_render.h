#pragma once
// The map renderer's one entry point. Every drawing of the map view (a whole draw, a scroll's regions,
// one hex after a change, the units of a hex) comes through render_map, which draws it by the path the
// map view is set to (set_render_path): the fast one the program runs, or the plain one, which draws
// each hex the simple way (every hex on its own, every table searched from its start) and which the
// fast one must match pixel for pixel. A new visual feature is written against the plain path first.
#include <cstdint>
#include <utility>
#include <vector>

#include "game/core/game.h"
#include "game/map_view/map_view_state.h"
#include "toolkit/rect.h"

namespace zano {

// What a drawing covers.
enum class RenderPart : uint8_t {
  View,   // the view inside `regions` exactly as a whole draw of the view leaves it there (none: all of it)
  Hex,    // one hex as draw_hex draws it: nothing when it is no hex or its cell is not wholly in view
  Units,  // the units of one hex, at its cell wherever that stands
};

struct UnitsByHex;  // the fast path's grouping of units by hex (map_parts.h)

// A placename hex of the view and where its text goes.
struct PlacedName {
  int hex;
  tk::Rect rect;
};

struct MapRender {
  RenderPart part = RenderPart::View;
  int hex = -1;                  // Hex, Units
  std::vector<tk::Rect> regions;  // View
  int positions = 1;     // 1: units where unit_info puts them; else where history_array does (the replay)
  int highlighting = 1;  // 2: the units of the attacking, defending and working lists inverted
  // What a caller may already have for the fast path, which it would otherwise work out again: the
  // view's placename texts as they stand (placename_rects), a grouping of the units made for these
  // positions and tables (a picture pieced from many views keeps one).
  const std::vector<PlacedName>* names = nullptr;
  const UnitsByHex* units = nullptr;

  // The view (inside the regions, none: all of it), one hex, one hex's units.
  static MapRender view(int positions, int highlighting, std::vector<tk::Rect> regions = {}) {
    MapRender r;
    r.regions = std::move(regions);
    r.positions = positions;
    r.highlighting = highlighting;
    return r;
  }
  static MapRender of_hex(RenderPart part, int h, int positions, int highlighting) {
    MapRender r;
    r.part = part;
    r.hex = h;
    r.positions = positions;
    r.highlighting = highlighting;
    return r;
  }
};

void render_map(Game& g, const MapRender& r);
// Which path every later drawing of this game's view takes.
void set_render_path(Game& g, RenderPath path);

}  // namespace zano
