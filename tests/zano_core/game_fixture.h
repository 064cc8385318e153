#pragma once
// The test table as the program runs it: the map view's index built as loading leaves it (ViewTable),
// and the shell's commands and automatic save registered (Table).
#include <cstdint>
#include <string>
#include <utility>

#include <vector>

#include "game/map_view/map_index.h"
#include "game/shell/saved_game_copy.h"
#include "game/shell/shell.h"
#include "core_fixture.h"

namespace zano::testing {

struct ViewTable : CoreTable {
  explicit ViewTable(int maxx = 40, int maxy = 30, std::string script = "", bool mouse = false,
                     uint32_t start_ticks = 12 * 3600 * 182 / 10)
      : CoreTable(maxx, maxy, std::move(script), mouse, start_ticks) {
    build_map_index(*g);  // as loading leaves it; a test that changes the map builds it again
  }
};

struct Table : ViewTable {
  explicit Table(int maxx = 40, int maxy = 30, std::string script = "", bool mouse = false,
                 uint32_t start_ticks = 12 * 3600 * 182 / 10)
      : ViewTable(maxx, maxy, std::move(script), mouse, start_ticks) {
    register_shell(*g);
  }
};

// The bytes a save of the game would write now.
inline std::vector<uint8_t> save_of(const Game& g) { return formats::write_saved_game(saved_game_from(g), false); }

}  // namespace zano::testing
