#pragma once
// The FEATURES menu and what it reaches of its own: the game turn, the summary values, the stack
// symbols, the unit facing, the status reset, the memory figures and the class file import.
#include <string>

#include "game/core/game.h"
#include "game/model/operations.h"

namespace zano {

// Puts FEATURES under F of the command bar.
void register_features(Game& g);
// Every library's commands, the shell's and FEATURES' included: the whole program's bar.
void register_all_commands(Game& g);

// ---- the features menu ----
void features_menu(Game& g);
// (reset_unit_status is the model's: game/model/operations.h.)
void set_game_turn(Game& g);
void set_summary_values(Game& g);
void edit_stack_symbols(Game& g);
void set_unit_facing(Game& g);
// The colour chooser of the unit facing: 0-15.
int choose_colour(Game& g);
void choose_status_reset(Game& g);
void show_memory_use(Game& g);
// Chooses summary value v (0-5 class values, 6-11 unit values) into the slots of sum_val.
void choose_summary_value(Game& g, int v);

constexpr int kMaxStackSymbols = 20;
constexpr int kMaxTurn = 9999;

// ---- class import ----
void import_classes(Game& g);

}  // namespace zano
