#pragma once
// Loading the map at start-up: its header with the symbol set link, the whole map, the missing-link screen.
#include <string>

#include "game/core/game.h"

namespace zano {

// Reads the map's title and symbol set link; false when the map file cannot be opened.
bool read_map_header(Game& g, const std::string& map_file);
void load_map(Game& g);
// The missing-link screen (kind 1 symbol set, 2 map); ends by starting the main menu.
[[noreturn]] void sets_not_linked(Game& g, int kind);

}  // namespace zano
