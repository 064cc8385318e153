// A sample saved game on a sample map: two players, a class per unit symbol, units spread over the land
// hexes in stacks of one to six, and a stack symbol for each side.
#include <algorithm>
#include <cstring>

#include "formats/history.h"

#include "tools/sample/sample.h"

namespace sample {

namespace {

uint32_t mix(uint32_t a) {
  a ^= a >> 16; a *= 0x7feb352dU; a ^= a >> 15; a *= 0x846ca68bU; a ^= a >> 16;
  return a;
}

template <size_t N>
void put(std::array<uint8_t, N>& field, const char* text) {
  field.fill(0);
  std::memcpy(field.data(), text, std::min(N, std::strlen(text)));
}

}  // namespace

formats::SavedGame make_game(const formats::MapData& map, const std::string& map_file, const std::string& title,
                             int unit_count, uint32_t seed) {
  formats::SavedGame g = formats::new_game();
  put(g.game_name, title.c_str());
  put(g.map_file_name, map_file.c_str());
  put(g.players[0].name, "BLUE FORCE");
  put(g.players[1].name, "RED FORCE");

  static const char* const kClassNames[16] = {"1ST INF", "2ND ARMD", "3RD ARTY", "CORPS HQ", "4TH CAV", "5TH ENGR",
                                              "SUPPLY COL", "AIR WING", "RED INF", "RED TANKS", "RED GUNS", "RED HQ",
                                              "RED HORSE", "RED ENGR", "RED SUPPLY", "RED AIR"};
  g.classes.clear();
  for (int c = 0; c < 16; ++c) {
    formats::unit_class k;
    k.sym = static_cast<uint8_t>(c);
    put(k.name, kClassNames[c]);
    k.value = {static_cast<int16_t>(4 + c % 5), static_cast<int16_t>(3 + c % 4), static_cast<int16_t>(6), 0, 0, 0};
    k.player = static_cast<uint8_t>(c < 8 ? 0 : 1);
    g.classes.push_back(k);
  }
  g.classes.push_back(formats::unit_class{});  // end record (sym 250)

  // Land hexes that can take units, blue in the west half, red in the east.
  const int cols = map.maxx, rows = map.maxy, count = cols * rows;
  const int water = 6;
  std::vector<int> land;
  for (int h = 0; h < count && h < formats::kEndLoc; ++h)
    if (map.hex[h].ter != water) land.push_back(h);
  g.unit_info.clear();
  int placed = 0, number = 1;
  for (uint32_t i = 0; placed < unit_count && !land.empty() && i < static_cast<uint32_t>(unit_count) * 4; ++i) {
    const int h = land[mix(seed + i * 7919u) % land.size()];
    const bool west = (h % cols) < cols / 2;
    const int stack = 1 + static_cast<int>(mix(seed + i) % 6);
    for (int s = 0; s < stack && placed < unit_count; ++s, ++placed) {
      formats::units u;
      u.unitnum = static_cast<int16_t>(number++);
      u.class_ = static_cast<int16_t>((west ? 0 : 8) + mix(seed + i * 31 + s) % 8);
      u.values = {static_cast<int16_t>(1 + mix(seed + i + s) % 9), 5, 3, 0, 0, 0};
      u.startloc = static_cast<uint16_t>(h);
      u.loc = static_cast<uint16_t>(h);
      g.unit_info.push_back(u);
    }
  }
  g.unit_info.push_back(formats::units{});  // end record (loc 30000)

  // Stack symbols: the side's stack box for any stack of that side.
  g.stack.clear();
  formats::stk blue{static_cast<uint8_t>(16), formats::kNoInclude, {}, 0};
  formats::stk red{static_cast<uint8_t>(17), formats::kNoInclude, {}, 1};
  g.stack = {blue, red, formats::stk{}};

  g.units_in_pool.assign(g.pools.size() * (g.classes.size() - 1) + 1, 0);
  g.units_in_pool.back() = formats::kEndPoolMatrix;
  g.symbols_per_hex = 4;
  (void)rows;
  return g;
}

namespace {

// The neighbour rule of the map (odd columns half a hex lower), -1 off the map.
int step(int h, int code, int cols, int rows) {
  const int k = h % cols;
  const bool odd = k % 2 == 1;
  int r = -1;
  switch (code) {
    case 10: r = h - cols; break;
    case 11: r = odd ? h + 1 : h - cols + 1; break;
    case 12: r = odd ? h + cols + 1 : h + 1; break;
    case 13: r = h + cols; break;
    case 14: r = odd ? h + cols - 1 : h - 1; break;
    case 15: r = odd ? h - 1 : h - cols - 1; break;
    default: return -1;
  }
  if ((code == 11 || code == 12) && k == cols - 1) return -1;
  if ((code == 14 || code == 15) && k == 0) return -1;
  return r >= 0 && r < cols * rows ? r : -1;
}

// The live units of one side standing in the first hex (from the west or the east) that holds one.
std::vector<int16_t> first_stack(const formats::SavedGame& g, int player, int cols, bool from_east) {
  int best = -1;
  for (size_t i = 0; i + 1 < g.unit_info.size(); ++i) {
    const auto& u = g.unit_info[i];
    if (u.unitnum == -1 || g.classes[u.class_].player != player) continue;
    const int col = u.loc % cols;
    if (best < 0 || (from_east ? col > best % cols : col < best % cols)) best = u.loc;
  }
  std::vector<int16_t> out;
  for (size_t i = 0; i + 1 < g.unit_info.size() && out.size() < 3; ++i)
    if (g.unit_info[i].unitnum != -1 && g.unit_info[i].loc == best) out.push_back(static_cast<int16_t>(i));
  out.push_back(-1);
  return out;
}

void move_to(formats::SavedGame& g, const std::vector<int16_t>& list, int dest) {
  for (int16_t u : list) {
    if (u < 0) break;
    g.unit_info[u].loc = static_cast<uint16_t>(dest);
    g.unit_info[u].status = static_cast<int8_t>(g.unit_info[u].status | formats::kMoved);
  }
}

void flag(formats::SavedGame& g, const std::vector<int16_t>& list, int8_t bit) {
  for (int16_t u : list)
    if (u >= 0) g.unit_info[u].status = static_cast<int8_t>(g.unit_info[u].status | bit);
}

}  // namespace

void record_sample_turn(formats::SavedGame& g, int cols, int rows) {
  auto& h = g.history;
  formats::clear_replay(h, g.unit_info);

  // Blue's easternmost stack marches three hexes east; red's westernmost goes by rail four rows south.
  const auto blue = first_stack(g, 0, cols, true);
  const auto red = first_stack(g, 1, cols, false);
  if (blue.size() < 2 || red.size() < 2) return;
  const int blue_start = g.unit_info[blue[0]].loc;
  std::vector<uint8_t> path;
  int at = blue_start;
  for (uint8_t code : {uint8_t{12}, uint8_t{11}, uint8_t{12}}) {
    const int next = step(at, code, cols, rows);
    if (next < 0) break;
    path.push_back(code);
    at = next;
  }
  if (!path.empty()) {
    formats::write_tactical_move(h, blue, blue_start, path, at);
    move_to(g, blue, at);
  }
  const int red_start = g.unit_info[red[0]].loc;
  const int red_dest = std::min(red_start + 4 * cols, cols * rows - 1);
  formats::write_strategic_move(h, red, red_start, red_dest);
  move_to(g, red, red_dest);

  // Two attacks identified together: blue's stack on red's, and red's on blue's.
  std::vector<int16_t> a1(blue.begin(), blue.end() - 1), d1(red.begin(), red.end() - 1), a2{red[0]}, d2{blue[0]};
  for (auto* l : {&a1, &d1, &a2, &d2}) l->push_back(-1);
  formats::record_combat(h, a1, d1);
  flag(g, a1, formats::kAttacked);
  flag(g, d1, formats::kDefended);
  formats::record_combat(h, a2, d2);
  flag(g, a2, formats::kAttacked);
  flag(g, d2, formats::kDefended);
  formats::write_combat_end(h);

  // Resolved one after the other, each with its dice; the first with a comment and a loss.
  formats::record_combat_copy(h, a1, d1);
  const int dice1[] = {5, 2};
  formats::write_die_roll(h, dice1);
  formats::write_comment(h, "RED HOLDS THE FORD BUT LOSES A UNIT");
  // The second red unit of the stack, when there is one: the first fights on in the next combat.
  const int lost = red.size() > 2 ? red[1] : -1;
  if (lost >= 0) {
    formats::write_unit_removed(h, lost);
    g.unit_info[lost].unitnum = -1;
    g.unit_info[lost].loc = formats::kOffMap;
  }
  formats::write_combat_end(h);
  formats::record_combat_copy(h, a2, d2);
  const int dice2[] = {1};
  formats::write_die_roll(h, dice2);
  const int old_value = g.unit_info[blue[0]].values[0];
  formats::write_value_change(h, blue[0], 0, old_value, old_value > 1 ? old_value - 1 : 0);
  g.unit_info[blue[0]].values[0] = static_cast<int16_t>(old_value > 1 ? old_value - 1 : 0);
  formats::write_combat_end(h);
}

}  // namespace sample
