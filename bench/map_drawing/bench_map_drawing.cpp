// Timings of the map view on the large sample map (200 x 190 hexes, units in many hexes): a full redraw
// at each zoom level with everything drawn, one scroll step at zoom 1, and loading the map with a full
// symbol set (200 terrain, 251 unit symbols). The loading screens' waits run on the headless clock, so
// they take no real time. Prints the median of repeated runs.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <cstdlib>
#include <cstring>
#include <string>
#include <functional>
#include <random>
#include <vector>

#include "bench/map_drawing/game_dir.h"
#include "game/shell/startup.h"
#include "game/shell/command_loop.h"
#include "game/shell/game_files.h"
#include "game/core/geometry.h"
#include "game/map_view/map_drawing.h"
#include "game/map_view/map_index.h"
#include "game/shell/map_loading.h"
#include "game/shell/symbol_loading.h"
#include "platform/files.h"
#include "platform/headless/headless_platform.h"

namespace {

// The practical limit of this drawing: the view filled and every visible hex's precomputed cell bitmap
// copied in, row by row, into a frame of the screen's size.
double cell_copy_ms(const zano::Game& g, int runs) {
  std::vector<uint8_t> frame(640 * 480);
  const zano::ViewGeometry v = zano::view_geometry(g);
  std::vector<int> visible;
  for (int h = 0; h < v.grid.count(); ++h)
    if (v.in_view(h) && v.cell_drawable(v.x(h), v.y(h))) visible.push_back(h);
  std::vector<double> t;
  for (int i = 0; i < runs; ++i) {
    const auto a = std::chrono::steady_clock::now();
    std::memset(frame.data() + 18 * 640, 8, 400 * 640);
    for (int h : visible) {
      const auto& bm = g.syms.terrain_window[g.map.hex[h].ter].zoom1;
      if (bm.empty()) continue;
      uint8_t* dst = frame.data() + v.y(h) * 640 + v.x(h);
      const uint8_t* src = bm.px.data();
      // Rows of a width known to the compiler are plain moves, as a renderer of fixed cells would have.
      if (bm.w == 6)
        for (int r = 0; r < bm.h; ++r) std::memcpy(dst + r * 640, src + r * 6, 6);
      else
        for (int r = 0; r < bm.h; ++r) std::memcpy(dst + r * 640, src + r * bm.w, static_cast<size_t>(bm.w));
    }
    const auto b = std::chrono::steady_clock::now();
    t.push_back(std::chrono::duration<double, std::milli>(b - a).count());
  }
  std::sort(t.begin(), t.end());
  std::printf("  (%zu visible hexes, frame byte %d)\n", visible.size(), frame[640 * 100 + 100]);
  return t[t.size() / 2];
}

// The large map made dense in its zoom 1 view: 180 placenames and all 6000 units on hexes of the view.
void make_dense(zano::Game& g) {
  std::mt19937 rnd(3);
  const zano::ViewGeometry v = zano::view_geometry(g);
  std::vector<int> visible;
  for (int h = 0; h < v.grid.count(); ++h)
    if (v.in_view(h)) visible.push_back(h);
  int names = 0;
  for (const auto& c : g.map.cities)
    if (c.loc != zano::kEndLoc && v.in_view(c.loc)) ++names;
  static const char* const kNames[] = {"KASTELBURGEN", "ASH", "Ashford", "NEUSTADT", "ULM", "BERGEN OP"};
  std::vector<formats::city_struct> extra;
  for (int i = 0; names < 180 && i < 100000; ++i) {
    const int h = visible[rnd() % visible.size()];
    if (g.map.hex[h].other & zano::kHasPlacename) continue;
    formats::city_struct c;
    c.loc = static_cast<uint16_t>(h);
    const char* n = kNames[rnd() % 6];
    std::memcpy(c.name.data(), n, std::min<size_t>(12, std::strlen(n)));
    extra.push_back(c);
    g.map.hex[h].other |= zano::kHasPlacename;
    ++names;
  }
  g.map.cities.insert(g.map.cities.end() - 1, extra.begin(), extra.end());
  for (auto& u : g.saved.unit_info)
    if (u.loc != zano::kEndLoc) u.loc = static_cast<uint16_t>(visible[rnd() % visible.size()]);
  zano::rebuild_unit_in_hex(g);
  zano::build_map_index(g);
}

// FNV-1a of the screen's pixels, printed beside each timing so a faster drawing can be shown to leave
// the same picture.
unsigned long long screen_sum(plat::HeadlessPlatform& p) {
  uint64_t h = 14695981039346656037u;
  const uint8_t* px = p.screen().pixels();
  for (int i = 0; i < plat::kScreenW * plat::kScreenH; ++i) h = (h ^ px[i]) * 1099511628211u;
  return h;
}

// The same over every line logged so far.
unsigned long long log_sum(plat::HeadlessPlatform& p) {
  uint64_t h = 14695981039346656037u;
  for (const std::string& l : p.log())
    for (char c : l + "\n") h = (h ^ static_cast<uint8_t>(c)) * 1099511628211u;
  return h;
}

}  // namespace

