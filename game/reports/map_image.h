#pragma once
// The whole map as one picture: every hex drawn by the map view's own drawing, pieced together from
// views scrolled over the map, and the command line form that writes it to a PNG.
#include <cstdint>
#include <string>
#include <vector>

#include "game/core/game.h"

namespace zano {

// The largest picture made, in pixels.
constexpr int64_t kMapImageMaxPixels = 100'000'000;

struct MapImage {
  int w = 0, h = 0;
  std::vector<uint8_t> px;  // colour indices, row by row
};

// The picture's size at a zoom level: every column of cells, and the half cell the odd columns hang
// lower.
void map_image_size(const Game& g, int zoom, int& w, int& h);
// Draws the loaded game's whole map at zoom 1-3 (positions as draw_map takes them: 1 the units where
// unit_info puts them, 2 where history_array does). The image pixel (X, Y) is what the screen shows at
// (X - S * ulcol, Y - S * ulrow + 18) for a view whose top-left hex is at an even column. Leaves the view
// as it found it. False with a reason when the picture cannot be made.
bool draw_map_image(Game& g, int zoom, int positions, MapImage& out, std::string& error);

// Loads the map, its symbol set and a saved game as the start-up does, without its questions: the
// game XX.OPS for two letters, else the one the hand-over file names. Throws runtime_error, or
// ProgramExit when a loading message waits for a key.
void load_game_for_image(Game& g, const std::string& game_letters);
// The units where the recorded turn leaves them, into history_array (for positions 2).
void end_of_turn_positions(Game& g);

// ZANO --map-image FILE.png [--game XX] [--zoom 1|2|3] [--replay], in the game directory; the
// arguments after the program's own. Writes the picture and returns 0, or says why on stderr and
// returns 1.
int run_map_image(const std::vector<std::string>& args);

}  // namespace zano
