#pragma once
// Whole-set changes of the symbol editor's adjustment tools, as pure functions on file bytes: resizing a
// zoom level of every symbol (by a factor or by a border), blanking it, copying or exchanging two levels,
// and the symbol name lists. The files themselves are replaced by the caller.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "formats/diagnostics.h"
#include "formats/symbol_set.h"

namespace formats {

constexpr int kMinSymbolSide = 2;

// One level's picture, row by row.
struct Picture {
  int w = 0, h = 0;
  std::vector<uint8_t> px;
};

enum class Resize : uint8_t { expand_by, shrink_by, add_border, trim_border };
// Which edges a border change works on.
enum class Edge : uint8_t { all = 0, top = 1, bottom = 2, left = 3, right = 4 };

struct LevelChange {
  Resize how = Resize::expand_by;
  int amount = 2;         // the factor (expand_by, shrink_by) or the border width in pixels
  Edge edge = Edge::all;  // border changes of unit symbols only (terrain: always all)
  uint8_t colour = 0;     // the colour of added border pixels
};

// Where the old picture lands in the new one: new pixel (c, r) of a border change is old pixel
// (c - ox, r - oy); factor is the factor actually used by expand_by / shrink_by.
struct ResizePlan {
  int w = 0, h = 0;
  int ox = 0, oy = 0;
  int factor = 1;
};
ResizePlan plan_resize(int w, int h, const LevelChange& c, bool terrain);
Picture resize_picture(const Picture& in, const LevelChange& c, bool terrain);

// Progress: called with each record's number (from 0) before it is converted.
using RecordProgress = std::function<void(size_t)>;

// The symbol file with level (0-2) of every record converted. Terrain levels are read as sides[i]
// squares, unit levels by the record's own sizes. Records are read at exactly their known sizes, so a
// damaged record is reported (FILE ERROR #20 / #21) and never shifts the ones after it.
std::vector<uint8_t> resize_level_in_file(std::span<const uint8_t> file, SymbolKind kind,
                                          const std::array<int, 3>& sides, int level, const LevelChange& c,
                                          const DiagnosticSink& diag, const RecordProgress& progress = {});
// Every pixel of level (0-2) takes the colour; sizes stay.
std::vector<uint8_t> blank_level_in_file(std::span<const uint8_t> file, SymbolKind kind,
                                         const std::array<int, 3>& sides, int level, uint8_t colour,
                                         const DiagnosticSink& diag, const RecordProgress& progress = {});
// Level `to` becomes a copy of level `from` (swap: the two are exchanged), each with its own sizes.
// A misplaced delimiter is reported as "'[' Error in transfer. " or "'(' Error in transfer. ".
std::vector<uint8_t> copy_level_in_file(std::span<const uint8_t> file, SymbolKind kind,
                                        const std::array<int, 3>& sides, int from, int to, bool swap,
                                        const DiagnosticSink& diag, const RecordProgress& progress = {});

// The header after a terrain resize of level (0-2): the level's factor follows its new side (new side / 2),
// computed from the header's own factor, so an empty terrain file changes the header the same way.
SetHeader header_after_resize(const SetHeader& h, int level, const LevelChange& c);
// The factor a terrain resize of the header's level actually uses (expanding 15 by 5 uses 4).
int factor_used(const SetHeader& h, int level, const LevelChange& c);
SetHeader header_after_copy(const SetHeader& h, int from, int to, bool swap);

// A header whose three factors are all within 1-60, the only sets the editor opens.
bool factors_usable(const SetHeader& h);

// The names of the records of a symbol file: up to ':' (at most 10 bytes), never into the next record.
std::vector<std::string> symbol_names(std::span<const uint8_t> file);
// The name list of a symbol file: the title line with the set's display name, CR LF, then for every record
// CR LF and its name; for the printer each name is preceded by its number from 1 as "   001   ".
std::string symbol_name_list(std::span<const uint8_t> file, SymbolKind kind, const SetHeader& h, bool printer);

// ---- files of the current directory ----
// The terrain file and its header replaced together, as one change (its three factors from new_header,
// every later byte of the header as it was). False when nothing changed.
bool replace_terrain_and_header(const std::string& ter_file, std::span<const uint8_t> new_ter,
                                const std::string& set_file, const SetHeader& new_header);
// A copy of the set named by from_set under the new base name: its terrain and unit files byte for byte
// (a missing one stays missing) and the header, taken as new names all together. All or nothing: false
// when anything failed or (name_taken set) a file of the new name appeared meanwhile.
// before_copy is called with 'T' and 'U' before each symbol file is copied.
bool copy_symbol_set(const std::string& from_set, const std::string& new_base, const SetHeader& header,
                     const std::function<void(char)>& before_copy = {}, bool* name_taken = nullptr);

}  // namespace formats
