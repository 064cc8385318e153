// The hand-over from the main menu: which game to open, its title and its map.
#include <string>

#include "game/core/messages.h"
#include "game/shell/game_files.h"
#include "game/shell/map_loading.h"
#include "game/shell/saved_game_copy.h"
#include "platform/files.h"
#include "toolkit/box.h"

namespace zano {

namespace {

bool ascii_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// The name as it may be shown: bytes outside the printable range as '?'.
std::string printable(const std::string& s) {
  std::string out;
  for (char c : s) out.push_back(c >= 32 && c <= 126 ? c : '?');
  return out;
}

}  // namespace

void read_handover(Game& g) {
  g.map_file_name.clear();
  const auto bytes = g.game_dir.read_all("QZRTL.TMP");
  if (!bytes) fatal_message(g, "FATAL ERROR: Can not open file 'QZRTL.TMP'.  Hit any key to exit.");

  tk::Box box(g.scr(), {195, 90, 445, 145}, {.fill = 3, .frame = 10, .thick = 3});
  g.scr().text(215, 100, g.black, "ACCESSING FILE INFORMATION");
  g.scr().text(263, 125, g.black, "PLEASE WAIT...");

  CollectedDiagnostics diags;
  const auto h = formats::read_handover(*bytes, diags.sink());
  diags.show(g);
  if (!h) fatal_message(g, "FATAL FILE ERROR #2.06!  Hit any key to exit...");

  g.new_game = h->new_game;
  if (h->new_game) {
    g.saved.game_name = h->title;
    g.map_file_name = h->map_file_name.substr(0, h->map_file_name.find('\0'));
  } else {
    g.save_file_name = h->save_file_name;
    // Two letters name a game of this directory; anything else is never opened.
    const bool letters = g.save_file_name.size() == 6 && ascii_letter(g.save_file_name[0]) &&
                         ascii_letter(g.save_file_name[1]) && g.save_file_name.substr(2) == ".OPS";
    const auto game = letters ? g.game_dir.read_all(g.save_file_name) : std::nullopt;
    if (!game)
      fatal_message(g, "FILE ERROR #2.21! File: " + printable(g.save_file_name) + " NOT FOUND.  HIT ANY TO EXIT...");
    const auto header = formats::read_saved_game_header(*game, diags.sink());
    diags.show(g);
    if (!header)
      fatal_message(g, "FILE ERROR #2.21! File: " + g.save_file_name + " CAN NOT BE READ.  HIT ANY TO EXIT...");
    g.saved.game_name = header->game_name;
    g.map_file_name = stored_name(header->map_file_name);
  }

  // The map named by the game must be a file of the game directory: a path, "..", or a missing file
  // gets the missing-link screen and nothing outside is ever opened.
  if (!game_dir_file(g, g.map_file_name)) sets_not_linked(g, 2);
  if (!read_map_header(g, g.map_file_name)) sets_not_linked(g, 2);
}

}  // namespace zano
