#pragma once
// GOTO, OPTIONS, the FEATURES menu, the printouts and the class file import.
#include <string>

#include "game/core/game.h"
#include "game/model/operations.h"

namespace zano {

// Puts FEATURES under F, GOTO under G and OPTIONS under O of the command bar, and goto behind the hex cursor's G.
void register_features(Game& g);

// ---- goto ----
constexpr int kNoSuchHex = -1;
// The GOTO panel and entry; the hex reached, or -1. From the hex cursor (in_cursor) the map is redrawn
// with its highlights kept.
int goto_command(Game& g, bool in_cursor = false);
int goto_hex_entry(Game& g);
int goto_placename_entry(Game& g);
// The hex a typed label names (up to six characters), or kNoSuchHex.
int hex_of_label(const Game& g, const std::string& typed);
// The placename's hex for a typed name (compared in capitals over 12 bytes), or kNoSuchHex.
int hex_of_placename(const Game& g, const std::string& typed);

// ---- options ----
void options_menu(Game& g);
void set_scroll_jump_sizes(Game& g);
void set_placename_displays(Game& g);
void set_symbols_per_hex(Game& g);

}  // namespace zano

namespace zano {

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
