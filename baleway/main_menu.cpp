// Start-up and the main menu over the hexagon backdrop; the three operations; the end by hublan.
#include <string>

#include "baleway/baleway.h"
#include "platform/files.h"
#include "toolkit/box.h"
#include "toolkit/menu.h"
#include "toolkit/mouse.h"

namespace baleway {

namespace {

void draw_main_menu(Baleway& b) {
  plat::Screen& s = b.scr();
  s.clear(colour::grey);
  s.bar(0, 0, 639, 17, b.slots.white);
  s.line(0, 18, 639, 18, b.slots.black);
  s.line(0, 19, 639, 19, b.slots.black);
  s.text(199, 4, b.slots.blue, "SELECT THE DESIRED FILE ACTION");
  draw_backdrop(b);
  tk::draw_box(s, {176, 97, 462, 188}, {.fill = b.slots.white, .frame = b.slots.magenta});
  struct Item {
    const char* text;
    const char* key;
    // Each key word is drawn again over its item in a darker blue. At 8 pixels a character, "INTO"
    // after 11 characters starts at x 199 + 88 = 287.
    int key_at;  // characters before the key word
  };
  static const Item items[] = {{"COPY FILES INTO YOUR DIRECTORY", "INTO", 11},
                               {"COPY FILES FROM YOUR DIRECTORY", "FROM", 11},
                               {"DELETE FILES FROM DIRECTORY", "DELETE", 0},
                               {"RETURN TO MAIN MENU", "RETURN", 0}};
  for (int i = 0; i < 4; ++i) {
    // Rows fall at y 112, 132, 152 and 172; the first row, the step of 20 and the box corner must
    // agree with the menu call in run.
    const int y = 112 + 20 * i;
    s.text(199, y, colour::light_blue, items[i].text);
    s.text(199 + 8 * items[i].key_at, y, b.slots.blue, items[i].key);
  }
}

// An operation ends with both paths cleared, so the next one starts from nothing.
void clear_paths(Baleway& b) {
  b.copy_from_path.clear();
  b.copy_to_path.clear();
}

}  // namespace

void baleway_main(plat::Platform& p, const std::vector<std::string>&) {
  p.set_title("baleway");
  Baleway b(p);
  // Taken once at the start, so later operations do not depend on the current directory.
  b.game_dir = plat::files::current_dir();
  b.home = plat::files::home_dir();
  run(b);
}

void run(Baleway& b) {
  // Binds the colour slots, so it comes before the first drawing that uses them.
  tk::program_palette(b.scr(), tk::kFileManagerPalette, b.slots);
  tk::initialize_mouse(b.ui);
  while (true) {
    draw_main_menu(b);
    tk::MenuForm form;
    form.esc_returns = true;
    const int pick = tk::generic_menu_block(b.ui, 176, 97, 286, 112, 4, b.main_pick, 20, form);
    // Esc does not leave the program: the menu is redrawn with the last choice still highlighted.
    if (pick == -27) continue;
    b.main_pick = pick;
    switch (pick) {
      case 1: copy_into_directory(b); break;
      case 2: copy_from_directory(b); break;
      case 3: delete_files(b); break;
      default: b.ui.p.exec("hublan", {});
    }
    clear_paths(b);
  }
}

// Leaving the path entry with Esc skips the type menu; either way control returns to run, which
// clears the paths.
void copy_into_directory(Baleway& b) {
  if (get_full_path_name(b, Operation::copy_into)) draw_copy_item_menu(b, Operation::copy_into);
}

void copy_from_directory(Baleway& b) {
  if (get_full_path_name(b, Operation::copy_from)) draw_copy_item_menu(b, Operation::copy_from);
}

// This overload is the menu operation; the one taking a directory and a file name does the actual
// deleting, called from copy_files.
void delete_files(Baleway& b) {
  if (get_full_path_name(b, Operation::remove)) draw_copy_item_menu(b, Operation::remove);
}

}  // namespace baleway
