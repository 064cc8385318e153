#pragma once
// The main menu: a new game on a map, a saved game, the symbol set editor, the file manager.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "toolkit/shell.h"

namespace hublan {

// The colour slots are the game program's, so the suite looks the same throughout.
struct Hublan : tk::Shell {
  explicit Hublan(plat::Platform& p) : tk::Shell(p) {}
};

// The program: with "--new XX.MAP TITLE" or "--open XX" the hand-over is written and ZANO started at
// once; without arguments the menu runs, and with "--notice TEXT" it first shows TEXT in a box over it
// (the reason another program of the suite sent the user here).
void hublan_main(plat::Platform& p, const std::vector<std::string>& args);
void run_menu(Hublan& h, const std::string& reason = "");

// A file of the game directory offered in a list, with the title read from it.
struct ListedFile {
  std::string name;   // as the hand-over will hold it (upper case)
  std::string title;  // printable characters only
};
// Maps named by six characters (XX.MAP) and saved games named by two letters (XX.OPS), then the
// automatic save AUTOSAV.OPS when there is one.
std::vector<ListedFile> list_maps();
std::vector<ListedFile> list_saved_games();
constexpr const char* kAutosaveName = "AUTOSAV.OPS";

// The hand-over names a game by two letters only, so the automatic save is continued from a copy under
// the first free name AA.OPS ... ZZ.OPS: those letters, or nothing when every name is taken or the copy
// could not be written.
std::optional<std::string> copy_autosave_to_free_name();

// Checks of the non-interactive forms: an error text, or nothing when the request is good.
std::optional<std::string> check_new_game(const std::string& map, const std::string& title);
std::optional<std::string> check_open_game(const std::string& letters);

// Writes QZRTL.TMP through a temporary file; false when it could not be written.
bool write_new_game_handover(const std::string& map, const std::string& title);
bool write_open_game_handover(const std::string& letters);

}  // namespace hublan
