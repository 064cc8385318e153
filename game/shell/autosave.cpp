// The automatic save every 30 minutes, and the quiet save when the window is closed.
#include "game/core/clock.h"
#include "game/shell/game_files.h"
#include "game/shell/saved_game_copy.h"
#include "platform/files.h"

namespace zano {

namespace {
constexpr uint32_t kAutosaveTicks = 32760;  // 30 minutes at 18.2 ticks a second
}

void check_autosave(Game& g) {
  if (g.opt.autosave == 0) return;
  // Measured across midnight too, so the counter's restart neither skips a save nor repeats one.
  if (ticks_since(g.p().ticks(), g.last_autosave) <= kAutosaveTicks) return;
  save_game(g, SaveMode::Automatic);
  g.last_autosave = g.p().ticks();
}

void save_on_close(Game& g) {
  // Before the game is loaded the tables are empty; writing them would spoil the last automatic save.
  if (!g.game_loaded) return;
  const auto bytes = formats::write_saved_game(saved_game_from(g), true);
  g.game_dir.write_atomic("AUTOSAV.OPS", bytes);
}

}  // namespace zano
