#pragma once
// A busy map for the map view's tests (placenames of every length on every side of their hex, hexsides,
// hexlines, stacks of units), and the kinds of drawing they run it in.
#include <random>
#include <string>

#include "game/core/game.h"
#include "game/map_view/map_index.h"
#include "game/model/operations.h"
#include "game/shell/game_files.h"

namespace zano::busy {

inline plat::Bitmap pattern(int side, int k) {
  plat::Bitmap bm{side, side, std::vector<uint8_t>(static_cast<size_t>(side * side))};
  for (int i = 0; i < side * side; ++i) bm.px[static_cast<size_t>(i)] = static_cast<uint8_t>(2 + k + (i % side + i / side) % 3);
  return bm;
}

inline plat::Bitmap solid(int w, int h, uint8_t c) { return plat::Bitmap{w, h, std::vector<uint8_t>(static_cast<size_t>(w * h), c)}; }

inline Name12 name_of(const std::string& s) {
  Name12 n{};
  for (size_t i = 0; i < s.size() && i < n.size(); ++i) n[i] = static_cast<uint8_t>(s[i]);
  return n;
}

// An 80 x 70 map with something of every kind, the same every run.
inline void busy_map(Game& g) {
  std::mt19937 rnd(7);
  const int W = 80, H = 70;
  g.ui.sound_on = 0;
  g.map.maxx = W;
  g.map.maxy = H;
  g.map.hex.assign(W * H, {});
  g.syms.zoom1 = 3;
  g.syms.zoom2 = 8;
  g.syms.zoom3 = 28;
  g.syms.last_terrain_number = 5;
  for (int k = 0; k < 5; ++k) {
    g.syms.terrain_window[k].zoom1 = pattern(6, k);
    g.syms.terrain_window[k].zoom2 = pattern(16, k);
    g.syms.terrain_window[k].zoom3 = pattern(56, k);
  }
  for (size_t h = 0; h < g.map.hex.size(); ++h) g.map.hex[h].ter = static_cast<uint8_t>(rnd() % 4);

  g.map.hexsidetype.assign(2, {});
  g.map.hexsidetype[0] = {static_cast<uint8_t>(1), {1, 2, 5}, {}};
  g.map.hexsidetype[1] = {static_cast<uint8_t>(9 + 20), {1, 3, 7}, {}};
  g.map.hexsides.clear();
  g.map.hexlines.clear();
  for (int i = 0; i < 600; ++i) {
    const uint16_t h = static_cast<uint16_t>(rnd() % (W * H));
    g.map.hexsides.push_back({h, static_cast<uint8_t>((rnd() % 2) * 8 + 1 + rnd() % 7)});
    g.map.hex[h].other |= kHasHexsides;
  }
  for (int i = 0; i < 300; ++i) {
    const uint16_t h = static_cast<uint16_t>(rnd() % (W * H));
    g.map.hexlines.push_back({h, static_cast<uint8_t>(rnd() % 2), static_cast<uint8_t>(rnd() & 0xfc)});
    g.map.hex[h].other |= kHasHexlines;
  }
  g.map.hexsides.push_back({});
  g.map.hexlines.push_back({});
  for (auto& c : g.map.hex_c) c = {c_struct{}};

  static const char* const kNames[] = {"KASTELBURGEN", "ASH", "Ashford", "LONDON BRIDGE", "X", "Bergen op", "ULM", "NEUSTADT"};
  g.map.cities.clear();
  for (int i = 0; i < 400; ++i) {
    const uint16_t h = static_cast<uint16_t>(rnd() % (W * H));
    if (g.map.hex[h].other & kHasPlacename) continue;
    g.map.cities.push_back({h, static_cast<uint8_t>(rnd() % 3 == 0 ? 4 : 0), name_of(kNames[rnd() % 8])});
    g.map.hex[h].other |= kHasPlacename;
  }
  g.map.cities.push_back({});
  g.map.placename_color = 15;
  g.opt.draw_names_flag = 63;

  // Unit symbols: a small one, one larger than a zoom 1 cell, and one larger than a cell at every zoom.
  g.syms.last_unitsym_number = 3;
  g.syms.sym_names.assign(4, {});
  g.syms.sym_names[3].x[0] = kSectionEnd;
  g.syms.sym_names[0].x = {4, 6, 20};
  g.syms.sym_names[0].y = {4, 6, 20};
  g.syms.sym_names[1].x = {10, 12, 40};
  g.syms.sym_names[1].y = {8, 10, 30};
  g.syms.sym_names[2].x = {22, 40, 90};
  g.syms.sym_names[2].y = {18, 36, 80};
  for (int s = 0; s < 3; ++s) {
    g.syms.unitsym[s].z1 = solid(g.syms.sym_names[s].x[0], g.syms.sym_names[s].y[0], static_cast<uint8_t>(12 + s));
    g.syms.unitsym[s].z2 = solid(g.syms.sym_names[s].x[1], g.syms.sym_names[s].y[1], static_cast<uint8_t>(12 + s));
    g.syms.unitsym[s].z3 = solid(g.syms.sym_names[s].x[2], g.syms.sym_names[s].y[2], static_cast<uint8_t>(12 + s));
  }
  g.saved.classes = {unit_class{0, {}, {}, 0}, unit_class{1, {}, {}, 1}, unit_class{2, {}, {}, 0}, unit_class{}};
  g.saved.stack = {stk{}};
  g.saved.unit_info.clear();
  for (int i = 0; i < 700; ++i) {
    units u;
    u.unitnum = static_cast<int16_t>(i);
    u.class_ = static_cast<int16_t>(i % 50 == 0 ? 2 : rnd() % 2);
    u.loc = static_cast<uint16_t>(rnd() % (W * H));
    g.saved.unit_info.push_back(u);
  }
  g.saved.unit_info.push_back({});
  rebuild_unit_in_hex(g);
  build_map_index(g);
}

// The zoom level and one of four kinds of drawing: 0 plain, 1 slanted hexsides, 2 facing marks (bars
// beside the symbols, directions from seed) with one symbol a hex, 3 four symbols a hex as large as a
// cell each (a quadrant's symbol reaching far out of the cell).
inline void drawing_case(Game& g, int zoom, int kind, unsigned seed) {
  g.view.current_zoom = static_cast<uint8_t>(zoom);
  g.map.draw_hexsides_slanted = static_cast<uint8_t>(kind == 1);
  if (kind == 3) {
    g.saved.symbols_per_hex = 4;
    const uint8_t cell[3] = {6, 16, 56};
    for (int s = 0; s < 3; ++s) {
      for (int z = 0; z < 3; ++z) g.syms.sym_names[s].x[z] = g.syms.sym_names[s].y[z] = cell[z];
      g.syms.unitsym[s].z1 = solid(6, 6, static_cast<uint8_t>(12 + s));
      g.syms.unitsym[s].z2 = solid(16, 16, static_cast<uint8_t>(12 + s));
      g.syms.unitsym[s].z3 = solid(56, 56, static_cast<uint8_t>(12 + s));
    }
  }
  if (kind != 2) return;
  g.saved.unit_facing = 11;
  g.saved.symbols_per_hex = 1;
  std::mt19937 facing(seed);
  for (auto& u : g.saved.unit_info) u.values[0] = static_cast<int16_t>(1 + facing() % 9);
}

}  // namespace zano::busy
