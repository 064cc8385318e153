// ZANO --map-image of the 200 x 190 benchmark map at zoom 1 and 2, from loading to the written PNG, as
// the command runs it (wall time, median of repeated runs; the picture's drawing alone beside it).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/map_drawing/game_dir.h"
#include "game/reports/map_image.h"
#include "platform/files.h"
#include "platform/headless/headless_platform.h"

int main() {
  const auto dir = std::filesystem::temp_directory_path() / "qet_map_image_bench";
  std::filesystem::create_directories(dir);
  mapbench::write_sample_dir(dir.string(), true, true);
  plat::files::change_dir(dir.string());
  for (const char* zoom : {"1", "2"}) {
    int status = 0;
    const double whole = mapbench::median_ms(11, [] {}, [&] { status = zano::run_map_image({"--map-image", "big.png", "--game", "BG", "--zoom", zoom}); });
    std::printf("--map-image of BG (200 x 190) at zoom %s: %.1f ms (status %d, %ju bytes)\n", zoom, whole, status,
                static_cast<uintmax_t>(std::filesystem::file_size(dir / "big.png")));
  }
  plat::HeadlessPlatform p(plat::HeadlessConfig{});
  auto g = std::make_unique<zano::Game>(p);
  zano::load_game_for_image(*g, "BG");
  zano::MapImage img;
  std::string error;
  const double draw = mapbench::median_ms(11, [] {}, [&] { zano::draw_map_image(*g, 1, 1, img, error); });
  std::printf("  drawing alone at zoom 1 (%d x %d pixels): %.1f ms\n", img.w, img.h, draw);
  return 0;
}
