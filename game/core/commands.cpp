// The command table, and the command of the bar that game/core holds itself: DONE with its exit question.
#include "game/core/commands.h"

#include "game/core/command_loop.h"
#include "game/core/game_files.h"
#include "game/core/main_screen.h"
#include "game/core/map_view_state.h"
#include "game/core/messages.h"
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

Game::Game(plat::Platform& p) : ui(p), hooks_(std::make_unique<Hooks>()), map_view_(std::make_unique<MapViewState>()) { register_core_commands(*this); }
Game::~Game() = default;

void register_command(Game& g, char letter, Command c) {
  if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
  if (letter < 'A' || letter > 'Z') return;
  g.hooks().commands[letter - 'A'] = std::move(c);
}

void register_core_commands(Game& g) {
  register_command(g, 'Z', [](Game& gm) {
    change_zoom(gm, 1);
    return false;
  });
  register_command(g, 'D', done_command);
}

bool run_command(Game& g, char letter) {
  // UNITS, COMBAT, MOVE UNITS, FEATURES, GOTO and OPTIONS come with their own libraries.
  if (letter < 'A' || letter > 'Z') return false;
  const Command& c = g.hooks().commands[letter - 'A'];
  return c ? c(g) : false;
}

int goto_hex(Game& g) { return g.hooks().goto_hex ? g.hooks().goto_hex(g) : -1; }

void offer_turn_replay(Game& g) {
  if (g.hooks().offer_turn_replay) g.hooks().offer_turn_replay(g);
}

}  // namespace zano
