// The game's tables: counts, lookups and the records that make room for new classes, units and pools.
#include "game/model/tables.h"

#include <new>

#include "formats/history.h"

namespace zano {

int class_count(const GameData& d) {
  const auto& c = d.saved.classes;
  for (size_t i = 0; i < c.size(); ++i)
    if (c[i].sym == kEndClassSym) return static_cast<int>(i);
  return static_cast<int>(c.size());
}

int pool_count(const GameData& d) {
  const auto& p = d.saved.pools;
  for (size_t i = 0; i < p.size(); ++i)
    if (p[i].qty_in_pool == -1) return static_cast<int>(i);
  return static_cast<int>(p.size());
}

int player_count(const GameData& d) {
  int n = 0;
  while (n < 20 && d.saved.players[n].name[0] != 0) ++n;
  return n;
}

bool valid_class(const GameData& d, int c) { return c >= 0 && c < class_count(d); }

int hex_count(const GameData& d) { return d.map.maxx * d.map.maxy; }

bool live_unit(const GameData& d, int u) {
  const auto& t = d.saved.unit_info;
  // The last record is the table's end record, never a unit.
  return u >= 0 && static_cast<size_t>(u) + 1 < t.size() && t[u].unitnum != -1 && t[u].loc != kEndLoc;
}

Hex standing_hex(const GameData& d, int u) {
  if (!live_unit(d, u)) return {};
  const Hex h = Hex::of_loc(d.saved.unit_info[static_cast<size_t>(u)].loc);
  return h.on_map(d.map) ? h : Hex{};
}

bool history_has_room(const GameData& d, size_t n) {
  return formats::history_end(d.saved.history) + n <= formats::kHistoryMaxContent;
}

int pool_qty(const GameData& d, int p, int c) {
  const int C = class_count(d);
  if (p < 0 || c < 0 || c >= C || p >= pool_count(d)) return 0;
  const size_t i = static_cast<size_t>(p) * C + c;
  const auto& m = d.saved.units_in_pool;
  return i + 1 < m.size() ? m[i] : 0;
}

namespace {

// The index of the unit table's end record, adding one when a damaged table lacks it.
size_t unit_end_index(GameData& d) {
  auto& t = d.saved.unit_info;
  for (size_t i = 0; i < t.size(); ++i)
    if (t[i].loc == kEndLoc) return i;
  units end{};
  end.loc = kEndLoc;
  t.push_back(end);
  return t.size() - 1;
}

void clear_unit(units& u) {
  u.class_ = 0;
  u.values.fill(0);
  u.hidden = 0;
  u.startloc = 0;
  u.loc = 0;
  u.status = 0;
}

// The unit number of the record at index: index + 1 while the saved game can tell it from a free slot.
int16_t new_unitnum(size_t index) { return index + 1 <= kMaxUnitnum ? static_cast<int16_t>(index + 1) : int16_t{0}; }

}  // namespace

std::optional<NewRecord> new_unit_record(GameData& d) {
  auto& t = d.saved.unit_info;
  const size_t a = unit_end_index(d);
  for (size_t i = 0; i < a; ++i) {
    if (t[i].unitnum != -1) continue;
    // A reused slot starts clean: the dead unit's strengths do not come back.
    clear_unit(t[i]);
    t[i].unitnum = 0;
    return NewRecord{static_cast<int>(i), false};
  }
  // An index the history cannot code is refused like a failed allocation.
  if (a > static_cast<size_t>(kMaxUnitIndex)) return std::nullopt;
  try {
    t.resize(a + 2);
  } catch (const std::bad_alloc&) {
    return std::nullopt;
  }
  clear_unit(t[a]);
  t[a].unitnum = new_unitnum(a);
  // The end record carries the new unit's number (capped alike).
  units& end = t[a + 1];
  clear_unit(end);
  end.unitnum = new_unitnum(a);
  end.loc = kEndLoc;
  return NewRecord{static_cast<int>(a), true};
}

AddedClass add_class_record(GameData& d) {
  const int n = class_count(d);
  if (n >= kMaxClasses) return {-1, AddClassRefusal::TableFull};
  const int p = pool_count(d);
  // Each pool row gains the new class's zero; a row kept for the pool end record is dropped.
  std::vector<uint8_t> m;
  try {
    m.reserve(static_cast<size_t>(p) * (n + 1) + 1);
  } catch (const std::bad_alloc&) {
    return {-1, AddClassRefusal::NoMemoryForPools};
  }
  for (int r = 0; r < p; ++r) {
    for (int c = 0; c < n; ++c) m.push_back(static_cast<uint8_t>(pool_qty(d, r, c)));
    m.push_back(0);
  }
  m.push_back(kEndPoolMatrix);

  auto& t = d.saved.classes;
  try {
    t.resize(static_cast<size_t>(n) + 2);
  } catch (const std::bad_alloc&) {
    // The classes and the pool matrix stay as they were.
    return {-1, AddClassRefusal::NoMemoryForClasses};
  }
  t[n] = unit_class{};
  t[n].sym = kNoClassSym;
  t[n].player = kNoPlayer;
  t[n + 1] = unit_class{};
  if (p > 0) d.saved.units_in_pool = std::move(m);
  return {n, AddClassRefusal::None};
}

int add_pool_record(GameData& d) {
  const int a = pool_count(d);
  const int C = class_count(d);
  auto& m = d.saved.units_in_pool;
  // A matrix that held a row for the end record keeps one after the new pool's row.
  const bool end_row = m.size() >= static_cast<size_t>(a + 1) * C + 1 && C > 0;
  std::vector<uint8_t> n;
  n.reserve(static_cast<size_t>(a + 2) * C + 1);
  for (int r = 0; r < a; ++r)
    for (int c = 0; c < C; ++c) n.push_back(static_cast<uint8_t>(pool_qty(d, r, c)));
  n.insert(n.end(), static_cast<size_t>(C) * (end_row ? 2 : 1), 0);  // the new pool starts empty
  n.push_back(kEndPoolMatrix);
  m = std::move(n);

  auto& t = d.saved.pools;
  t.resize(static_cast<size_t>(a) + 2);
  t[a] = pool{};
  t[a].qty_in_pool = 0;
  t[a + 1] = pool{};
  return a;
}

bool classes_in_use_from(const GameData& d, int n) {
  for (const auto& u : d.saved.unit_info) {
    if (u.loc == kEndLoc) break;
    if (u.unitnum != -1 && u.class_ >= n) return true;
  }
  const int classes = class_count(d);
  for (int p = 0; p < pool_count(d); ++p)
    for (int c = n; c < classes; ++c)
      if (pool_qty(d, p, c) != 0) return true;
  for (const auto& s : d.saved.stack) {
    if (s.sym == kEndStackSym) break;
    if (s.include != kNoInclude && s.include >= n) return true;
  }
  return false;
}

}  // namespace zano
