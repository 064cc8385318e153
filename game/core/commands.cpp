// The commands of the bar and the exit under DONE.
#include "game/core/command_loop.h"
#include "game/core/game_files.h"
#include "game/core/main_screen.h"
#include "game/core/messages.h"
#include "toolkit/saved_area.h"

namespace zano {

namespace {

// DONE: the save question (asked by the save routine itself), then whether to leave the game.
bool done_command(Game& g) {
  save_game(g, 1);
  tk::SavedArea under(g.scr(), 482, 25, 630, 80);
  draw_box(g, 482, 25, 630, 80, g.magenta);
  g.scr().text(488, 30, g.magenta, "EXIT THE GAME NOW");
  g.scr().text(516, 45, g.blue, "YES - QUIT");
  g.scr().text(512, 65, g.blue, "NO - RETURN");
  return menu(g, 482, 25, 148, 45, 2, 1, 20) == 1;
}

}  // namespace

bool run_command(Game& g, char letter) {
  switch (letter) {
    case 'Z': change_zoom(g, 1); return false;
    case 'D': return done_command(g);
    // UNITS, COMBAT, MOVE UNITS, FEATURES, GOTO and OPTIONS come with their own menus.
    case 'U':
    case 'C':
    case 'M':
    case 'F':
    case 'G':
    case 'O':
    default: return false;
  }
}

int goto_hex(Game&) {
  // The GOTO menu comes with the options and goto commands; until then nothing is chosen.
  return -1;
}

void offer_turn_replay(Game&) {
  // The replay offer comes with the turn replay; until then a stored turn is kept as it is.
}

}  // namespace zano
