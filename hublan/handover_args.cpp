// Game directory listings, the checks of what is handed to ZANO, and the hand-over file itself.
#include <algorithm>
#include <filesystem>
#include <iostream>
#include <set>

#include "formats/map_file.h"
#include "formats/saved_game.h"
#include "hublan/hublan.h"
#include "platform/files.h"

namespace hublan {

namespace {

bool letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Changes only ASCII a to z and leaves length and other bytes alone; the result serves both as the
// key for duplicates and as the name handed over.
std::string upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

// A stored title: up to its first zero byte, only printable characters shown.
template <size_t N>
std::string title_text(const std::array<uint8_t, N>& a) {
  std::string s;
  for (uint8_t c : a) {
    if (c == 0) break;
    // Each unprintable byte becomes one space, so later characters keep their column; without a
    // zero byte all N bytes are taken.
    s.push_back(c >= 32 && c <= 126 ? static_cast<char>(c) : ' ');
  }
  return s;
}

// An ordinary file of the game directory under this name (any case).
bool regular_file(const std::string& name) {
  // A map name may come straight from the command line: "/A.MAP" passes six_char_name and is
  // refused here, before find looks for it.
  if (!plat::files::is_plain_name(name) || name.find_first_of("/\\") != std::string::npos ||
      name.find("..") != std::string::npos)
    return false;
  const auto real = plat::files::find(name);
  std::error_code ec;
  // With the error code a failed query gives false instead of throwing, so the entry is just left
  // out.
  return real && std::filesystem::is_regular_file(*real, ec);
}

// Names the hand-over can carry: six characters with the kind's extension.
bool six_char_name(const std::string& name, const std::string& ext) {
  // The length is tested first because substr(2) and the two index reads need it; "ab.map" passes,
  // a space or a dot in the first two places does not.
  return name.size() == 6 && upper(name.substr(2)) == ext && name[0] > 32 && name[0] < 127 &&
         name[1] > 32 && name[1] < 127 && name[0] != '.' && name[1] != '.';
}

const formats::DiagnosticSink kQuiet = [](const formats::Diagnostic&) {};

// A listing shows two titles, so it reads only a file's head: a huge file named like a game costs nothing.
constexpr size_t kListedHeadBytes = 4096;

std::optional<std::vector<uint8_t>> listed_head(const std::string& name) {
  return plat::files::Dir::current().read_head(name, kListedHeadBytes);
}

}  // namespace

std::vector<ListedFile> list_maps() {
  std::vector<ListedFile> out;
  std::set<std::string> seen;
  for (const auto& e : plat::files::list("*.MAP")) {
    if (!six_char_name(e.name, ".MAP") || !regular_file(e.name) || !seen.insert(upper(e.name)).second) continue;
    ListedFile f{upper(e.name), ""};
    if (const auto bytes = listed_head(e.name))
      if (const auto header = formats::read_map_header(*bytes)) f.title = title_text(header->map_name);
    out.push_back(std::move(f));
  }
  return out;
}

std::vector<ListedFile> list_saved_games() {
  std::vector<ListedFile> out;
  std::set<std::string> seen;
  // Other long names cannot be named by the two letters of the hand-over.
  for (const auto& e : plat::files::list("*.OPS")) {
    if (e.name.size() != 6 || !letter(e.name[0]) || !letter(e.name[1]) || upper(e.name.substr(2)) != ".OPS") continue;
    if (!regular_file(e.name) || !seen.insert(upper(e.name)).second) continue;
    ListedFile f{upper(e.name), ""};
    if (const auto bytes = listed_head(e.name))
      if (const auto header = formats::read_saved_game_header(*bytes, kQuiet)) f.title = title_text(header->game_name);
    out.push_back(std::move(f));
  }
  if (regular_file(kAutosaveName)) {
    ListedFile f{kAutosaveName, ""};
    if (const auto bytes = listed_head(kAutosaveName))
      if (const auto header = formats::read_saved_game_header(*bytes, kQuiet)) f.title = title_text(header->game_name);
    out.push_back(std::move(f));
  }
  return out;
}

std::optional<std::string> copy_autosave_to_free_name() {
  const auto real = plat::files::find(kAutosaveName);
  if (!real) return std::nullopt;
  const auto data = plat::files::read_all(*real);
  if (!data) return std::nullopt;
  // Taken exclusively: a name another program takes meanwhile is left to it, and the next one tried.
  std::string name;
  if (plat::files::Dir().create_first_free(".OPS", *data, name) != plat::files::Create::created) return std::nullopt;
  return name.substr(0, 2);
}

std::optional<std::string> check_new_game(const std::string& map, const std::string& title) {
  if (!six_char_name(map, ".MAP"))
    return "the map must be named by six characters ending in .MAP, such as AB.MAP: '" + map + "'";
  if (!regular_file(map)) return "no map file '" + map + "' in the game directory";
  // The same limit of 20 as the menu's title entry; an empty title passes.
  if (title.size() > 20) return "the title has more than 20 characters";
  for (char c : title)
    if (c < 32 || c > 126) return "the title holds a character that cannot be shown";
  return std::nullopt;
}

std::optional<std::string> check_open_game(const std::string& letters) {
  if (letters.size() != 2 || !letter(letters[0]) || !letter(letters[1]))
    return "a saved game is named by two letters, such as AB: '" + letters + "'";
  if (!regular_file(letters + ".OPS")) return "no saved game '" + upper(letters) + ".OPS' in the game directory";
  return std::nullopt;
}

// Checks nothing itself: the name must come from list_maps or have passed check_new_game.
bool write_new_game_handover(const std::string& map, const std::string& title) {
  return plat::files::write_atomic("QZRTL.TMP", formats::write_handover_new(upper(map), title));
}

bool write_open_game_handover(const std::string& letters) {
  return plat::files::write_atomic("QZRTL.TMP", formats::write_handover_existing(upper(letters)));
}

void hublan_main(plat::Platform& p, const std::vector<std::string>& args) {
  if (args.empty() || (args[0] == "--notice" && args.size() == 2)) {
    Hublan h(p);
    run_menu(h, args.empty() ? std::string() : args[1]);
    p.exit(0);
  }
  auto fail = [&p](const std::string& text) {
    std::cerr << "hublan: " << text << "\n";
    p.exit(2);
  };
  if (args[0] == "--new" && args.size() == 3) {
    if (const auto err = check_new_game(args[1], args[2])) fail(*err);
    if (!write_new_game_handover(args[1], args[2])) fail("could not write the hand-over file QZRTL.TMP");
    p.exec("ZANO", {});
  }
  if (args[0] == "--open" && args.size() == 2) {
    if (const auto err = check_open_game(args[1])) fail(*err);
    if (!write_open_game_handover(args[1])) fail("could not write the hand-over file QZRTL.TMP");
    p.exec("ZANO", {});
  }
  fail("usage: hublan [--new XX.MAP \"TITLE\" | --open XX | --notice TEXT]");
}

}  // namespace hublan
