#pragma once
// A combat as the replay shows it: found by number, its hexes highlighted at their position-table
// places, and its summary.
#include <optional>

#include "formats/history.h"
#include "game/core/game.h"

namespace zano {

// Combat k's lists into attacking_array and defending_array (at most 50 each), its hexes brought into
// view and highlighted. None when the history holds fewer than k combats.
std::optional<formats::CombatLists> load_replay_combat(Game& g, const formats::History& hist, int k);
// The summary box of the combat in the lists, with the replay's top line; waits for a key or a click.
// base -1: the next-combat wording.
void replay_combat_summary(Game& g, int number, int base);
void clear_replay_combat_highlights(Game& g);

}  // namespace zano
