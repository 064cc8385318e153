#pragma once
// The turn replay: the recorded turn played back on the map from its starting snapshot, event by event,
// and the start-up questions around it. It changes no game data: it works on the position table
// history_array and on the hex counts, which it rebuilds from the units when it ends.
#include "game/core/game.h"

namespace zano {

// Registers the start-up offer (SHOW STORED MOVES? ... CLEAR TURN REPLAY?).
void register_replay(Game& g);

constexpr int kRecap = 2;  // replay_history's recap form: combats in full, the rest quiet or skipped
constexpr int kFullReplay = 1;
// Form 2 is the recap, any other value the full replay.
void replay_history(Game& g, int form);

// 1 for YES, 0 for NO.
int ask_show_stored_moves(Game& g, bool again);
int ask_clear_turn_replay(Game& g);
// The start-up sequence: the replay offered until declined, then the question whether to clear it.
void offer_stored_moves(Game& g);

}  // namespace zano
