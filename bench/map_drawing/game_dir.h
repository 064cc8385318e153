#pragma once
// A game directory from the sample generator, opened into a Game the way start-up opens it.
#include <functional>
#include <string>

#include "game/core/game.h"

namespace mapbench {

// Writes the sample set and maps into dir; full = 200 terrain and 251 unit symbols.
void write_sample_dir(const std::string& dir, bool large, bool full_set);
// Loads set, map and game (save_name) from the current directory into g.
void open_game(zano::Game& g, const std::string& map_name, const std::string& save_name);
// The median of runs timings of body in milliseconds; before runs untimed ahead of each.
double median_ms(int runs, const std::function<void()>& before, const std::function<void()>& body);
// first then second, runs times, both timed: the median of second's time over first's in each run, so
// that a change of the machine's load between two separate measurements does not skew the ratio.
double median_ratio(int runs, const std::function<void()>& first, const std::function<void()>& second);

}  // namespace mapbench
