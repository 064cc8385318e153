// The combat summary box, finding a recorded combat by its number, and the combat highlights.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>

#include "formats/history.h"
#include "game/combat/combat.h"
#include "game/combat/combat_lists.h"
#include "game/core/geometry.h"
#include "game/map_view/map_drawing.h"
#include "game/core/waits.h"
#include "game/map_view/view_moves.h"
#include "game/units/units.h"
#include "toolkit/mouse.h"

namespace zano {

namespace combat_detail {

int unit_hex(const Game& g, int unit, CombatSource source) {
  if (source != kFromReplay) return standing_hex(g, unit).index();
  if (unit < 0 || !formats::in_history_array(g.work.history_array, unit)) return -1;
  // A unit taken off the map (30001) or removed in the replay (-1) stands on no hex.
  const Hex h = Hex::of_loc(g.work.history_array[static_cast<size_t>(unit)].loc);
  return h.on_map(g.map) ? h.index() : -1;
}

int unit_class_of(const Game& g, int unit, CombatSource source) {
  if (unit_hex(g, unit, source) < 0) return -1;
  const size_t u = static_cast<size_t>(unit);
  return source == kFromReplay ? g.work.history_array[u].class_ : g.saved.unit_info[u].class_;
}

// A list must be packed from the front: 4, 9, -1, 7 yields only 4 and 9. A full list needs no -1;
// the loop then ends after its 50 entries.
std::vector<int> list_units(const std::array<int16_t, 50>& list) {
  std::vector<int> out;
  for (int16_t v : list) {
    if (v == -1) break;
    out.push_back(v);
  }
  return out;
}

std::vector<int> list_hexes(const Game& g, const std::array<int16_t, 50>& list, CombatSource source) {
  std::vector<int> hexes;
  for (int u : list_units(list)) {
    const int h = unit_hex(g, u, source);
    if (h >= 0 && std::find(hexes.begin(), hexes.end(), h) == hexes.end()) hexes.push_back(h);
  }
  return hexes;
}

void top_line(Game& g, int x, int colour, std::string_view text) {
  clear_top_line(g);
  g.scr().text(x, 4, colour, text);
}

int key_or_click(Game& g) {
  tk::mouse_click(g.ui, 'A');  // a press made before the wait began does not end it
  tk::draw_mouse_cursor(g.ui);
  const tk::Key answer = tk::wait_key_or_click(g.ui);
  tk::erase_mouse_cursor(g.ui);
  return answer == tk::kNoKey ? -1 : answer;
}

}  // namespace combat_detail

using namespace combat_detail;

namespace {

// The format must take exactly one long; the parameter widens int arguments to match.
std::string number_text(const char* format, long v) {
  char buf[24];
  std::snprintf(buf, sizeof buf, format, v);
  return buf;
}

// One side's total of a summed value: class values from each unit's class, unit values from the unit
// (the replay knows no unit values, so they count 0 there). Units on no hex count nothing.
long side_total(const Game& g, const std::array<int16_t, 50>& list, int slot, CombatSource source) {
  long total = 0;  // 50 values of up to 39,999 pass 16 bits
  for (int u : list_units(list)) {
    if (slot < 6) {
      const int c = unit_class_of(g, u, source);
      if (!valid_class(g, c)) continue;
      total += stored_value(g.saved.classes[static_cast<size_t>(c)].value[static_cast<size_t>(slot)]);
    } else if (source == kFromUnits && unit_hex(g, u, source) >= 0) {
      total += stored_value(g.saved.unit_info[static_cast<size_t>(u)].values[static_cast<size_t>(slot - 6)]);
    }
  }
  return total;
}

int units_on_map(const Game& g, const std::array<int16_t, 50>& list, CombatSource source) {
  int n = 0;
  for (int u : list_units(list)) n += unit_hex(g, u, source) >= 0 ? 1 : 0;
  return n;
}

}  // namespace

void draw_combat_summary(Game& g, CombatSource source) {
  auto& s = g.scr();
  const auto& att = g.work.attacking_array;
  const auto& def = g.work.defending_array;
  s.bar(230, 420, 574, 476, g.blue);
  s.text(254, 423, g.white, "ATTACKING UNITS:      FROM     HEXES.");
  s.text(254, 434, g.yellow, "DEFENDING UNITS:       IN      HEXES.");
  s.text(398, 423, g.white, number_text("%3li", units_on_map(g, att, source)));
  s.text(470, 423, g.white, number_text("%3li", static_cast<long>(list_hexes(g, att, source).size())));
  s.text(398, 434, g.yellow, number_text("%3li", units_on_map(g, def, source)));
  s.text(470, 434, g.yellow, number_text("%3li", static_cast<long>(list_hexes(g, def, source).size())));

  for (int k = 0; k < 3; ++k) {
    const int slot = static_cast<int8_t>(g.opt.sum_val[static_cast<size_t>(k)]);
    if (slot < 0 || slot > 11) continue;  // 20: not in use
    const int y = 445 + 11 * k;
    draw_value_name(g, slot < 6 ? g.saved.classval : g.saved.unitval, slot % 6, 273, y, 4);
    s.text(443, y, g.white, number_text("%3li", side_total(g, att, slot, source)));
    s.text(491, y, g.yellow, number_text("%3li", side_total(g, def, slot, source)));
  }
}

int wait_combat_summary(Game& g, int mode, int number, CombatSource source, int base) {
  auto& s = g.scr();
  draw_combat_summary(g, source);
  if (mode == 1) {
    top_line(g, 40, g.blue, "TYPE 'R' TO REPICK UNITS, OR ANY OTHER KEY/CLICK TO CONTINUE WITH COMBAT.");
  } else if (base == -1) {
    top_line(g, 40, g.blue, "PROCEEDING WITH NEXT COMBAT, HIT A KEY OR CLICK TO CONTINUE...");
  } else {
    top_line(g, 40, g.blue, "PROCEEDING WITH COMBAT #:     HIT A KEY OR CLICK TO CONTINUE.");
    s.text(256, 4, g.red, number_text("%li", static_cast<long>(number) - base));
  }

  const int key = key_or_click(g);
  s.bar(230, 420, 574, 476, 0);
  clear_top_line(g);
  return key;
}

int show_combat_summary(Game& g, int mode, int number, CombatSource source, int base) {
  const int key = wait_combat_summary(g, mode, number, source, base);
  return mode == 1 && (key == 'R' || key == 'r') ? 0 : 1;
}

int find_combat(Game& g, int k, CombatSource source) {
  auto& att = g.work.attacking_array;
  auto& def = g.work.defending_array;
  att.fill(-1);
  def.fill(-1);
  if (k < 1) return -1;
  const auto found = formats::find_combat(g.saved.history, static_cast<size_t>(k));
  if (!found) return -1;
  for (size_t i = 0; i < found->attackers.size() && i < att.size(); ++i) att[i] = static_cast<int16_t>(found->attackers[i]);
  for (size_t i = 0; i < found->defenders.size() && i < def.size(); ++i) def[i] = static_cast<int16_t>(found->defenders[i]);

  // Units removed by an earlier combat's results stand on no hex: the view never goes looking for them.
  std::vector<int> hexes = list_hexes(g, att, source);
  for (int h : list_hexes(g, def, source))
    if (std::find(hexes.begin(), hexes.end(), h) == hexes.end()) hexes.push_back(h);
  for (int h : hexes)
    if (!check_hex_in_view(g, h, true, source)) centre_view_on_hex(g, h, source, 2);
  for (int h : hexes)
    if (hex_in_view(g, h)) draw_units_in_hex(g, h, source, 2);
  return static_cast<int>(found->next);
}

void clear_combat_highlights(Game& g, CombatSource source) {
  for (const auto* list : {&g.work.attacking_array, &g.work.defending_array}) {
    std::vector<int> hexes = list_hexes(g, *list, source);
    if (hexes.size() > 100) hexes.resize(100);
    for (int h : hexes)
      if (hex_in_view(g, h)) draw_units_in_hex(g, h, source, 1);
  }
}

}  // namespace zano
