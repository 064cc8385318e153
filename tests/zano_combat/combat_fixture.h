#pragma once
// A blank game (see game_fixture.h) with classes and units put straight into the tables, and the
// history bytes a test expects, spelled out.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "formats/history.h"
#include "game_fixture.h"

namespace zano::testing {

// Appends a class before the class table's end record; returns its index.
inline int add_class(Game& g, const std::string& name, std::array<int16_t, 6> value = {}, uint8_t player = 0) {
  unit_class c;
  c.sym = 0;
  c.name = name12(name);
  c.value = value;
  c.player = player;
  auto& t = g.saved.classes;
  t.insert(t.end() - 1, c);
  return static_cast<int>(t.size()) - 2;
}

// Appends a unit on hex h before the unit table's end record; returns its index.
inline int add_unit(Game& g, int h, int cls, std::array<int16_t, 6> values = {}) {
  auto& t = g.saved.unit_info;
  units u;
  u.unitnum = static_cast<int16_t>(t.size());
  u.class_ = static_cast<int16_t>(cls);
  u.values = values;
  u.startloc = static_cast<uint16_t>(h);
  u.loc = static_cast<uint16_t>(h);
  t.insert(t.end() - 1, u);
  ++g.unit_in_hex[static_cast<size_t>(h)];
  return static_cast<int>(t.size()) - 2;
}

// Fills a unit list (ended by -1).
inline void set_list(std::array<int16_t, 50>& list, std::initializer_list<int> units) {
  list.fill(-1);
  size_t i = 0;
  for (int u : units) list[i++] = static_cast<int16_t>(u);
}

// History bytes: a coded number.
template <class Bytes>
void put(Bytes& out, int n) {
  const auto c = formats::encode_coded(n);
  out.push_back(c[0]);
  out.push_back(c[1]);
}
// A combat record of single units.
template <class Bytes>
void put_combat(Bytes& out, std::initializer_list<int> att, std::initializer_list<int> def) {
  out.push_back(formats::kEvCombat);
  for (int u : att) put(out, u);
  out.push_back(formats::kDefenderMark);
  for (int u : def) put(out, u);
}

inline void name_values(Game& g) {
  for (int i = 0; i < 6; ++i) {
    const std::string c = "CLASS V" + std::to_string(i + 1), u = "UNITVAL" + std::to_string(i + 1);
    for (int k = 0; k < 8; ++k) {
      g.saved.classval[static_cast<size_t>(8 * i + k)] = static_cast<uint8_t>(c[static_cast<size_t>(k)]);
      g.saved.unitval[static_cast<size_t>(8 * i + k)] = static_cast<uint8_t>(u[static_cast<size_t>(k)]);
    }
  }
}

// Two attackers from two hexes against one defender, and a removed unit listed as a second defender.
struct Battle {
  Table t;
  int a1, a2, d1, gone;
  explicit Battle(std::string script) : t(40, 30, std::move(script)) {
    Game& g = *t.g;
    name_values(g);
    const int inf = add_class(g, "INFANTRY", {4, 30000, 0, 0, 0, 0});
    const int art = add_class(g, "ARTILLERY", {6, 30000, 0, 0, 0, 0});
    a1 = add_unit(g, 500, inf, {0, 3, 0, 0, 0, 0});
    a2 = add_unit(g, 542, art, {0, 9, 0, 0, 0, 0});
    d1 = add_unit(g, 501, inf, {0, 5, 0, 0, 0, 0});
    gone = add_unit(g, 501, art, {0, 7, 0, 0, 0, 0});
    g.saved.unit_info[static_cast<size_t>(gone)].unitnum = -1;
    g.saved.unit_info[static_cast<size_t>(gone)].loc = kOffMap;
    --g.unit_in_hex[501];
    set_list(g.work.attacking_array, {a1, a2});
    set_list(g.work.defending_array, {d1, gone});
  }
};

}  // namespace zano::testing
