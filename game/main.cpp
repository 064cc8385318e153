// ZANO: the shell with the commands of every feature library registered.
#include <memory>
#include <string>
#include <vector>

#include "game/shell/startup.h"
#include "game/features/features.h"
#include "game/reports/command_line.h"
#include "platform/platform.h"

namespace {

void zano_program(plat::Platform& p, const std::vector<std::string>&) {
  // The game state is large (symbol bitmaps for 451 symbols); it lives on the heap for the whole run.
  auto g = std::make_unique<zano::Game>(p);
  zano::register_all_commands(*g);
  zano::run_zano(*g);
}

}  // namespace

int main(int argc, char** argv) {
  // The command-line forms (the whole-map picture, a printout, the replay as a GIF) need no window: they work in memory and
  // end at once.
  std::vector<std::string> args(argv + 1, argv + argc);
  if (zano::wants_command_line_form(args)) {
    // As every program at its start: a write past a file-size limit fails instead of killing us, and
    // what a killed program left in the game directory is finished first.
    plat::start_in_game_dir();
    return zano::run_command_line_form(args);
  }
  return plat::run_program(argc, argv, "ZANO", zano_program);
}
