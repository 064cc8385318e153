// Start-up and the main menu over the hexagon backdrop; the three operations; the end by hublan.
#include <string>

#include "baleway/baleway.h"
#include "platform/files.h"
#include "toolkit/mouse.h"
#include "toolkit/panel.h"

namespace baleway {

namespace {

void draw_main_menu(Baleway& b) {
  plat::Screen& s = b.scr();
  s.clear(colour::grey);
  s.bar(0, 0, 639, 17, b.white);
  s.line(0, 18, 639, 18, b.black);
  s.line(0, 19, 639, 19, b.black);
  s.text(199, 4, b.blue, "SELECT THE DESIRED FILE ACTION");
  draw_backdrop(b);
}

// The four actions in light blue with their key word in blue; the menu screen is drawn anew after each.
tk::Panel main_menu(const Baleway& b) {
  tk::Panel p{.box = {176, 97, 462, 188},
              .style = {.fill = b.white, .frame = b.magenta},
              .restore = false,
              .items = {{.label = "COPY FILES INTO YOUR DIRECTORY", .accent = "INTO", .accent_at = 11},
                        {.label = "COPY FILES FROM YOUR DIRECTORY", .accent = "FROM", .accent_at = 11},
                        {.label = "DELETE FILES FROM DIRECTORY", .accent = "DELETE"},
                        {.label = "RETURN TO MAIN MENU", .accent = "RETURN"}},
              .first_y = 112,
              .item_colour = colour::light_blue,
              .label_x = 199,
              .current = b.main_pick};
  p.form.esc_returns = true;
  for (auto& item : p.items) item.accent_colour = b.blue;
  return p;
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
  b.use_palette(tk::kFileManagerPalette);
  tk::initialize_mouse(b.ui);
  while (true) {
    draw_main_menu(b);
    const int pick = main_menu(b).run(b.ui);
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
