#pragma once
// Loading the linked symbol set at start-up, and the pieces its two loaders share.
#include <optional>
#include <string>

#include "formats/map_file.h"
#include "game/core/game.h"

namespace zano {

void load_terrain_symbols(Game& g);
void load_unit_symbols(Game& g);

// The set's three file names from the map's link (terrain_file_name), each a plain name of the game
// directory, or nothing when the link would lead elsewhere.
std::optional<formats::SetFileNames> linked_set_names(const Game& g);
// The map title as stored (up to 20 bytes or its first zero byte).
int title_length(const Game& g);
// "TEXT" centred about x on row 4 in blue, the map title after it in red, as the loading screens show.
void loading_heading(Game& g, const char* text, int centre_x);
// The "at most N keyboard polls or a key" pause of the loading screens.
void loading_pause(Game& g);

}  // namespace zano
