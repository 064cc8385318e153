#include "game/core/memory.h"

#include <algorithm>

namespace zano {

namespace {

uint32_t bitmap_bytes(const plat::Bitmap& b) { return static_cast<uint32_t>(b.px.size()); }

// Counts elements in use, not the vector's spare capacity or memory the elements own elsewhere.
template <typename T>
uint32_t table_bytes(const std::vector<T>& v) {
  return static_cast<uint32_t>(v.size() * sizeof(T));
}

}  // namespace

uint32_t terrain_symbol_bytes(const Game& g) {
  uint32_t n = table_bytes(g.syms.hex_type);
  for (const auto& t : g.syms.terrain_window) n += bitmap_bytes(t.zoom1) + bitmap_bytes(t.zoom2) + bitmap_bytes(t.zoom3);
  return n;
}

uint32_t unit_symbol_bytes(const Game& g) {
  uint32_t n = table_bytes(g.syms.sym_names);
  for (const auto& u : g.syms.unitsym) n += bitmap_bytes(u.z1) + bitmap_bytes(u.z2) + bitmap_bytes(u.z3);
  return n;
}

// The lookups in g.map_index are not counted.
uint32_t map_table_bytes(const Game& g) {
  uint32_t n = table_bytes(g.map.hex) + table_bytes(g.map.cities) + table_bytes(g.map.hexsides) + table_bytes(g.map.hexsidetype) +
               table_bytes(g.map.mapsheets) + table_bytes(g.map.hexlines);
  for (const auto& c : g.map.hex_c) n += table_bytes(c);
  return n;
}

uint32_t game_table_bytes(const Game& g) {
  return table_bytes(g.saved.classes) + table_bytes(g.saved.unit_info) + table_bytes(g.saved.pools) + table_bytes(g.saved.units_in_pool) +
         table_bytes(g.saved.stack) + table_bytes(g.work.history_array) + table_bytes(g.unit_in_hex);
}

uint32_t history_bytes(const Game& g) { return table_bytes(g.saved.history.bytes()); }

uint32_t used_bytes(const Game& g) {
  return terrain_symbol_bytes(g) + unit_symbol_bytes(g) + map_table_bytes(g) + game_table_bytes(g) + history_bytes(g);
}

// The test comes first because the unsigned subtraction would wrap to a huge figure once the
// tables outgrow the arena.
uint32_t free_memory_bytes(const Game& g) {
  const uint32_t used = used_bytes(g);
  return used >= kArenaBytes ? 0 : kArenaBytes - used;
}

uint16_t free_memory_kb(const Game& g) { return kb_field(free_memory_bytes(g) / 1000); }

// Clamping before the cast matters: 70000 would otherwise wrap to 4464, but gives 32767.
uint16_t kb_field(int64_t kb) { return static_cast<uint16_t>(std::clamp<int64_t>(kb, 0, 32767)); }

}  // namespace zano
