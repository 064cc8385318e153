// Times loading and saving a game of 10,000 units, 2,000 classes, 20 pools and a 60,000-byte history:
// the bytes built or read by the saved-game writer/reader plus the copy out of or into the game's tables,
// and the same with the disk: a whole save through the temporary file, fsync and rename, and a whole load
// from the file. The files go to a fresh directory under the one given as argument (default: the system's
// temporary directory), which is removed afterwards.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "formats/history.h"
#include "formats/saved_game.h"
#include "game/shell/game_files.h"
#include "game/shell/saved_game_copy.h"
#include "platform/files.h"
#include "platform/headless/headless_platform.h"

namespace {

void fill(zano::Game& g) {
  auto sg = formats::new_game();
  g.map.maxx = 200;
  g.map.maxy = 150;
  g.saved.classval = sg.classval;
  g.saved.unitval = sg.unitval;
  g.saved.classes.clear();
  for (int i = 0; i < 2000; ++i) {
    formats::unit_class c;
    c.sym = static_cast<uint8_t>(i % 200);
    c.name = {'C', 'L', 'A', 'S', 'S', static_cast<uint8_t>('0' + i % 10)};
    c.value = {static_cast<int16_t>(i), 2, 3, 4, 5, 6};
    c.player = static_cast<uint8_t>(i % 20);
    g.saved.classes.push_back(c);
  }
  g.saved.classes.push_back(formats::unit_class{});
  g.saved.unit_info.clear();
  for (int i = 0; i < 10000; ++i) {
    formats::units u;
    u.unitnum = static_cast<int16_t>(i);
    u.class_ = static_cast<int16_t>(i % 2000);
    u.values = {1, 2, 3, 4, 5, 6};
    u.loc = static_cast<uint16_t>((i * 7) % 30000);
    u.startloc = u.loc;
    g.saved.unit_info.push_back(u);
  }
  g.saved.unit_info.push_back(formats::units{});
  g.saved.pools.clear();
  for (int i = 0; i < 20; ++i) {
    formats::pool p;
    p.name = {'P', 'O', 'O', 'L', static_cast<uint8_t>('A' + i)};
    p.qty_in_pool = 100;
    g.saved.pools.push_back(p);
  }
  g.saved.pools.push_back(formats::pool{});
  g.saved.units_in_pool.assign(21 * 2000, 1);
  g.saved.units_in_pool.push_back(253);
  g.saved.history.clear();
  for (int i = 0; i < 59999; ++i) g.saved.history.push_back(static_cast<uint8_t>(20 + i % 200));
  g.saved.history.push_back(254);
  g.saved.stack = {formats::stk{}};
  g.saved.game_name = {'B', 'E', 'N', 'C', 'H'};
  g.map_file_name = "AB.MAP";
}

double ms_since(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

void report(const char* what, std::vector<double> t) {
  std::sort(t.begin(), t.end());
  std::printf("%-11s median %7.3f ms   max %7.3f ms   (%zu runs)\n", what, t[t.size() / 2], t.back(), t.size());
}

bool same_game(const zano::Game& a, const zano::Game& b) {
  return a.saved.unit_info.size() == b.saved.unit_info.size() && a.saved.history == b.saved.history && a.saved.classes.size() == b.saved.classes.size();
}

// A whole load: the file read from disk, then as in memory.
bool load_into(zano::Game& loaded, const std::vector<uint8_t>& bytes) {
  auto sg = formats::read_saved_game(bytes, [](const formats::Diagnostic&) {});
  if (!sg) return false;
  zano::take_saved_game(loaded, std::move(*sg));
  zano::rebuild_unit_in_hex(loaded);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  plat::HeadlessPlatform p(plat::HeadlessConfig{});
  zano::Game g(p);
  fill(g);
  const int runs = 50;
  std::vector<uint8_t> bytes;
  std::vector<double> save_ms, load_ms, disk_save_ms, disk_load_ms;
  for (int r = 0; r < runs; ++r) {
    auto t0 = std::chrono::steady_clock::now();
    bytes = formats::write_saved_game(zano::saved_game_from(g), false);
    save_ms.push_back(ms_since(t0));
  }
  for (int r = 0; r < runs; ++r) {
    zano::Game loaded(p);
    loaded.map.maxx = g.map.maxx;
    loaded.map.maxy = g.map.maxy;
    auto t0 = std::chrono::steady_clock::now();
    const bool ok = load_into(loaded, bytes);
    load_ms.push_back(ms_since(t0));
    if (!ok || !same_game(loaded, g)) {
      std::fprintf(stderr, "the game read back differs\n");
      return 1;
    }
  }

  // The game directory is the current one, as for the program.
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path base = argc > 1 ? fs::path(argv[1]) : fs::temp_directory_path(ec);
  std::string tmpl = (base / "bench_game_files_XXXXXX").string();
  if (!::mkdtemp(tmpl.data())) {
    std::fprintf(stderr, "no directory for the files under %s\n", base.string().c_str());
    return 1;
  }
  const fs::path dir(tmpl);
  const fs::path old = fs::current_path();
  fs::current_path(dir);
  int status = 0;
  for (int r = 0; r < runs && status == 0; ++r) {
    auto t0 = std::chrono::steady_clock::now();
    const auto out = formats::write_saved_game(zano::saved_game_from(g), false);
    const bool ok = plat::files::write_atomic("AB.OPS", out);
    disk_save_ms.push_back(ms_since(t0));
    if (!ok) {
      std::fprintf(stderr, "the saved game could not be written\n");
      status = 1;
    }
  }
  for (int r = 0; r < runs && status == 0; ++r) {
    zano::Game loaded(p);
    loaded.map.maxx = g.map.maxx;
    loaded.map.maxy = g.map.maxy;
    auto t0 = std::chrono::steady_clock::now();
    const auto in = plat::files::read_all("AB.OPS");
    const bool ok = in && load_into(loaded, *in);
    disk_load_ms.push_back(ms_since(t0));
    if (!ok || !same_game(loaded, g)) {
      std::fprintf(stderr, "the game read back from disk differs\n");
      status = 1;
    }
  }
  fs::current_path(old);
  fs::remove_all(dir, ec);
  if (status != 0) return status;

  std::printf("saved game of %zu bytes: 10000 units, 2000 classes, 20 pools, %zu-byte history\n", bytes.size(),
              g.saved.history.size());
  report("save", save_ms);
  report("load", load_ms);
  std::printf("with the disk, in %s:\n", base.string().c_str());
  report("disk save", disk_save_ms);
  report("disk load", disk_load_ms);

  // Recording a turn: 3-byte removal events appended until the history holds 65,535 bytes.
  std::vector<double> record_ms;
  for (int r = 0; r < 5; ++r) {
    formats::History h{formats::kHistEnd};
    auto t0 = std::chrono::steady_clock::now();
    int n = 0;
    while (formats::write_unit_removed(h, n % 1000)) ++n;
    record_ms.push_back(ms_since(t0));
  }
  std::printf("a 65,535-byte history recorded by 21,845 appends:\n");
  report("record", record_ms);
  return 0;
}
