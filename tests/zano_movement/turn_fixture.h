#pragma once
// A headless game with two players' classes and units placed, and its turn cleared: the starting point
// of move entry and replay tests.
#include <string>
#include <vector>

#include "formats/history.h"
#include "game_fixture.h"
#include "toolkit/mouse.h"

namespace zano::testing {

// Script lines that choose hex h with the pointer at zoom 1 (cells of 16 pixels, ulhex 0).
inline std::string pick_hex(int h, int maxx = 10) {
  const int c = h % maxx, r = h / maxx;
  const int x = c * 16 + 8, y = r * 16 + 18 + (c % 2 ? 8 : 0) + 8;
  return "mouse " + std::to_string(x) + " " + std::to_string(y) + "\nkey Enter\n";
}

struct Turn : Table {
  explicit Turn(const std::string& script, int maxx = 10, int maxy = 10, bool mouse = true)
      : Table(maxx, maxy, script, mouse) {
    Game& gm = *g;
    gm.saved.players[0].name = name12("BLUE");
    gm.saved.players[1].name = name12("RED");
    unit_class a{}, b{};
    a.sym = 0;
    a.name = name12("INFANTRY");
    a.player = 0;
    a.value = {3, 2, 4, 0, 0, 0};
    b.sym = 0;
    b.name = name12("TANKS");
    b.player = 1;
    b.value = {6, 1, 8, 0, 0, 0};
    gm.saved.classes = {a, b, unit_class{}};
    gm.ui.sound_on = 0;
    gm.opt.history_delay = 0;
    gm.opt.use_mapsheets = 0;
    gm.saved.history = {formats::kHistEnd};
    gm.work.attacking_array.fill(-1);  // as every command finds them
    gm.work.defending_array.fill(-1);
    gm.work.array.fill(-1);
    if (mouse) tk::initialize_mouse(gm.ui);
  }

  // A unit of class c at hex h, appended before the end record.
  int add_unit(int c, int h) {
    auto& ui = g->saved.unit_info;
    units u{};
    u.unitnum = static_cast<int16_t>(ui.size());
    u.class_ = static_cast<int16_t>(c);
    u.loc = u.startloc = static_cast<uint16_t>(h);
    ui.insert(ui.end() - 1, u);
    if (h < static_cast<int>(g->unit_in_hex.size())) ++g->unit_in_hex[h];
    return static_cast<int>(ui.size()) - 2;
  }
  void clear_turn() { formats::clear_replay(g->saved.history, g->saved.unit_info); }

  const units& unit(int u) const { return g->saved.unit_info[u]; }
  std::vector<uint8_t> events() const {
    const auto& h = g->saved.history;
    const size_t from = formats::snapshot_end(h), to = formats::history_end(h);
    return {h.begin() + static_cast<long>(from), h.begin() + static_cast<long>(to)};
  }
};

}  // namespace zano::testing