// With the arguments "profile N [dense|tiny|scroll|plain|plain-scroll|plain-zoom2]": only the dense full
// draw with 6-pixel cells, with 2-pixel cells, a dense scroll step right, or a full draw or scroll step of
// the plain view (or its full draw at zoom 2), N times each, for a profiler; a scroll step follows a full draw of the view, as when timed.
int main(int argc, char** argv) {
  const int profile_runs = argc >= 3 && std::string(argv[1]) == "profile" ? std::atoi(argv[2]) : 0;
  const std::string profile_case = argc >= 4 ? argv[3] : "";
  const auto dir = std::filesystem::temp_directory_path() / "qet_map_bench";
  std::filesystem::create_directories(dir);
  // A profile run reuses the sample files of an earlier run, so a profiler sees the drawing only.
  if (profile_runs == 0 || !std::filesystem::exists(dir / "BG.OPS")) mapbench::write_sample_dir(dir.string(), true, true);
  plat::files::change_dir(dir.string());

  const double load = mapbench::median_ms(
      profile_runs > 0 ? 1 : 15, [] {},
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
  if (profile_runs > 0) {
    if (profile_case == "plain" || profile_case == "plain-scroll" || profile_case == "plain-zoom2") {
      if (profile_case == "plain-zoom2") g.view.current_zoom = 2;
      for (int i = 0; i < profile_runs; ++i) {
        g.view.ulhex = 0;
        zano::draw_map(g, 1, 1);
        if (profile_case == "plain-scroll") zano::scroll_map_right(g, 1);
      }
      std::printf("%d %s  [%016llx]\n", profile_runs, profile_case.c_str(), screen_sum(p));
      return 0;
    }
    make_dense(g);
    if (profile_case == "scroll") {
      for (int i = 0; i < profile_runs; ++i) {
        g.view.ulhex = 0;
        zano::draw_map(g, 1, 1);  // as the timed step follows one
        zano::scroll_map_right(g, 1);
      }
      std::printf("%d dense scroll steps  [%016llx]\n", profile_runs, screen_sum(p));
      return 0;
    }
    if (profile_case != "tiny") {
      for (int i = 0; i < profile_runs; ++i) zano::draw_map(g, 1, 1);
      std::printf("%d dense draws  [%016llx]\n", profile_runs, screen_sum(p));
    }
    if (profile_case != "dense") {
      g.syms.zoom1 = 1;
      for (int i = 0; i < profile_runs; ++i) zano::draw_map(g, 1, 1);
      std::printf("%d draws with 2-pixel cells  [%016llx]\n", profile_runs, screen_sum(p));
    }
    return 0;
  }
  for (int z = 1; z <= 3; ++z) {
    g.view.current_zoom = static_cast<uint8_t>(z);
    g.view.ulhex = 0;
    const double ms = mapbench::median_ms(31, [] {}, [&g] { zano::draw_map(g, 1, 1); });
    std::printf("full draw_map at zoom %d: %.3f ms  [%016llx]\n", z, ms, screen_sum(p));
  }
  g.view.current_zoom = 1;
  // A scroll step is timed after a full redraw of the view at its start, untimed or timed beside it.
  const auto redraw_from_start = [&g] {
    g.view.ulhex = 0;
    zano::draw_map(g, 1, 1);
  };
  const auto scroll_step = [&g] { zano::scroll_map_right(g, 1); };
  const double scroll = mapbench::median_ms(31, redraw_from_start, scroll_step);
  std::printf("one scroll step right at zoom 1: %.3f ms  [%016llx]\n", scroll, screen_sum(p));
  std::printf("log so far  [%016llx]\n", log_sum(p));
  const double plain_ratio = mapbench::median_ratio(31, redraw_from_start, scroll_step);
  std::printf("  a scroll step over the full redraw just before it: %.2f (target 0.5)\n", plain_ratio);

  // The dense case, measured beside the precomputed-cell copy of the same view.
  g.view.ulhex = 0;
  g.view.current_zoom = 1;
  make_dense(g);
  const double copy = cell_copy_ms(g, 101);
  const double dense = mapbench::median_ms(31, [] {}, [&g] { zano::draw_map(g, 1, 1); });
  const unsigned long long dense_sum = screen_sum(p);
  const double dense_scroll = mapbench::median_ms(31, redraw_from_start, scroll_step);
  const unsigned long long dense_scroll_sum = screen_sum(p), dense_log_sum = log_sum(p);
  const double dense_ratio = mapbench::median_ratio(31, redraw_from_start, scroll_step);
  std::printf("dense view (180 placenames, 6000 units), zoom 1, 6-pixel cells:\n");
  std::printf("  precomputed-cell copy: %.3f ms\n  full draw_map: %.3f ms (%.1f x the copy; target 20 x)  [%016llx]\n", copy, dense,
              dense / copy, dense_sum);
  std::printf("  one scroll step right: %.3f ms (%.2f of a full redraw; target 0.5)  [%016llx]\n", dense_scroll,
              dense_scroll / dense, dense_scroll_sum);
  std::printf("  a scroll step over the full redraw just before it: %.2f (target 0.5)\n", dense_ratio);
  std::printf("  log so far  [%016llx]\n", dense_log_sum);
  g.view.ulhex = 0;
  g.syms.zoom1 = 1;  // 2-pixel cells: the whole map in view
  const double tiny = mapbench::median_ms(31, [] {}, [&g] { zano::draw_map(g, 1, 1); });
  std::printf("  full draw_map with 2-pixel cells: %.3f ms (target 2 ms)  [%016llx]\n", tiny, screen_sum(p));

  // The dense view again, headless with its log written to a file as a scripted run writes it.
  {
    plat::HeadlessConfig cfg;
    cfg.log_path = (dir / "bench.log").string();
    plat::HeadlessPlatform lp(cfg);
    zano::Game lg(lp);
    lg.ui.sound_on = 0;
    zano::program_palette(lg);
    mapbench::open_game(lg, "BG.MAP", "BG.OPS");
    lg.opt.zoom1_fast_draw = 0;
    lg.view.ulhex = 0;
    lg.view.current_zoom = 1;
    make_dense(lg);
    const double logged = mapbench::median_ms(31, [] {}, [&lg] { zano::draw_map(lg, 1, 1); });
    std::printf("  full draw_map with the log written to a file: %.3f ms (%.1f x the copy)  [%016llx]\n", logged,
                logged / copy, screen_sum(lp));
  }
  return 0;
}
