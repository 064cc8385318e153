#pragma once
// GOTO and OPTIONS: finding a hex or a placename, and the options of the map view and the replay.
#include <string>

#include "game/core/game.h"

namespace zano {

// Puts GOTO under G and OPTIONS under O of the command bar, and goto behind the hex cursor's G.
void register_options(Game& g);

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
