// Loading the terrain symbols of the linked set: the header's zoom factors, then every record by its
// delimiters, each level shown in its cell on the loading screen and kept as the symbol's bitmap.
#include <algorithm>
#include <cstdio>
#include <string>

#include "game/shell/map_loading.h"
#include "game/core/messages.h"
#include "game/shell/symbol_loading.h"
#include "formats/symbol_set.h"
#include "platform/files.h"
#include "toolkit/tones.h"

namespace zano {

namespace {

plat::Bitmap square_of(const std::vector<uint8_t>& px, int side) {
  plat::Bitmap bm;
  if (side <= 0) return bm;
  bm.w = bm.h = side;
  bm.px = px;
  bm.px.resize(static_cast<size_t>(side) * side, 0);
  return bm;
}

}  // namespace

void load_terrain_symbols(Game& g) {
  const auto names = linked_set_names(g);
  if (!names) sets_not_linked(g, 1);
  const auto header = g.game_dir.read_all(names->set);
  if (!header) sets_not_linked(g, 1);
  if (header->size() < 3 || std::any_of(header->begin(), header->begin() + 3, [](uint8_t b) {
        return static_cast<int8_t>(b) < 1 || static_cast<int8_t>(b) > 60;
      })) {
    // Sides from such a header would be meaningless (or zero); the set cannot be shown.
    console_print(g, "\n\r  ERROR: THE SYMBOL SET FILE " + names->set + " IS DAMAGED (ZOOM FACTORS).  HIT ANY KEY...");
    wait_key(g);
    sets_not_linked(g, 1);
  }
  const int b[3] = {(*header)[0], (*header)[1], (*header)[2]};
  const int side[3] = {2 * b[0], 2 * b[1], 2 * b[2]};

  const auto file = g.game_dir.read_all(names->terrain);
  if (!file) sets_not_linked(g, 1);

  auto& s = g.scr();
  s.clear(0);
  console_home(g);
  const auto symbols = formats::read_game_terrain(*file, {side[0], side[1], side[2]},
                                                  [&g](const formats::Diagnostic& d) { show_diagnostic(g, d); });
  s.clear(0);
  console_home(g);
  loading_heading(g, "LOADING IN TERRAIN FOR MAP:", 207);

  const size_t kept = symbols.size();
  g.syms.hex_type.assign(kept, {});
  for (auto& t : g.syms.terrain_window) t = {};
  g.syms.last_terrain_number = static_cast<int16_t>(kept);

  const int big = side[2];
  const int per_row = big > 95 ? 640 / (big + 10) : 6;
  const int cell_w = big > 95 ? big + 10 : 106;
  const int cell_h = big + 20;
  const int rows = std::max(1, 460 / cell_h);
  for (size_t k = 0; k < kept; ++k) {
    auto& ht = g.syms.hex_type[k];
    ht.name = symbols[k].name;
    const int slot = static_cast<int>(k) % (per_row * rows);
    if (slot == 0 && k > 0) {
      loading_pause(g);
      s.bar(0, 20, 639, 479, 0);
    }
    const int cx = (slot % per_row) * cell_w + 5, cy = 20 + (slot / per_row) * cell_h;
    plat::Bitmap* dest[3] = {&g.syms.terrain_window[k].zoom1, &g.syms.terrain_window[k].zoom2, &g.syms.terrain_window[k].zoom3};
    for (int z = 0; z < 3; ++z) {
      *dest[z] = square_of(symbols[k].level[z], side[z]);
      s.put_image(cx, cy, *dest[z], plat::PutMode::Copy);
    }
    s.text(cx, cy + big + 4, g.black, std::string(reinterpret_cast<const char*>(ht.name.data())));
  }
  tk::tone(g.ui, 700, 100);
  loading_pause(g);
  g.syms.zoom1 = static_cast<int16_t>(side[0] / SymbolSet::BASE);
  g.syms.zoom2 = static_cast<int16_t>(side[1] / SymbolSet::BASE);
  g.syms.zoom3 = static_cast<int16_t>(side[2] / SymbolSet::BASE);
}

}  // namespace zano
