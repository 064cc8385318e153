// The units counted per hex (unit_in_hex), rebuilt from the unit table or kept in step one unit at a time.
#include "game/model/operations.h"

namespace zano {

void rebuild_unit_in_hex(GameData& d) {
  const size_t cells = static_cast<size_t>(d.map.maxx) * d.map.maxy;
  d.unit_in_hex.assign(cells + 1, 0);
  for (const auto& u : d.saved.unit_info) {
    if (u.loc == formats::kEndLoc) break;  // the end record
    if (u.unitnum == -1 || !Hex::of_loc(u.loc).on_map(d.map)) continue;
    ++d.unit_in_hex[u.loc];
  }
}

void count_out_of_hex(GameData& d, int h) {
  if (!Hex::of_loc(h).on_map(d.map) || static_cast<size_t>(h) >= d.unit_in_hex.size()) return;
  if (d.unit_in_hex[h] > 0) --d.unit_in_hex[h];
}

void count_into_hex(GameData& d, int h) {
  if (!Hex::of_loc(h).on_map(d.map) || static_cast<size_t>(h) >= d.unit_in_hex.size()) return;
  ++d.unit_in_hex[h];
}

void restore_tables(GameData& d, const formats::SavedGame& tables) {
  d.saved = tables;
  d.unit_being_created = -1;
  rebuild_unit_in_hex(d);
}

}  // namespace zano
