#pragma once
// Moving a game between the program's tables and the record the saved-game reader and writer use.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "formats/name_text.h"
#include "formats/saved_game.h"
#include "game/core/game.h"
#include "game/core/messages.h"

namespace zano {

// Everything a save writes, taken from the game as it stands (title and file names included).
formats::SavedGame saved_game_from(const Game& g);
// A loaded or new game taken in whole; the title and map name are read earlier, with the hand-over.
void take_saved_game(Game& g, formats::SavedGame&& sg);

// A stored name up to its first zero byte.
template <size_t N>
std::string stored_name(const std::array<uint8_t, N>& a) {
  return formats::name_text(a);
}

// A name from a file (a saved game's map, the hand-over's map) that may be opened: a plain file of
// the game directory that exists.
bool game_dir_file(const Game& g, const std::string& name);

// Collects a reader's diagnostics and shows them once it has returned, so a fatal one never unwinds
// through the reader.
struct CollectedDiagnostics {
  std::vector<formats::Diagnostic> list;
  formats::DiagnosticSink sink() {
    return [this](const formats::Diagnostic& d) { list.push_back(d); };
  }
  void show(Game& g) {
    for (const auto& d : list) show_diagnostic(g, d);
    list.clear();
  }
};

// A fatal load message: printed, a key, the program ends.
[[noreturn]] inline void fatal_message(Game& g, const std::string& text) {
  console_print(g, text);
  wait_key(g);
  fatal_end(g);
}

}  // namespace zano
