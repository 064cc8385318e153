// The commands of the bar that the shell and the map view hold: ZOOM, and DONE with its exit question.
#include "game/shell/shell.h"

#include "game/core/commands.h"
#include "game/map_view/zoom.h"
#include "game/shell/game_files.h"

namespace zano {

namespace {

// DONE: the save question (asked by the save routine itself), then whether to leave the game.
bool done_command(Game& g) {
  save_game(g, SaveMode::Interactive);
  return ask_under_done(g, "EXIT THE GAME NOW", "YES - QUIT", "NO - RETURN");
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
