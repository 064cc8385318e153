#pragma once
// Reader diagnostics shown in place, and the two ways the program ends.
#include "formats/diagnostics.h"
#include "game/core/game.h"

namespace zano {

// Prints a reader's diagnostic, waits for a key when it asks, ends the program when it is fatal.
void show_diagnostic(Game& g, const formats::Diagnostic& d);
// Restores text mode and ends the program after a fatal error.
[[noreturn]] void fatal_end(Game& g);
// Closes graphics and starts the main menu in place of this program.
[[noreturn]] void start_hublan(Game& g);

}  // namespace zano
