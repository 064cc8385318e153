// Opening a saved game file: checked as ZANO will read it, copied in when it is outside the game
// directory (never over a file), then handed over to ZANO.
#include "launcher/saved_game_opening.h"

#include <cstdio>
#include <filesystem>
#include <optional>

#include "formats/saved_game.h"
#include "launcher/welcome_screen.h"
#include "platform/files.h"

namespace launcher {

namespace fs = std::filesystem;

namespace {

char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
bool letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

[[noreturn]] void to_main_menu(plat::Platform& p, const std::string& reason) { p.exec("hublan", {"--notice", reason}); }

// The two letters the hand-over can name this file by: only a file of the game directory named XX.OPS
// that is also the one ZANO finds under that name (not a twin in another case).
std::optional<std::string> letters_in_game_dir(const fs::path& file) {
  std::error_code ec;
  const fs::path dir = file.has_parent_path() ? file.parent_path() : fs::path(".");
  if (!fs::equivalent(dir, ".", ec)) return std::nullopt;
  const std::string name = file.filename().string();
  if (name.size() != 6 || !letter(name[0]) || !letter(name[1])) return std::nullopt;
  std::string upper_name;
  for (char c : name) upper_name += upper(c);
  if (upper_name.substr(2) != ".OPS") return std::nullopt;
  const auto found = plat::files::find(upper_name);
  if (!found || !fs::equivalent(*found, file, ec)) return std::nullopt;
  return upper_name.substr(0, 2);
}

std::string shown(const std::string& name) {
  std::string s;
  for (char c : name) s += (c >= 32 && c <= 126) ? c : '?';
  return s;
}

}  // namespace

std::string map_missing_notice(const std::string& map_name) {
  return "THE MAP " + shown(map_name) + " OF THIS GAME IS NOT IN THE GAME DIRECTORY.";
}

void open_saved_game(plat::Platform& p, const std::string& path) {
  std::error_code ec;
  const auto bytes = fs::is_regular_file(path, ec) ? plat::files::read_all(path) : std::nullopt;
  if (!bytes) {
    std::fprintf(stderr, "qet: cannot read the file %s\n", path.c_str());
    p.exit(1);
  }
  const auto game = formats::read_saved_game(*bytes, [](const formats::Diagnostic&) {});
  if (!game) to_main_menu(p, kNotASavedGame);
  std::string map;
  for (uint8_t c : game->map_file_name) {
    if (c == 0) break;
    map += static_cast<char>(c);
  }
  const auto map_found = formats::is_safe_game_file_name(map) ? plat::files::find(map) : std::nullopt;
  if (!map_found || !fs::is_regular_file(*map_found, ec)) to_main_menu(p, map_missing_notice(map));
  // Checked before anything is copied for a game that cannot be played.
  if (!p.can_start("ZANO")) to_main_menu(p, "THE PROGRAM ZANO CAN NOT BE STARTED: IT IS NOT INSTALLED OR CAN NOT BE RUN.");

  std::optional<std::string> letters = letters_in_game_dir(path);
  if (!letters) {
    std::string name;
    switch (plat::files::Dir().create_first_free(".OPS", *bytes, name)) {
      case plat::files::Create::created: letters = name.substr(0, 2); break;
      case plat::files::Create::failed: to_main_menu(p, "THE GAME CAN NOT BE COPIED INTO THE GAME DIRECTORY.");
      case plat::files::Create::exists: to_main_menu(p, "EVERY NAME AA.OPS ... ZZ.OPS IS TAKEN: THE GAME CAN NOT BE COPIED.");
    }
    std::printf("qet: %s.OPS is a copy of %s\n", letters->c_str(), path.c_str());
    std::fflush(stdout);
  }
  if (!plat::files::write_atomic("QZRTL.TMP", formats::write_handover_existing(*letters)))
    to_main_menu(p, "THE FILE 'QZRTL.TMP' CAN NOT BE WRITTEN.");
  p.exec("ZANO", {});
}

void launcher_main(plat::Platform& p, const std::vector<std::string>& args) {
  std::vector<std::string> files;
  for (const std::string& a : args)
    if (!a.empty() && a[0] != '-') files.push_back(a);
  if (files.empty()) {
    run_launcher(p);
    return;
  }
  if (files.size() > 1) {
    std::fprintf(stderr, "qet: one saved game at a time, not %zu files\n", files.size());
    p.exit(1);
  }
  open_saved_game(p, files[0]);
}

}  // namespace launcher
