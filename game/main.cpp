// ZANO: the core with the commands of every feature library registered.
#include <memory>
#include <string>
#include <vector>

#include "game/combat/combat.h"
#include "game/core/startup.h"
#include "game/features/features.h"
#include "game/features/map_image.h"
#include "game/movement/movement.h"
#include "game/replay/replay.h"
#include "game/units/units.h"
#include "platform/platform.h"

namespace {

void zano_program(plat::Platform& p, const std::vector<std::string>&) {
  // The game state is large (symbol bitmaps for 451 symbols); it lives on the heap for the whole run.
  auto g = std::make_unique<zano::Game>(p);
  // Each feature library registers its commands here: register_<feature>(*g).
  zano::register_units(*g);
  zano::register_movement(*g);
  zano::register_combat(*g);
  zano::register_replay(*g);
  zano::register_features(*g);
  zano::run_zano(*g);
}

}  // namespace

int main(int argc, char** argv) {
  // The whole-map picture needs no window: it is drawn in memory and ends at once.
  std::vector<std::string> args(argv + 1, argv + argc);
  if (zano::wants_map_image(args)) {
    std::vector<std::string> own;
    for (size_t i = 0; i < args.size(); ++i) {
      if (args[i] == "--headless") continue;
      if ((args[i] == "--script" || args[i] == "--log" || args[i] == "--scale") && i + 1 < args.size()) {
        ++i;
        continue;
      }
      own.push_back(args[i]);
    }
    plat::start_in_game_dir();
    return zano::run_map_image(own);
  }
  return plat::run_program(argc, argv, "ZANO", zano_program);
}
