#pragma once
// A fresh headless platform and a fresh Game with a blank map of the given size, as the loaders would
// leave it: every table holds its end record, no symbols are loaded. The core's alone: no map index,
// no commands of the shell (game_fixture.h adds them).
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/core/game.h"
#include "platform/headless/headless_platform.h"
#include "platform/platform.h"

namespace zano::testing {

struct CoreTable {
  std::unique_ptr<plat::HeadlessPlatform> p;
  std::unique_ptr<Game> g;

  explicit CoreTable(int maxx = 40, int maxy = 30, std::string script = "", bool mouse = false,
                     uint32_t start_ticks = 12 * 3600 * 182 / 10) {
    plat::HeadlessConfig cfg;
    cfg.script_text = std::move(script);
    cfg.mouse = mouse;
    cfg.start_ticks = start_ticks;
    p = std::make_unique<plat::HeadlessPlatform>(cfg);
    g = std::make_unique<Game>(*p);
    Game& gm = *g;
    gm.map.maxx = static_cast<uint8_t>(maxx);
    gm.map.maxy = static_cast<uint8_t>(maxy);
    gm.map.hex.assign(static_cast<size_t>(maxx * maxy), {});
    gm.unit_in_hex.assign(static_cast<size_t>(maxx * maxy + 1), 0);
    gm.map.cities = {city_struct{}};
    gm.map.hexsides = {hexside_struct{}};
    gm.map.hexlines = {hexline_struct{}};
    for (auto& c : gm.map.hex_c) c = {c_struct{}};
    gm.map.mapsheets = {mapsheet_struct{}};
    gm.saved.classes = {unit_class{}};
    gm.saved.unit_info = {units{}};
    gm.saved.stack = {stk{}};
    gm.syms.zoom1 = 8;
    gm.syms.zoom2 = 15;
    gm.syms.zoom3 = 28;
    gm.ui.sound_on = 1;
    gm.last_autosave = p->ticks();  // as start-up leaves it: the next automatic save is 30 minutes away
  }

  // Runs f, taking an end of the program (a used-up script, an exec) as its status.
  template <typename F>
  int run(F&& f) {
    try {
      f();
    } catch (const plat::ProgramExit& e) {
      return e.status;
    }
    return -1;
  }

  const std::vector<std::string>& log() const { return p->log(); }
  bool logged(const std::string& line) const {
    return std::find(log().begin(), log().end(), line) != log().end();
  }
  bool logged_text(const std::string& s) const {
    const std::string q = "\"" + s + "\"";
    return std::any_of(log().begin(), log().end(), [&](const std::string& l) {
      return l.rfind("text ", 0) == 0 && l.size() >= q.size() && l.compare(l.size() - q.size(), q.size(), q) == 0;
    });
  }
  int pixel(int x, int y) const { return p->screen().get_pixel(x, y); }
};

// Names a 12-byte field.
inline Name12 name12(const std::string& s) {
  Name12 n{};
  for (size_t i = 0; i < s.size() && i < n.size(); ++i) n[i] = static_cast<uint8_t>(s[i]);
  return n;
}

}  // namespace zano::testing
