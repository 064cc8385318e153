// make_sample_game [--large] DIR: writes a sample game directory (symbol set AA, map AA.MAP and a game
// AA.OPS ready to open); --large adds the benchmark's map BG.MAP and game BG.OPS.
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <string>
#include <vector>

#include "formats/saved_game.h"
#include "platform/files.h"
#include "tools/sample/sample.h"

namespace {

bool write(const std::string& dir, const std::string& name, const std::vector<uint8_t>& bytes) {
  const std::string path = dir + "/" + name;
  if (!plat::files::write_atomic(path, bytes)) {
    std::fprintf(stderr, "make_sample_game: cannot write %s\n", path.c_str());
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  bool large = false;
  std::string dir;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--large") large = true;
    else if (dir.empty() && !a.empty() && a[0] != '-') dir = a;
    else {
      dir.clear();
      break;
    }
  }
  if (dir.empty()) {
    std::fprintf(stderr, "usage: make_sample_game [--large] DIR\n");
    return 2;
  }
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);  // a directory that is not there yet is made
  if (ec) {
    std::fprintf(stderr, "make_sample_game: cannot make the directory %s: %s\n", dir.c_str(), ec.message().c_str());
    return 1;
  }
  bool ok = write(dir, "AA.SET", sample::set_header_bytes()) && write(dir, "AA.TER", sample::terrain_file_bytes()) &&
            write(dir, "AA.SYM", sample::unit_file_bytes());
  // The map fills the view at zoom 1 (cells of 6 pixels: 106 columns, 66 rows).
  const auto map = sample::make_map({108, 68, 1234u, false, "THE RIVER CAMPAIGN"});
  ok = ok && write(dir, "AA.MAP", formats::write_map(map));
  auto game = sample::make_game(map, "AA.MAP", "RIVER CAMPAIGN", 160, 7u);
  // A turn already played, so a new player is offered SHOW STORED MOVES? at once.
  sample::record_sample_turn(game, map.maxx, map.maxy);
  ok = ok && write(dir, "AA.OPS", formats::write_saved_game(game, false));
  // Opening the directory's game straight away, as the main menu would ask for it.
  ok = ok && write(dir, "QZRTL.TMP", formats::write_handover_existing("AA"));
  if (large) {
    const auto big = sample::make_map({200, 190, 98765u, true, "GRAND THEATRE"});
    ok = ok && write(dir, "BG.MAP", formats::write_map(big));
    ok = ok && write(dir, "BG.OPS", formats::write_saved_game(sample::make_game(big, "BG.MAP", "GRAND THEATRE", 6000, 99u), false));
  }
  return ok ? 0 : 1;
}
