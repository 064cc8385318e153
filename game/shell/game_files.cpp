// Loading a new or saved game into the tables, the unit counts per hex, and free save names.
#include "game/shell/game_files.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "game/core/messages.h"
#include "game/shell/saved_game_copy.h"
#include "platform/files.h"

namespace zano {

namespace {

bool taken(const plat::files::Dir& dir, const std::string& name) {
  if (dir.exists(name)) return true;
  // A directory of that name is in the way just as much as a file.
  std::error_code ec;
  return std::filesystem::exists(dir.path_of(name), ec) || dir.find(name).has_value();
}

}  // namespace

formats::SavedGame saved_game_from(const Game& g) {
  formats::SavedGame sg = tables_to_save(g);
  sg.map_file_name.fill(0);
  for (size_t i = 0; i < g.map_file_name.size() && i < sg.map_file_name.size(); ++i)
    sg.map_file_name[i] = static_cast<uint8_t>(g.map_file_name[i]);
  return sg;
}

void take_saved_game(Game& g, formats::SavedGame&& sg) {
  // The title and the map's name come with the hand-over, read before the tables.
  const auto title = g.saved.game_name;
  g.saved = std::move(sg);
  g.saved.game_name = title;
  auto& h = g.saved.history;
  if (h.empty() || h.back() != formats::kSectionEnd) h.push_back(formats::kSectionEnd);
}

bool game_dir_file(const Game& g, const std::string& name) {
  if (name.empty() || !plat::files::is_plain_name(name)) return false;
  if (name.find_first_of("/\\:") != std::string::npos || name.find("..") != std::string::npos) return false;
  const auto real = g.game_dir.find(name);
  if (!real) return false;
  std::error_code ec;
  return std::filesystem::is_regular_file(g.game_dir.path_of(*real), ec);
}

std::string first_free_save_name(const plat::files::Dir& dir) {
  for (char a = 'A'; a <= 'Z'; ++a)
    for (char b = 'A'; b <= 'Z'; ++b) {
      std::string name{a, b};
      name += ".OPS";
      if (!taken(dir, name)) return name;
    }
  return "";
}

void load_game(Game& g) {
  const auto handover = g.game_dir.read_all("QZRTL.TMP");
  if (!handover) fatal_message(g, "FATAL ERROR: Can not open file 'QZRTL.TMP'.  Hit any key to exit.");
  const bool new_game = !handover->empty() && (*handover)[0] == 1;
  g.new_game = new_game;

  if (new_game) {
    take_saved_game(g, formats::new_game());
    // Stays empty when all 676 names are in use; the save then says so instead of replacing ZZ.OPS.
    g.save_file_name = first_free_save_name(g.game_dir);
    g.save_file_is_ours = false;
  } else {
    const auto bytes = g.game_dir.read_all(g.save_file_name);
    if (!bytes) fatal_message(g, "FILE ERROR #21! File: " + g.save_file_name + " NOT FOUND.  HIT ANY TO EXIT...");
    CollectedDiagnostics diags;
    auto sg = formats::read_saved_game(*bytes, diags.sink());
    diags.show(g);
    if (!sg) fatal_message(g, "FILE ERROR #21! File: " + g.save_file_name + " CAN NOT BE READ.  HIT ANY TO EXIT...");
    take_saved_game(g, std::move(*sg));
  }
  rebuild_unit_in_hex(g);
  g.game_loaded = true;
}

}  // namespace zano
