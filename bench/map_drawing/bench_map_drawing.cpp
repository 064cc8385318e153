// Timings of the map view on the large sample map (200 x 190 hexes, units in many hexes): a full redraw
// at each zoom level with everything drawn, one scroll step at zoom 1, and loading the map with a full
// symbol set (200 terrain, 251 unit symbols). The loading screens' waits run on the headless clock, so
// they take no real time. Prints the median of repeated runs.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <vector>

#include "bench/map_drawing/game_dir.h"
#include "game/core/startup.h"
#include "game/core/command_loop.h"
#include "game/core/map_drawing.h"
#include "game/core/map_loading.h"
#include "game/core/symbol_loading.h"
#include "platform/files.h"
#include "platform/headless/headless_platform.h"

namespace {

double median_ms(int runs, const std::function<void()>& before, const std::function<void()>& body) {
  std::vector<double> t;
  for (int i = 0; i < runs; ++i) {
    before();
    const auto a = std::chrono::steady_clock::now();
    body();
    const auto b = std::chrono::steady_clock::now();
    t.push_back(std::chrono::duration<double, std::milli>(b - a).count());
  }
  std::sort(t.begin(), t.end());
  return t[t.size() / 2];
}

}  // namespace

int main() {
  const auto dir = std::filesystem::temp_directory_path() / "qet_map_bench";
  std::filesystem::create_directories(dir);
  mapbench::write_sample_dir(dir.string(), true, true);
  plat::files::change_dir(dir.string());

  const double load = median_ms(
      15, [] {},
      [] {
        plat::HeadlessPlatform p({});
        zano::Game g(p);
        g.ui.sound_on = 0;
        g.map_file_name = "BG.MAP";
        zano::read_map_header(g, "BG.MAP");
        zano::load_terrain_symbols(g);
        zano::load_unit_symbols(g);
        zano::load_map(g);
      });

  plat::HeadlessPlatform p({});
  zano::Game g(p);
  g.ui.sound_on = 0;
  zano::program_palette(g);
  mapbench::open_game(g, "BG.MAP", "BG.OPS");
  g.opt.zoom1_fast_draw = 0;
  std::printf("large map %dx%d, %d terrain and %d unit symbols, %zu units\n", g.map.maxx, g.map.maxy, g.syms.last_terrain_number,
              g.syms.last_unitsym_number, g.saved.unit_info.size() - 1);
  std::printf("load (header, terrain, units, map): %.2f ms\n", load);
  for (int z = 1; z <= 3; ++z) {
    g.view.current_zoom = static_cast<uint8_t>(z);
    g.view.ulhex = 0;
    const double ms = median_ms(31, [] {}, [&g] { zano::draw_map(g, 1, 1); });
    std::printf("full draw_map at zoom %d: %.3f ms\n", z, ms);
  }
  g.view.current_zoom = 1;
  const double scroll = median_ms(
      31,
      [&g] {
        g.view.ulhex = 0;
        zano::draw_map(g, 1, 1);
      },
      [&g] { zano::scroll_map_right(g, 1); });
  std::printf("one scroll step right at zoom 1: %.3f ms\n", scroll);
  return 0;
}
