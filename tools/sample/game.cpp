// A sample saved game on a sample map: two players, a class per unit symbol, units spread over the land
// hexes in stacks of one to six, and a stack symbol for each side.
#include <algorithm>
#include <cstring>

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

}  // namespace sample
