// Every library's commands under their letters of the bar, in the program's order.
#include "game/combat/combat.h"
#include "game/features/features.h"
#include "game/movement/movement.h"
#include "game/options/options.h"
#include "game/replay/replay.h"
#include "game/shell/shell.h"
#include "game/units/units.h"

namespace zano {

void register_all_commands(Game& g) {
  // The shell's first (ZOOM, DONE, the automatic save), then each feature library's.
  register_shell(g);
  register_units(g);
  register_movement(g);
  register_combat(g);
  register_replay(g);
  register_options(g);
  register_features(g);
}

}  // namespace zano
