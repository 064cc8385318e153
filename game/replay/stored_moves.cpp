// The start-up offers: SHOW STORED MOVES?, SHOW STORED MOVES AGAIN?, CLEAR TURN REPLAY?
#include "formats/history.h"
#include "game/core/commands.h"
#include "game/core/message_delay.h"
#include "game/core/messages.h"
#include "game/replay/replay.h"
#include "game/units/units.h"
#include "game/core/dialogs.h"

namespace zano {

int ask_show_stored_moves(Game& g, bool again) {
  tk::Panel panel = menu_box(g, {213, 90, 425, 150});
  panel.title = tk::PanelText{again ? "SHOW STORED MOVES AGAIN?" : "SHOW STORED MOVES?", 100};
  panel.items = {{.label = "NO"}, {.label = "YES"}};
  panel.first_y = 120;
  panel.step = 15;
  panel.current = again ? 1 : 2;
  return panel.run(g.ui) == 2 ? 1 : 0;
}

int ask_clear_turn_replay(Game& g) {
  tk::Panel panel = menu_box(g, {227, 90, 413, 155});
  panel.title = tk::PanelText{"CLEAR TURN REPLAY?", 100};
  panel.items = {{.label = "NO -KEEP"}, {.label = "YES -CLEAR"}};
  panel.first_y = 120;
  panel.centre_x = 319;
  return panel.run(g.ui) == 2 ? 1 : 0;
}

void offer_stored_moves(Game& g) {
  if (g.saved.history.empty() || g.saved.history[0] == formats::kHistEnd) return;
  if (ask_show_stored_moves(g, false) == 1) {
    set_message_delay(g);
    do {
      replay_history(g, kFullReplay);
    } while (ask_show_stored_moves(g, true) == 1);
  }
  if (ask_clear_turn_replay(g) == 1 && !clear_turn_replay(g))
    history_full_notice(g);  // a unit table too large for a snapshot keeps the turn as it was
}

void register_replay(Game& g) {
  g.hooks().offer_turn_replay = offer_stored_moves;
  g.hooks().replay_history = replay_history;  // COMBAT's RECAP ALL ATTACKS
}

}  // namespace zano
