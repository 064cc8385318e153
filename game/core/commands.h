#pragma once
// The command bar's commands and the start-up offers, looked up in a table the feature libraries fill,
// so game/core never depends on them: ZANO's main registers each library's commands, the shell's first.
#include <array>
#include <functional>

#include "game/core/game.h"

namespace zano {

// A command of the bar; true when the program is to end (DONE confirmed).
using Command = std::function<bool(Game&)>;

struct Hooks {
  std::array<Command, 26> commands;  // by letter, 'A' first
  // The hex cursor's G: the chosen hex, or -1 when none was chosen.
  std::function<int(Game&)> goto_hex;
  // At the start of the command loop, when the stored turn is not empty: its replay, then the question
  // whether to clear it.
  std::function<void(Game&)> offer_turn_replay;
  // The turn replay, registered by the replay library: form 2 is the recap of all attacks (COMBAT's
  // RECAP ALL ATTACKS), any other form the full replay.
  std::function<void(Game&, int form)> replay_history;
  // Every pass of a menu: the automatic save when it is due (the shell's).
  std::function<void(Game&)> autosave_check;
};

// Puts a command under a letter of the bar (A-Z), replacing any before it.
void register_command(Game& g, char letter, Command c);

// The command of a letter; a letter with none returns at once. DONE returns true when the exit is confirmed.
bool run_command(Game& g, char letter);
// GOTO from the hex cursor: the chosen hex, or -1.
int goto_hex(Game& g);
// The replay offer at the start of the command loop, when a library registered one.
void offer_turn_replay(Game& g);
// The automatic save, when the shell registered it and it is due.
void autosave_check(Game& g);

}  // namespace zano
