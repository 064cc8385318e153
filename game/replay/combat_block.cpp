// The combat summary of the replay: counts, hexes and class-value totals from the position table.
#include "game/replay/combat_block.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "game/core/geometry.h"
#include "game/core/map_drawing.h"
#include "game/core/messages.h"
#include "game/core/view_moves.h"
#include "game/units/units.h"
#include "toolkit/mouse.h"

namespace zano {

namespace {

// Loads a recorded combat into the work lists, highlights its hexes and shows a box of unit, hex
// and value totals for both sides. load_replay_combat fills attacking_array and defending_array,
// which the summary and the clearing of highlights read afterwards, so it has to run first. Places
// and classes come from history_array, so the figures fit the moment being replayed and not the
// current units. A list ends at its first negative entry or at its full length.
std::string number(const char* fmt, int v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, fmt, v);
  return buf;
}

// The hex of a unit in the position table, or -1 (beyond the table, removed, off the map).
int table_hex(const Game& g, int u) {
  const auto& t = g.work.history_array;
  if (!formats::in_history_array(t, u)) return -1;
  return loc_on_map(g, t[u].loc) ? t[u].loc : -1;
}

// Distinct hexes in order of first appearance: units at 12, 12 and 40 give {12, 40}, counted as
// two hexes.
template <size_t N>
std::vector<int> hexes_of(const Game& g, const std::array<int16_t, N>& list) {
  std::vector<int> hexes;
  for (int16_t u : list) {
    if (u < 0) break;
    const int h = table_hex(g, u);
    if (h >= 0 && std::find(hexes.begin(), hexes.end(), h) == hexes.end()) hexes.push_back(h);
  }
  return hexes;
}

template <size_t N>
int count_on_map(const Game& g, const std::array<int16_t, N>& list) {
  int n = 0;
  for (int16_t u : list) {
    if (u < 0) break;
    if (table_hex(g, u) >= 0) ++n;
  }
  return n;
}

// A class value summed over the units of a list; unit values count 0 in the replay.
template <size_t N>
int32_t total(const Game& g, const std::array<int16_t, N>& list, int slot) {
  // Slots 0 to 5 are class values; 6 to 11 name unit values, which the position table does not
  // hold.
  if (slot < 0 || slot > 5) return 0;
  int32_t sum = 0;
  for (int16_t u : list) {
    if (u < 0) break;
    if (table_hex(g, u) < 0) continue;
    const int c = g.work.history_array[u].class_;
    if (c >= 0 && static_cast<size_t>(c) < g.saved.classes.size()) sum += stored_value(g.saved.classes[c].value[slot]);
  }
  return sum;
}

}  // namespace

// Both lists are emptied before the search, so after a failed load the summary would count
// nothing. The test for k below 1 comes before the cast, which would turn a negative k into a huge
// number.
std::optional<formats::CombatLists> load_replay_combat(Game& g, const formats::History& hist, int k) {
  auto& w = g.work;
  w.attacking_array.fill(-1);
  w.defending_array.fill(-1);
  if (k < 1) return std::nullopt;
  auto c = formats::find_combat(hist, static_cast<size_t>(k));
  if (!c) return std::nullopt;
  // Clamping keeps a large number from wrapping in 16 bits: 40000 is stored as 32767, not -25536.
  for (size_t i = 0; i < c->attackers.size() && i < w.attacking_array.size(); ++i)
    w.attacking_array[i] = static_cast<int16_t>(std::clamp(c->attackers[i], -1, 32767));
  for (size_t i = 0; i < c->defenders.size() && i < w.defending_array.size(); ++i)
    w.defending_array[i] = static_cast<int16_t>(std::clamp(c->defenders[i], -1, 32767));
  for (const auto& hexes : {hexes_of(g, w.attacking_array), hexes_of(g, w.defending_array)})
    for (int h : hexes) {
      if (!check_hex_in_view(g, h, true, 2)) centre_view_on_hex(g, h, 2, 1);
      draw_units_in_hex(g, h, 2, 2);
    }
  return c;
}

// The combat number shown is number_ - base: number_ 5 with base 2 prints 3, and base 0 prints
// number_ itself.
void replay_combat_summary(Game& g, int number_, int base) {
  auto& s = g.scr();
  const auto& w = g.work;
  s.bar(230, 420, 574, 476, g.blue);
  s.text(254, 423, g.white, "ATTACKING UNITS:      FROM     HEXES.");
  s.text(254, 434, g.yellow, "DEFENDING UNITS:       IN      HEXES.");
  s.text(398, 423, g.white, number("%3i", count_on_map(g, w.attacking_array)));
  s.text(470, 423, g.white, number("%3i", static_cast<int>(hexes_of(g, w.attacking_array).size())));
  s.text(398, 434, g.yellow, number("%3i", count_on_map(g, w.defending_array)));
  s.text(470, 434, g.yellow, number("%3i", static_cast<int>(hexes_of(g, w.defending_array).size())));
  for (int k = 0; k < 3; ++k) {
    const int slot = g.opt.sum_val[k];
    // A skipped slot leaves its row blank; the others keep their places at y 445, 456 and 467.
    if (slot == 20 || slot < 0 || slot > 11) continue;
    const int y = 445 + 11 * k;
    // Slot 8, for instance, takes its name from unit value 2, and its totals print as 0.
    if (slot < 6)
      draw_value_name(g, g.saved.classval, slot, 273, y, 4);
    else
      draw_value_name(g, g.saved.unitval, slot - 6, 273, y, 4);
    s.text(443, y, g.white, number("%3i", static_cast<int>(total(g, w.attacking_array, slot))));
    s.text(491, y, g.yellow, number("%3i", static_cast<int>(total(g, w.defending_array, slot))));
  }
  s.bar(0, 0, 639, 15, g.white);
  if (base == -1) {
    s.text(40, 4, g.blue, "PROCEEDING WITH NEXT COMBAT, HIT A KEY OR CLICK TO CONTINUE...");
  } else {
    s.text(40, 4, g.blue, "PROCEEDING WITH COMBAT #:     HIT A KEY OR CLICK TO CONTINUE.");
    s.text(256, 4, g.red, number("%i", number_ - base));
  }
  wait_key_or_mouse(g);
  s.bar(230, 420, 574, 476, 0);
}

// The hexes are worked out anew, so the lists and the position table must still be as they were
// when the highlights were drawn.
void clear_replay_combat_highlights(Game& g) {
  for (const auto& hexes : {hexes_of(g, g.work.attacking_array), hexes_of(g, g.work.defending_array)})
    for (int h : hexes) draw_units_in_hex(g, h, 2, 1);
}

}  // namespace zano
