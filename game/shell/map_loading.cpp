// The map header and the whole map at start-up, the missing-link screen, and helpers of the symbol loaders.
#include "game/shell/map_loading.h"

#include <cstdio>
#include <string>

#include "game/core/messages.h"
#include "game/map_view/map_index.h"
#include "game/shell/symbol_loading.h"
#include "platform/files.h"
#include "toolkit/box.h"

namespace zano {

namespace {

std::string text_of(const uint8_t* p, size_t n) {
  std::string s;
  for (size_t i = 0; i < n && p[i] != 0; ++i) s.push_back(static_cast<char>(p[i]));
  return s;
}

}  // namespace

bool read_map_header(Game& g, const std::string& map_file) {
  if (!plat::files::is_plain_name(map_file)) return false;
  const auto bytes = g.game_dir.read_all(map_file);
  if (!bytes) return false;
  const auto head = formats::read_map_header(*bytes);
  if (!head) return false;
  g.map.map_name = head->map_name;
  g.terrain_file_name = text_of(head->link.data(), head->link.size());
  if (const auto names = linked_set_names(g)) g.symbol_file_name = names->unit;
  return true;
}

void load_map(Game& g) {
  if (!plat::files::is_plain_name(g.map_file_name)) sets_not_linked(g, 2);
  const auto bytes = g.game_dir.read_all(g.map_file_name);
  if (!bytes) sets_not_linked(g, 2);

  auto& s = g.scr();
  std::optional<formats::MapData> map;
  {
    tk::Box box(s, {187, 90, 453, 157}, {.fill = g.red, .frame = g.white, .thick = 3});
    s.text(207, 105, g.yellow, "LOADING IN FILE INFORMATION.");
    s.text(263, 135, g.yellow, "PLEASE WAIT...");
    map = formats::read_map(*bytes, g.syms.last_terrain_number, [&g](const formats::Diagnostic& d) { show_diagnostic(g, d); });
  }
  if (!map) {
    // The reader ends the program through a fatal diagnostic; this is only reached if it gave none.
    console_print(g, "\n\r  MAP FILE ERROR. The map file could not be read.  HIT ANY KEY TO EXIT...");
    wait_key(g);
    fatal_end(g);
  }

  g.map = std::move(*map);
  g.map.hex.resize(static_cast<size_t>(g.map.maxx) * g.map.maxy);
  if (g.map.sets_use_mapsheets) g.opt.use_mapsheets = 1;
  g.opt.draw_names_flag = g.map.draw_names_flag;
  g.view.ulhex = 0;

  build_map_index(g);
  s.clear(0);
}

void sets_not_linked(Game& g, int kind) {
  auto& s = g.scr();
  tk::Box box(s, {35, 108, 605, 305}, {.fill = g.white, .frame = g.red});
  box.rule(136);
  s.text(187, 121, g.red, "ERROR - SETS NOT PROPERLY LINKED!");
  s.text(55, 150, g.black,
         kind == 2 ? "The MAP FILE specified in this game set does not exist in your QET"
                   : "The SYMBOL SET specified in this map does not exist in your QET");
  s.text(55, 160, g.black, "directory.  There are several possible explanations:");
  static const char* const kFirst[] = {
      "1. If you just initially loaded an QET module from a diskette,",
      "   please try to reload the game from scratch using the internal",
      "   QET copying procudures.  Please see SECTION 19 in the QET",
      "   manual for additional details, along with any README file that",
      "   may be on the disk.  These routines are selected from the Main",
      "   Menu under the option: COPY/DELETE FILES."};
  static const char* const kSecond[] = {
      "2. If this is a set you created or has loaded successfully in the",
      "   past, the required file may be missing or damaged.  You should",
      "   first try to re-link the game files using the internal QET",
      "   copying procedures as described above.  If this doesn't work,"};
  for (int i = 0; i < 6; ++i) s.text(55, 180 + 10 * i, g.dk_gray, kFirst[i]);
  for (int i = 0; i < 4; ++i) s.text(55, 245 + 10 * i, g.dk_gray, kSecond[i]);
  s.text(55, 285, g.dk_gray, "3. If problems persist, please contact the makers of QET for help.");
  wait_key(g);
  start_hublan(g);
}

}  // namespace zano
