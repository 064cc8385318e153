#pragma once
// Saved games (AA.OPS ... ZZ.OPS, AUTOSAV.OPS) and the hand-over file QZRTL.TMP.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "formats/diagnostics.h"
#include "formats/history.h"
#include "formats/records.h"

namespace formats {

struct SavedGame {
  std::array<uint8_t, 20> game_name{};
  std::array<uint8_t, 13> map_file_name{};
  int16_t current_turn = 1;
  std::vector<unit_class> classes;  // ends with sym 250
  std::array<uint8_t, 48> classval{};
  std::vector<units> unit_info;  // ends with loc 30000
  std::array<uint8_t, 48> unitval{};
  int8_t unit_facing = -1;  // from "FACING" in unitval (its 7th byte then reads 0 here)
  std::array<player_def, 20> players{};
  History history{kSectionEnd};
  std::vector<pool> pools;             // ends with qty_in_pool -1
  std::vector<uint8_t> units_in_pool;  // (pools incl. end) x classes, then 253
  std::vector<stk> stack;              // ends with sym 255
  uint8_t symbols_per_hex = 4;
  // Field by field: two games that compare equal write the same bytes.
  friend bool operator==(const SavedGame&, const SavedGame&) = default;
};

// A new game's tables as the program sets them up.
SavedGame new_game();

// Title and map file name only (the first two sections).
struct SavedGameHeader {
  std::array<uint8_t, 20> game_name{};
  std::array<uint8_t, 13> map_file_name{};
};
std::optional<SavedGameHeader> read_saved_game_header(std::span<const uint8_t> bytes, const DiagnosticSink& diag);
// The whole game. Damaged sections are reported and read as far as whole records go; parts missing from
// a file that ends early keep their new-game values. None (fatal) only when the first two sections are.
std::optional<SavedGame> read_saved_game(std::span<const uint8_t> bytes, const DiagnosticSink& diag);

// auto_save: the title is its first 16 bytes (zeros as spaces) followed by "AUTO".
std::vector<uint8_t> write_saved_game(const SavedGame& g, bool auto_save);

// ---- hand-over ----
struct Handover {
  bool new_game = false;
  std::string map_file_name;  // new game: six characters, e.g. "AB.MAP"
  std::array<uint8_t, 20> title{};  // new game
  std::string save_file_name;  // existing game: "XX.OPS"
};
// Reads the hand-over; a name that is not a plain file name (separators, "..", control bytes) is refused
// with a fatal diagnostic, since the names come from a file another program wrote.
std::optional<Handover> read_handover(std::span<const uint8_t> bytes, const DiagnosticSink& diag);
std::vector<uint8_t> write_handover_new(const std::string& map_file_name, const std::string& title);
std::vector<uint8_t> write_handover_existing(const std::string& two_letters);

// A bare file name for the game directory: not empty, printable, no separators, no "..". Names read from
// game files (the map named by a saved game, the hand-over's names) are checked with it before use.
bool is_safe_game_file_name(std::string_view name);

}  // namespace formats
