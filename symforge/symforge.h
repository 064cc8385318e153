#pragma once
// symforge, the symbol set editor: picks or makes a symbol set, edits its terrain and unit symbols pixel
// by pixel at the three zoom levels, and runs the set-wide adjustment tools.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "formats/symbol_set.h"
#include "platform/platform.h"
#include "toolkit/panel.h"
#include "toolkit/palette.h"
#include "toolkit/set_page.h"
#include "toolkit/shell.h"

namespace symforge {

// Keys as the screens compare them: the suite's key type.
using tk::Key;
using tk::kDown;
using tk::kExtended;
using tk::kF1;
using tk::kF2;
using tk::kLeft;
using tk::kLeftClick;
using tk::kRight;
using tk::kRightClick;
using tk::kUp;

// The terrain limit is the game's table size; units stay at 251.
constexpr int kTerrainLimit = 200;
constexpr int kUnitLimit = 251;

// The colour slots (white, yellow, ...) are bound again by each palette switch.
struct Symforge : tk::Shell {
  explicit Symforge(plat::Platform& p) : tk::Shell(p) {}

  // The current set.
  std::string file_name;     // the header file's name as found in the directory (AB.SET)
  formats::SetHeader header;  // zoom1-zoom3 and game_name
  int last_terrain_number = -1, last_unitsym_number = -1;

  // The current symbol: number, name, sizes and bitmaps of the three levels.
  int terrain_number = 0;
  formats::SymbolRecord cur;
  char type = 'T';  // 'T' terrain, 'U' units

  int draw_colour = 0;  // the drawing screen's draw colour
};

// Unwinds to the set list ("restarting the editor"); caught by symforge_main.
struct Restart {};

// The program: the set list, then the editor, until DONE starts hublan.
void symforge_main(plat::Platform& p, const std::vector<std::string>& args);

// ---- shared screen parts (screens.cpp) ----
void use_menu_palette(Symforge& s);
void use_game_palette(Symforge& s);
// The whole screen cleared, the white title bar with its two black lines, the instruction in blue.
void title_bar(Symforge& s, const std::string& text, int x = -1);
// A message box that waits for a key or a click.
void message(Symforge& s, const std::string& text);
formats::DiagnosticSink diagnostics(Symforge& s);
// The small question boxes: 1 save, 3 auto mode, 4 verify deletion, 5 use a defined set; returns the
// item picked (1-based).
int get_small_box_pick(Symforge& s, int kind);
// A progress box (6 copying files, 7 copying terrain, 8 copying unit syms) that stays until it goes out of
// scope, when the screen under it comes back.
class ProgressBox {
 public:
  ProgressBox(Symforge& s, int kind);
 private:
  tk::ShownPanel box_;
};
// Text entry: printable characters except ':' and '{', at most max; Backspace removes the last. Ends on
// Enter, Esc or a key that makes no character, and returns that key.
int edit_name(Symforge& s, std::string& text, int max, int x, int y, int text_colour, int field_colour);
// The random-hexagon backdrop.
void backdrop(Symforge& s);

// ---- the set list and new sets (set_list.cpp) ----
// The set page of the two-letter sets (XX.SET) of the game directory: mode 1 to choose the set to edit (or
// ADD NEW SET), mode 2 the set to copy from.
tk::set_pick::SetChoice get_game_file_to_edit(Symforge& s, int mode);
// The new-set pages; false when the editor restarts. On true the new set exists on disk and is current.
bool make_new_set(Symforge& s);
// The header of an existing set read and checked; false (message shown) when it cannot be used.
bool open_existing_set(Symforge& s, const std::string& file);

// ---- the symbol list and new symbols (symbol_list.cpp) ----
std::string symbol_file(const Symforge& s);  // the current type's file (AB.TER or AB.SYM)
std::array<int, 3> terrain_sides(const Symforge& s);
// >= 0 existing or copied symbol loaded, -1 new blank symbol, -2 cancel, -10 colour copy tool.
int get_terrain_to_edit(Symforge& s, char type);
void get_unit_sizes(Symforge& s);

// ---- the drawing screen (drawing.cpp) ----
// Runs the drawing screen for level (1-3) of the current symbol until DONE.
void fill_in_all_square_colors(Symforge& s, int level);

// ---- the adjustment tools (set_tools.cpp, colour_copy.cpp) ----
void set_adjustment_menu(Symforge& s);
void colour_copy_tool(Symforge& s);

}  // namespace symforge
