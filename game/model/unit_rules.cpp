// Placing, removing, re-classing and re-valuing units, and the pools' quantities.
#include <algorithm>

#include "formats/history.h"
#include "game/model/operations.h"

namespace zano {

NewUnit start_unit(GameData& d, int c, Hex at) {
  // A unit is created only when its event fits the history, so every unit has its event.
  if (!history_has_room(d, formats::added_length())) return {-1, false, Refusal::HistoryFull};
  // Hex numbers from 30,000 up are the tables' reserved values; a unit there would be lost.
  if (!at.holds_units(d.map)) return {-1, false, Refusal::NoHex};
  const auto rec = new_unit_record(d);
  if (!rec) return {-1, false, Refusal::NoRecord};
  const int u = rec->index;
  units& un = d.saved.unit_info[static_cast<size_t>(u)];
  un.unitnum = static_cast<int16_t>(u + 1 <= kMaxUnitnum ? u + 1 : 0);
  un.startloc = static_cast<uint16_t>(at.index());
  // Off the map while its data is edited; a save made meanwhile writes it as a free slot.
  un.loc = kLocOffMap;
  un.class_ = static_cast<int16_t>(c);
  un.status = 0;
  d.unit_being_created = u;
  return {u, rec->grew, Refusal::None};
}

Change finish_unit(GameData& d, int u) {
  if (u < 0 || static_cast<size_t>(u) + 1 >= d.saved.unit_info.size()) return Change::refuse(Refusal::NotAUnit);
  if (d.unit_being_created == u) d.unit_being_created = -1;
  units& un = d.saved.unit_info[static_cast<size_t>(u)];
  const int h = un.startloc;
  un.loc = un.startloc;
  if (static_cast<size_t>(h) < d.unit_in_hex.size()) ++d.unit_in_hex[static_cast<size_t>(h)];
  // start_unit kept the room for it.
  formats::write_unit_added(d.saved.history, u, h, un.class_);
  return Change{Refusal::None, {Hex::at(h)}};
}

Change remove_unit(GameData& d, int u, int p) {
  if (!live_unit(d, u)) return Change::refuse(Refusal::NotAUnit);
  if (!history_has_room(d, formats::removed_length())) return Change::refuse(Refusal::HistoryFull);
  units& un = d.saved.unit_info[static_cast<size_t>(u)];
  if (p >= 0 && add_to_pool(d, p, un.class_, 1) == 0)
    return Change::refuse(pool_qty(d, p, un.class_) >= kMaxPoolQty ? Refusal::PoolClassFull : Refusal::PoolFull);
  const int L = un.loc;
  un.unitnum = -1;
  un.loc = kLocOffMap;
  formats::write_unit_removed(d.saved.history, u);
  if (L >= 0 && static_cast<size_t>(L) < d.unit_in_hex.size() && d.unit_in_hex[L] > 0) --d.unit_in_hex[L];
  return Change{Refusal::None, {Hex::at(L)}};
}

Change reclass_unit(GameData& d, int u, int k) {
  if (!live_unit(d, u)) return Change::refuse(Refusal::NotAUnit);
  if (!history_has_room(d, formats::class_change_length())) return Change::refuse(Refusal::HistoryFull);
  formats::write_class_change(d.saved.history, u, k);
  d.saved.unit_info[static_cast<size_t>(u)].class_ = static_cast<int16_t>(k);
  const Hex h = standing_hex(d, u);
  return Change{Refusal::None, h ? std::vector<Hex>{h} : std::vector<Hex>{}};
}

bool value_change_recorded(const GameData& d, int u) {
  if (u < 0 || static_cast<size_t>(u) >= d.saved.unit_info.size()) return false;
  const units& un = d.saved.unit_info[static_cast<size_t>(u)];
  return Hex::of_loc(un.loc).holds_units(d.map) && u != d.unit_being_created;
}

Change set_unit_value(GameData& d, int u, int i, int v) {
  if (u < 0 || static_cast<size_t>(u) >= d.saved.unit_info.size() || i < 0 || i >= 6)
    return Change::refuse(Refusal::NotAUnit);
  const bool record = value_change_recorded(d, u);
  if (record && !history_has_room(d, formats::value_change_length())) return Change::refuse(Refusal::HistoryFull);
  units& un = d.saved.unit_info[static_cast<size_t>(u)];
  const int old = static_cast<uint16_t>(un.values[static_cast<size_t>(i)]);
  un.values[static_cast<size_t>(i)] = static_cast<int16_t>(v);
  if (record) formats::write_value_change(d.saved.history, u, i, old, v);
  const Hex h = Hex::of_loc(un.loc);
  return Change{Refusal::None, h.on_map(d.map) ? std::vector<Hex>{h} : std::vector<Hex>{}};
}

void set_class_value(GameData& d, int c, int i, int v) {
  if (c < 0 || static_cast<size_t>(c) >= d.saved.classes.size() || i < 0 || i >= 6) return;
  d.saved.classes[static_cast<size_t>(c)].value[static_cast<size_t>(i)] = static_cast<int16_t>(v);
}

namespace {

// The matrix holds at least one row per pool and its end byte.
void ensure_pool_matrix(GameData& d) {
  auto& m = d.saved.units_in_pool;
  const size_t need = static_cast<size_t>(pool_count(d)) * class_count(d) + 1;
  if (m.size() >= need) return;
  const size_t old = m.size();
  m.resize(need, 0);
  if (old > 0) m[old - 1] = 0;
  m.back() = kEndPoolMatrix;
}

}  // namespace

int add_to_pool(GameData& d, int p, int c, int n) {
  if (n <= 0 || p < 0 || p >= pool_count(d) || !valid_class(d, c)) return 0;
  ensure_pool_matrix(d);
  pool& pl = d.saved.pools[static_cast<size_t>(p)];
  const int have = pool_qty(d, p, c);
  const int k = std::max(0, std::min({n, kMaxPoolQty - have, kMaxPoolTotal - std::max(pl.qty_in_pool, 0)}));
  d.saved.units_in_pool[static_cast<size_t>(p) * class_count(d) + c] = static_cast<uint8_t>(have + k);
  pl.qty_in_pool = std::max(pl.qty_in_pool, 0) + k;
  return k;
}

int take_from_pool(GameData& d, int p, int c, int n) {
  if (n <= 0 || p < 0 || p >= pool_count(d) || !valid_class(d, c)) return 0;
  ensure_pool_matrix(d);
  pool& pl = d.saved.pools[static_cast<size_t>(p)];
  const int have = pool_qty(d, p, c);
  const int k = std::min(n, have);
  d.saved.units_in_pool[static_cast<size_t>(p) * class_count(d) + c] = static_cast<uint8_t>(have - k);
  pl.qty_in_pool = std::max(0, pl.qty_in_pool - k);
  return k;
}

}  // namespace zano
