#pragma once
// The sample game directory: a symbol set, a map (and, for the benchmark, a large map and saved game).
#include <cstdint>
#include <string>
#include <vector>

#include "formats/map_file.h"
#include "formats/saved_game.h"

namespace sample {

// The zoom factors of a new set: hexes of 6, 30 and 56 pixels.
constexpr uint8_t kZoom[3] = {3, 15, 28};

std::vector<uint8_t> set_header_bytes();
std::vector<uint8_t> terrain_file_bytes();
std::vector<uint8_t> unit_file_bytes();
int terrain_index(const char* name);
int unit_symbol_count();

struct MapPlan {
  int cols, rows;
  uint32_t seed;
  bool large;  // dense features everywhere, many places
  std::string title;
};
formats::MapData make_map(const MapPlan& plan);
// A game on the map with units in many hexes.
formats::SavedGame make_game(const formats::MapData& map, const std::string& map_file, const std::string& title,
                             int unit_count, uint32_t seed);

// A recorded turn on the game: the snapshot of its units, then moves of both sides, a batch of two
// combats identified and resolved with dice, a comment and results, each applied to the units as the
// program applies it, so that the turn's replay ends where the units stand.
void record_sample_turn(formats::SavedGame& g, int cols, int rows);

}  // namespace sample
