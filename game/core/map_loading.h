#pragma once
// Loading the linked symbol set and the map at start-up, with their screens and messages.
#include <string>

#include "game/core/game.h"

namespace zano {

// Reads the map's title and symbol set link; false when the map file cannot be opened.
bool read_map_header(Game& g, const std::string& map_file);
void load_terrain_symbols(Game& g);
void load_unit_symbols(Game& g);
void load_map(Game& g);
// The missing-link screen (kind 1 symbol set, 2 map); ends by starting the main menu.
[[noreturn]] void sets_not_linked(Game& g, int kind);
// Per-hex lookups of hexsides, hexlines, contents and placenames, built once after loading.
void build_map_index(Game& g);

}  // namespace zano
