// The command table and its hooks, which the libraries above the core fill.
#include "game/core/commands.h"

namespace zano {

Game::Game(plat::Platform& p) : tk::Shell(p), hooks_(std::make_unique<Hooks>()) {}
Game::~Game() = default;

void register_command(Game& g, char letter, Command c) {
  if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
  if (letter < 'A' || letter > 'Z') return;
  g.hooks().commands[letter - 'A'] = std::move(c);
}

bool run_command(Game& g, char letter) {
  // UNITS, COMBAT, MOVE UNITS, FEATURES, GOTO and OPTIONS come with their own libraries.
  if (letter < 'A' || letter > 'Z') return false;
  const Command& c = g.hooks().commands[letter - 'A'];
  return c ? c(g) : false;
}

void autosave_check(Game& g) {
  if (g.hooks().autosave_check) g.hooks().autosave_check(g);
}

int goto_hex(Game& g) { return g.hooks().goto_hex ? g.hooks().goto_hex(g) : -1; }

void offer_turn_replay(Game& g) {
  if (g.hooks().offer_turn_replay) g.hooks().offer_turn_replay(g);
}

}  // namespace zano
