#include "bench/map_drawing/game_dir.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <vector>

#include "game/shell/game_files.h"
#include "game/shell/map_loading.h"
#include "game/shell/symbol_loading.h"
#include "platform/files.h"
#include "tools/sample/sample.h"

namespace mapbench {

namespace {

// Repeats the records of a symbol file until it holds n of them.
std::vector<uint8_t> repeat_records(const std::vector<uint8_t>& file, size_t n) {
  // A record runs from one '{' to the next, or to the end of the file, and bytes before the first
  // are dropped. With 3 records and n of 5 the output holds records 0, 1, 2, 0, 1. The file must
  // hold at least one '{', as the modulo below divides by their number.
  std::vector<size_t> starts;
  for (size_t i = 0; i < file.size(); ++i)
    if (file[i] == '{') starts.push_back(i);
  std::vector<uint8_t> out;
  for (size_t k = 0; k < n; ++k) {
    const size_t r = k % starts.size();
    const size_t end = r + 1 < starts.size() ? starts[r + 1] : file.size();
    out.insert(out.end(), file.begin() + static_cast<long>(starts[r]), file.begin() + static_cast<long>(end));
  }
  return out;
}

void put(const std::string& path, const std::vector<uint8_t>& bytes) {
  if (!plat::files::write_atomic(path, bytes)) throw std::runtime_error("cannot write " + path);
}

}  // namespace

void write_sample_dir(const std::string& dir, bool large, bool full_set) {
  put(dir + "/AA.SET", sample::set_header_bytes());
  auto ter = sample::terrain_file_bytes();
  auto sym = sample::unit_file_bytes();
  if (full_set) {
    ter = repeat_records(ter, 200);
    sym = repeat_records(sym, 251);
  }
  put(dir + "/AA.TER", ter);
  put(dir + "/AA.SYM", sym);
  const auto map = sample::make_map({60, 40, 1234u, false, "THE RIVER CAMPAIGN"});
  put(dir + "/AA.MAP", formats::write_map(map));
  put(dir + "/AA.OPS", formats::write_saved_game(sample::make_game(map, "AA.MAP", "RIVER CAMPAIGN", 90, 7u), false));
  put(dir + "/QZRTL.TMP", formats::write_handover_existing("AA"));
  if (large) {
    const auto big = sample::make_map({200, 190, 98765u, true, "GRAND THEATRE"});
    put(dir + "/BG.MAP", formats::write_map(big));
    put(dir + "/BG.OPS", formats::write_saved_game(sample::make_game(big, "BG.MAP", "GRAND THEATRE", 6000, 99u), false));
  }
}

void open_game(zano::Game& g, const std::string& map_name, const std::string& save_name) {
  g.map_file_name = map_name;
  if (!zano::read_map_header(g, map_name)) throw std::runtime_error("cannot read " + map_name);
  zano::load_terrain_symbols(g);
  zano::load_unit_symbols(g);
  zano::load_map(g);
  // BG.OPS gives BG here, replacing the AA that write_sample_dir left in this file, before
  // load_game runs.
  put("QZRTL.TMP", formats::write_handover_existing(save_name.substr(0, 2)));
  g.save_file_name = save_name;
  zano::load_game(g);
  g.opt.draw_names_flag = 62;
}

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
  // Of 31 sorted runs this takes index 15; an even count gives the upper of the middle two. runs
  // must be at least 1.
  return t[t.size() / 2];
}

double median_ratio(int runs, const std::function<void()>& first, const std::function<void()>& second) {
  std::vector<double> r;
  for (int i = 0; i < runs; ++i) {
    const auto a = std::chrono::steady_clock::now();
    first();
    const auto b = std::chrono::steady_clock::now();
    second();
    const auto c = std::chrono::steady_clock::now();
    // Time b both ends first and starts second, so no other work falls between the two.
    r.push_back(std::chrono::duration<double>(c - b).count() / std::chrono::duration<double>(b - a).count());
  }
  std::sort(r.begin(), r.end());
  return r[r.size() / 2];
}

}  // namespace mapbench
