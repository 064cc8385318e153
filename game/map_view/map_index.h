#pragma once
// The per-hex index over the map's variable tables (map_index(g)).
#include "game/map_view/map_view_state.h"

namespace zano {

// Builds the lookups of hexsides, hexlines, contents and placenames; run whenever the map is loaded or
// changed.
void build_map_index(Game& g);

}  // namespace zano
