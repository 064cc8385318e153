// Start-up, the editing-function menu and the editing loop: type menu, symbol list, the three level
// editors and the save question.
#include <string>

#include "formats/symbol_set_tools.h"
#include "symforge/symforge.h"
#include "toolkit/box.h"
#include "toolkit/menu.h"
#include "toolkit/mouse.h"

namespace symforge {

namespace {

// Passes control to the program hublan with an empty argument list and does not come back, so
// editing_loop and run_editor need no return after calling it.
[[noreturn]] void leave(Symforge& s) { s.ui.p.exec("hublan", {}); }

// Returns 1 for the standard editor and 2 for the adjustment tools, the order in which the two
// blue lines are drawn.
int editing_function_menu(Symforge& s) {
  auto& scr = s.scr();
  tk::Box box(scr, {175, 108, 465, 255}, {.fill = s.c.white, .frame = s.c.magenta});
  scr.text(232, 118, s.c.red, "SELECT EDITING FUNCTION");
  scr.text(224, 140, s.c.blue, "STANDARD SYMBOL EDITOR");
  scr.text(208, 160, s.c.blue, "SPECIAL SET ADJUSTMENT TOOLS");
  const char* notes[] = {"THE SPECIAL TOOLS ARE USED TO", "CHANGE ZOOM LEVEL SIZES, OR", "COPY ONE ZOOM LEVEL TO ANOTHER.",
                         "WHEN USED, THESE TOOLS AFFECT", "THE ENTIRE TERRAIN OR UNIT SET."};
  // Characters are 8 pixels wide, so 4 pixels per character is half a line: the first note has 29
  // characters and starts at 320 - 116 = 204.
  for (int i = 0; i < 5; ++i)
    scr.text(320 - static_cast<int>(std::string(notes[i]).size()) * 4, 185 + 13 * i, s.c.black, notes[i]);
  // The last four numbers are the y of the first row, the number of rows, the starting row and the
  // row spacing. They give rows at 140 and 160, the y of the two blue texts, so texts and numbers
  // must be changed together.
  return tk::generic_menu_block(s.ui, 175, 108, 290, 140, 2, 1, 20);
}

char get_type_to_edit(Symforge& s) {
  auto& scr = s.scr();
  title_bar(s, "SELECT WHICH TYPE OF SYMBOLS TO EDIT");
  backdrop(s);
  tk::draw_box(scr, {207, 87, 433, 183}, {.fill = s.c.white, .frame = s.c.magenta});
  scr.text(244, 105, s.c.black, "HEX TERRAIN SYMBOLS");
  // The word is drawn again in colour 1 over the black line; it stands four characters in, so its
  // x is 244 + 32 = 276.
  scr.text(276, 105, 1, "TERRAIN");
  scr.text(272, 135, s.c.black, "UNIT SYMBOLS");
  scr.text(272, 135, 1, "UNIT");
  scr.text(216, 165, s.c.black, "DONE: RETURN TO MAIN MENU");
  scr.text(216, 165, 1, "DONE");
  const int pick = tk::generic_menu_block(s.ui, 207, 87, 226, 105, 3, 1, 30);
  return pick == 1 ? 'T' : pick == 2 ? 'U' : 'Q';
}

// The save question after level 3; a save that fails is offered again, so the drawing is not lost.
void save_question(Symforge& s) {
  while (true) {
    // The question is shown in game colours, and the menu palette is back before the answer is
    // looked at, so both the return and the error message run with menu colours.
    use_game_palette(s);
    const int answer = get_small_box_pick(s, 1);
    use_menu_palette(s);
    if (answer != 1) return;
    const auto kind = s.type == 'T' ? formats::SymbolKind::terrain : formats::SymbolKind::unit;
    bool ok;
    {
      // The inner block ends the progress box before the result is tested, so it is gone when the
      // error message opens.
      ProgressBox copying(s, 6);
      ok = formats::save_terrain_to_disk(symbol_file(s), static_cast<size_t>(s.terrain_number), kind, s.cur,
                                         terrain_sides(s), {});
    }
    if (ok) return;
    message(s, "FILE ERROR.  " + symbol_file(s) + " COULD NOT BE SAVED.  Hit any key to try again...");
  }
}

void editing_loop(Symforge& s) {
  while (true) {
    const char type = get_type_to_edit(s);
    if (type == 'Q') leave(s);
    // -2 goes back to the type menu, -10 runs the colour copy tool and then the type menu, and
    // other results go on to editing.
    const int r = get_terrain_to_edit(s, type);
    if (r == -2) continue;
    if (r == -10) {
      colour_copy_tool(s);
      continue;
    }
    if (r == -1 && type == 'U') get_unit_sizes(s);
    s.draw_colour = 0;
    use_game_palette(s);
    // The levels are edited in the order 1, 2, 3, and the save question comes once, after the
    // last.
    for (int level = 1; level <= 3; ++level) fill_in_all_square_colors(s, level);
    save_question(s);
  }
}

void run_editor(Symforge& s) {
  use_menu_palette(s);
  s.ui.p.set_title("symforge");
  const auto pick = get_game_file_to_edit(s, 1);
  if (pick.code == tk::set_pick::kQuit) leave(s);
  // A code of 0 or more is a listed set; a negative code other than kQuit leads to the new-set
  // pages. If either way fails, Restart unwinds to symforge_main, which shows the list again.
  if (pick.code >= 0) {
    if (!open_existing_set(s, pick.name)) throw Restart{};
    s.ui.p.set_title("symforge \xE2\x80\x94 " + s.file_name);
    if (editing_function_menu(s) == 2) set_adjustment_menu(s);
  } else {
    if (!make_new_set(s)) throw Restart{};
    s.ui.p.set_title("symforge \xE2\x80\x94 " + s.file_name);
  }
  editing_loop(s);
}

}  // namespace

// The loop has no exit of its own: a run ends in leave(), or in Restart and another round.
void symforge_main(plat::Platform& p, const std::vector<std::string>& args) {
  (void)args;
  Symforge s(p);
  tk::initialize_mouse(s.ui);
  p.seed_random(static_cast<uint32_t>(p.seconds_since_midnight()));
  while (true) {
    try {
      run_editor(s);
    } catch (const Restart&) {
      // Back to the set list with the program's state as at start-up.
      s.file_name.clear();
      s.header = formats::SetHeader{};
    }
  }
}

}  // namespace symforge
