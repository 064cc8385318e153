#pragma once
// The command loop: the command bar's eight items by letter, Enter, the numeric pad and the mouse.
// (The routines its commands share have their own headers, included here for their callers.)
#include "game/core/commands.h"
#include "game/core/game.h"
#include "game/core/hex_info.h"
#include "game/core/main_screen.h"
#include "game/map_view/hex_cursor.h"
#include "game/map_view/mouse_pick.h"
#include "game/map_view/scrolling.h"
#include "game/map_view/zoom.h"

namespace zano {

void command_loop(Game& g);
// Empties attacking_array, defending_array and array, as after every command.
void reset_unit_lists(Game& g);

}  // namespace zano
