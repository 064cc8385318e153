// ZANO --replay-gif of the sample game's turn at each zoom level, from loading to the written file, as
// the command runs it (wall time, median of repeated runs), with the file's size; then a turn of
// 60,000 bytes of moves on the same map.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "bench/map_drawing/game_dir.h"
#include "formats/history.h"
#include "formats/map_file.h"
#include "formats/saved_game.h"
#include "game/reports/command_line.h"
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
  // A long turn: strategic moves of the sample's units a few hexes at a time, until the history is full.
  std::mt19937 rng(7);
  auto& h = game.history;
  formats::clear_replay(h, game.unit_info);
  const int live = static_cast<int>(game.unit_info.size()) - 1;
  int moves = 0;
  while (formats::history_end(h) < 60000) {
    const int u = static_cast<int>(rng() % static_cast<unsigned>(live));
    auto& unit = game.unit_info[static_cast<size_t>(u)];
    const int dest = std::clamp(unit.loc + static_cast<int>(rng() % 5) - 2 + 108 * (static_cast<int>(rng() % 3) - 1), 0, 108 * 68 - 1);
    const int16_t list[] = {static_cast<int16_t>(u), -1};
    if (!formats::write_strategic_move(h, list, unit.loc, dest)) break;
    unit.loc = static_cast<uint16_t>(dest);
    ++moves;
  }
  plat::files::write_atomic("ZZ.OPS", formats::write_saved_game(game, false));
  for (const char* delay : {"0", "5"}) {
    const auto t0 = std::chrono::steady_clock::now();
    const int status = zano::run_replay_gif({"--replay-gif", "long.gif", "--game", "ZZ", "--delay", delay});
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    std::printf("--replay-gif of %d moves (%zu history bytes), delay %s: %.0f ms, %ju bytes (status %d)\n", moves,
                formats::history_end(h), delay, ms, static_cast<uintmax_t>(std::filesystem::file_size(dir / "long.gif")), status);
  }
  std::filesystem::remove(dir / "long.gif");
  return 0;
}
