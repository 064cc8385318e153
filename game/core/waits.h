#pragma once
// Waiting for the player: a key, a key or a time, a key or a click.
#include "game/core/game.h"

namespace zano {

// Reads one whole key; a press made meanwhile is dropped with it.
tk::Key wait_key(Game& g);
// The "at most N keyboard polls or a key" waits: ends after ms milliseconds or at a key (which is read).
void wait_key_or_timeout(Game& g, int ms);
// The top line (0, 0)-(639, 18) saved and cleared, "HIT ANY KEY OR CLICK MOUSE TO CONTINUE..." on it
// until a key (read) or a click, then the top line put back. The key, or tk::kNoKey for a click.
tk::Key wait_key_or_click(Game& g);
// Clears the prompt line (0, 0)-(639, 15) to the command bar's white.
void clear_top_line(Game& g);

}  // namespace zano
