#pragma once
// The class import's file reading, apart from its dialogues: records as the file holds them.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "game/core/game.h"

namespace zano {

struct ImportRecord {
  std::string name, symbol, player;  // kept characters (12, 10, 12), bytes outside 32-126 as blanks
  std::array<int16_t, 6> values{};
};

struct ImportWidths {
  int name = 12, symbol = 10, player = 12, value = 3;
};

struct ImportRead {
  std::vector<ImportRecord> records;
  std::string error;  // the message when nothing can be imported
};

// separator 0: the fixed-field layout with the given widths.
ImportRead read_import_file(std::span<const uint8_t> bytes, int separator, const ImportWidths& widths);

// The import's dialogues, each drawn at the base point (x, y).
// -1, 0 (fixed-field) or the separator.
int ask_import_layout(Game& g, int x, int y);
// The file named, "" when the entry was left empty.
std::string ask_import_file(Game& g, int x, int y);
void ask_field_widths(Game& g, ImportWidths& widths, int x, int y);
// 0 text names, 1 numbers from zero, 2 numbers from one.
int ask_symbol_format(Game& g, int x, int y);
// What an import file holds, or which of its names is matched.
enum class ImportKind { Classes = 1, Units = 2 };
enum class NameKind { Symbol = 1, Player = 2 };
// 0 replace, 1 append.
int ask_append_or_replace(Game& g, ImportKind kind, int x, int y);
// 1 when the player accepts the close match.
int confirm_close_match(Game& g, const std::string& in_file, const std::string& close, NameKind kind, int x, int y);

}  // namespace zano
