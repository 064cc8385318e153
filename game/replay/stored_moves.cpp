// The start-up offers: SHOW STORED MOVES?, SHOW STORED MOVES AGAIN?, CLEAR TURN REPLAY?
#include "formats/history.h"
#include "game/core/commands.h"
#include "game/core/message_delay.h"
#include "game/core/messages.h"
#include "game/replay/replay.h"
#include "game/units/units.h"
#include "toolkit/box.h"

namespace zano {

int ask_show_stored_moves(Game& g, bool again) {
  tk::Box box(g.scr(), {213, 90, 425, 150}, {.fill = g.white, .frame = g.magenta});
  if (again)
    g.scr().text(223, 100, g.magenta, "SHOW STORED MOVES AGAIN?");
  else
    g.scr().text(247, 100, g.magenta, "SHOW STORED MOVES?");
  g.scr().text(311, 120, g.blue, "NO");
  g.scr().text(307, 135, g.blue, "YES");
  return menu(g, 213, 90, 212, 120, 2, again ? 1 : 2, 15) == 2 ? 1 : 0;
}

int ask_clear_turn_replay(Game& g) {
  tk::Box box(g.scr(), {227, 90, 413, 155}, {.fill = g.white, .frame = g.magenta});
  g.scr().text(247, 100, g.magenta, "CLEAR TURN REPLAY?");
  g.scr().text(287, 120, g.blue, "NO -KEEP");
  g.scr().text(279, 140, g.blue, "YES -CLEAR");
  return menu(g, 227, 90, 186, 120, 2, 1, 20) == 2 ? 1 : 0;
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
