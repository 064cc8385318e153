#pragma once
// The file manager: imports saved games, maps and symbol sets into the game directory with new names
// and links, exports them to another directory and deletes them.
#include <optional>
#include <string>
#include <vector>

#include "baleway/file_ops.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "toolkit/palette.h"
#include "toolkit/rect.h"
#include "toolkit/shell.h"

namespace baleway {

// The three operations of the main menu.
enum class Operation : int { copy_into = 1, copy_from = 2, remove = 3 };

// The two palette indices drawn with that no colour slot names: the cleared screen (light grey, with 0
// and 7 exchanged) and the light blue of the menu texts and the backdrop.
namespace colour {
constexpr int grey = 0, light_blue = 9;
}

// The colour slots are bound again with the palette (white 15, yellow 14, red 4, blue 1, magenta 5, black 7).
struct Baleway : tk::Shell {
  explicit Baleway(plat::Platform& p) : tk::Shell(p, tk::kFileManagerPalette.slots) {}
  std::string game_dir;  // where baleway started; never changed while it runs
  std::string home;
  // The source directory (`copy_from_path`) and the destination directory (`copy_to_path`); both are
  // the game directory's counterpart as the operation needs, and cleared after each operation.
  std::string copy_from_path, copy_to_path;
  int main_pick = 4;  // RETURN TO MAIN MENU first, then the last choice
};

void baleway_main(plat::Platform& p, const std::vector<std::string>& args);
// The main menu loop; ends by starting hublan.
void run(Baleway& b);

// One operation: drive, directory, then the file type menu until DONE.
void copy_into_directory(Baleway& b);
void copy_from_directory(Baleway& b);
void delete_files(Baleway& b);

// `get_full_path_name`: false when the user leaves with Esc.
bool get_full_path_name(Baleway& b, Operation op);
// `get_drive`: the chosen drive's path, or nothing on Esc.
std::optional<std::string> get_drive(Baleway& b, Operation op);
// The scrolling path field: edits text (at most 255 characters, 30 shown); 13 Enter or 27 Esc.
int edit_path(Baleway& b, std::string& text, int x, int y);

// The file type menu, repeated until DONE or a cancelled pick.
void draw_copy_item_menu(Baleway& b, Operation op);
// Picks a file and runs the operation on it: the picked index, -1 when the user quit a list, 0 when
// nothing was there to pick.
int copy_files(Baleway& b, Operation op, Kind kind);

// The toolkit's file picker pages: the chosen file's name, nothing on QUIT; index is its place in the
// listing. The callers check first that there is something to list.
std::optional<std::string> pick_listed_file(Baleway& b, Operation op, Kind kind, const std::string& dir, int* index);
std::optional<std::string> pick_link_file(Baleway& b, Kind target);
void no_existing_files_message(Baleway& b);

// Messages; each waits for a key or a click and restores the screen under it.
void draw_backdrop(Baleway& b);
void title_line(Baleway& b, const std::string& text);
void general_file_error_msg(Baleway& b);
void path_error_msg(Baleway& b);
void copying_completed_msg(Baleway& b);
void no_free_name_msg(Baleway& b);
void delete_error_msg(Baleway& b);
bool replace_question(Baleway& b);
// DELETE's question: "DELETE name?", the file's display name, NO (first) and YES. True for YES.
bool delete_question(Baleway& b, const std::string& name, const std::string& title);
// The COPYING box shown while one file is copied (stays until the next screen change).
void copying_box(Baleway& b, const std::string& from, const std::string& to);

}  // namespace baleway
