// ZANO --replay-gif of the sample game's turn at each zoom level, from loading to the written file, as
// the command runs it (wall time, median of repeated runs), with the file's size.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "bench/map_drawing/game_dir.h"
#include "formats/map_file.h"
#include "formats/saved_game.h"
#include "game/features/command_line.h"
#include "platform/files.h"
#include "tools/sample/sample.h"

int main() {
  const auto dir = std::filesystem::temp_directory_path() / "qet_replay_gif_bench";
  std::filesystem::create_directories(dir);
  mapbench::write_sample_dir(dir.string(), false, false);
  plat::files::change_dir(dir.string());
  // The game make_sample_game writes: the sample map with its recorded turn.
  const auto map = sample::make_map({108, 68, 1234u, false, "THE RIVER CAMPAIGN"});
  plat::files::write_atomic("AA.MAP", formats::write_map(map));
  auto game = sample::make_game(map, "AA.MAP", "RIVER CAMPAIGN", 160, 7u);
  sample::record_sample_turn(game, map.maxx, map.maxy);
  plat::files::write_atomic("AA.OPS", formats::write_saved_game(game, false));
  for (const char* zoom : {"1", "2", "3"}) {
    int status = 0;
    const double ms = mapbench::median_ms(11, [] {}, [&] {
      status = zano::run_replay_gif({"--replay-gif", "turn.gif", "--game", "AA", "--zoom", zoom});
    });
    const auto bytes = std::filesystem::file_size(dir / "turn.gif");
    std::printf("--replay-gif of the sample turn at zoom %s: %.1f ms, %ju bytes (status %d; target under 2 s, at most 2 MB: %s)\n",
                zoom, ms, static_cast<uintmax_t>(bytes), status, ms < 2000 && bytes <= 2'000'000 ? "met" : "NOT MET");
  }
  return 0;
}
