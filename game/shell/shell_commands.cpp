// The commands of the bar that the shell and the map view hold: ZOOM, and DONE with its exit question.
#include "game/shell/shell.h"

#include "game/core/commands.h"
#include "game/core/dialogs.h"
#include "game/map_view/zoom.h"
#include "game/shell/game_files.h"
#include "toolkit/box.h"

namespace zano {

namespace {

// DONE: the save question (asked by the save routine itself), then whether to leave the game.
bool done_command(Game& g) {
  save_game(g, SaveMode::Interactive);
  tk::Box box(g.scr(), {482, 25, 630, 80}, {.fill = g.white, .frame = g.magenta});
  g.scr().text(488, 30, g.magenta, "EXIT THE GAME NOW");
  g.scr().text(516, 45, g.blue, "YES - QUIT");
  g.scr().text(512, 65, g.blue, "NO - RETURN");
  return menu(g, 482, 25, 148, 45, 2, 1, 20) == 1;
}

}  // namespace

void register_shell(Game& g) {
  register_command(g, 'Z', [](Game& gm) {
    change_zoom(gm, 1);
    return false;
  });
  register_command(g, 'D', done_command);
  g.hooks().autosave_check = check_autosave;
}

}  // namespace zano
