// The units counted per hex (unit_in_hex), rebuilt from the unit table.
#include "game/core/unit_counts.h"

namespace zano {

void rebuild_unit_in_hex(Game& g) {
  const size_t cells = static_cast<size_t>(g.map.maxx) * g.map.maxy;
  g.work.unit_in_hex.assign(cells + 1, 0);
  for (const auto& u : g.saved.unit_info) {
    if (u.loc == formats::kEndLoc) break;  // the end record
    if (u.unitnum == -1 || u.loc == formats::kOffMap || u.loc >= cells) continue;
    ++g.work.unit_in_hex[u.loc];
  }
}

}  // namespace zano
