#pragma once
// The units counted per hex (unit_in_hex).
#include "game/core/game.h"

namespace zano {

// Counts every live unit on a hex of the map, from unit_info; off-map and deleted units count nowhere.
void rebuild_unit_in_hex(Game& g);

}  // namespace zano
