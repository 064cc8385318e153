#pragma once
// A saved game given to QET by name (a double click on a .OPS file): continued at once in the game
// directory, through a copy under a free two-letter name when it lies elsewhere; what cannot be played
// goes to the main menu with the reason.
#include <string>
#include <vector>

#include "platform/platform.h"

namespace launcher {

// QET's own arguments: a file to open, or nothing for the title and then the main menu.
void launcher_main(plat::Platform& p, const std::vector<std::string>& args);

// Continues the saved game at path (ZANO started), or starts hublan with the reason it cannot be.
[[noreturn]] void open_saved_game(plat::Platform& p, const std::string& path);

// The reasons hublan is given.
inline constexpr const char* kNotASavedGame = "THIS FILE IS NOT A SAVED GAME.";
std::string map_missing_notice(const std::string& map_name);

}  // namespace launcher
