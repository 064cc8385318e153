#pragma once
// The shell's part of the command table: ZOOM and DONE on the bar, and the automatic save that every
// menu checks. ZANO's main registers it before the feature libraries.
#include "game/core/game.h"

namespace zano {

void register_shell(Game& g);

}  // namespace zano
