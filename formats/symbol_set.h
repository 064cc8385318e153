#pragma once
// Symbol sets: the header file (*.SET), the terrain (*.TER) and unit (*.SYM) symbol files, as the editor
// reads and rewrites them and as the game reads them when it opens a set.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "formats/diagnostics.h"
#include "formats/records.h"

namespace formats {

constexpr uint8_t kRecordStart = '{';
constexpr uint8_t kNameEnd = ':';
constexpr uint8_t kLevel2Start = '[';
constexpr uint8_t kLevel3Start = '(';
constexpr int kSymbolBase = 2;           // `BASE`: a level's hex size is its factor times this
constexpr int kMaxSymbolSide = 120;      // the largest picture side any tool makes
constexpr size_t kGameTerrainCapacity = 200;
constexpr size_t kGameUnitCapacity = 251;

enum class SymbolKind : char { terrain = 'T', unit = 'U' };

// ---- header (*.SET) ----
struct SetHeader {
  int8_t zoom1 = 3, zoom2 = 15, zoom3 = 28;
  std::array<uint8_t, 20> game_name{};  // zero-padded
};
// Nothing when the file is shorter than the three factor bytes.
std::optional<SetHeader> parse_set_header(std::span<const uint8_t> bytes);
std::vector<uint8_t> write_set_header(const SetHeader& h);
// The terrain picture side at each level: 2 x factor (a factor below 1 gives 0).
std::array<int, 3> terrain_sides(const SetHeader& h);

// `get_existing_factors`: "FILE ERROR #13..." when the header cannot be read.
std::optional<SetHeader> get_existing_factors(const std::string& file_name, const DiagnosticSink& diag);
// `save_game_set_file`: "File Error.  Can not open save file..." when it cannot be written.
bool save_game_set_file(const std::string& file_name, const SetHeader& h, const DiagnosticSink& diag);

// ---- names ----
// `set_filename`: the sibling of a set file for type 'S' (header), 'T' (terrain) or 'U' (units).
std::string set_filename(const std::string& file_name, char type);
// `get_new_filename`: the first base name AA ... ZZ of which none of the three files exists (in any case),
// so a leftover terrain or unit file is never taken into a new set; nothing when all 676 are taken.
std::optional<std::string> get_new_filename();
// The header files of the current directory ("*.set"), in listing order.
std::vector<std::string> list_symbol_sets();
// `get_filename`: the n-th header file; "FILE ERROR #12.  NO SYMBOL SETS FOUND!..." when there is none.
std::optional<std::string> get_filename(size_t n, const DiagnosticSink& diag);

// ---- symbol records ----
// A symbol as the editor holds it. x/y are the level sizes (terrain: the square's side); bitmap[i] has
// x[i] * y[i] bytes, row by row.
struct SymbolRecord {
  std::array<uint8_t, 10> name{};  // zero-filled after a shorter name
  std::array<int, 3> x{}, y{};
  std::array<std::vector<uint8_t>, 3> bitmap;
};
// A blank symbol of the given sizes.
SymbolRecord blank_symbol(const std::array<int, 3>& x, const std::array<int, 3>& y);

// The number of records ('{' bytes).
size_t count_symbol_records(std::span<const uint8_t> file);
// The offset of the '{' that starts record n.
std::optional<size_t> symbol_record_offset(std::span<const uint8_t> file, size_t n);
// Record n located and read by its sizes (terrain: `sides`; units: the record's size bytes), reading no
// further than the next record. FILE ERROR #20 / #21 when a delimiter is out of place; nothing when the
// file has no record n.
std::optional<SymbolRecord> parse_symbol(std::span<const uint8_t> file, size_t n, SymbolKind kind,
                                         const std::array<int, 3>& sides, const DiagnosticSink& diag);
// The bytes of one record. Nothing written can be taken for a delimiter: a '{' or ':' in the name becomes a
// space, pixels above 15 are 15, a unit size that would not read back (123, above 127) is kept within 0-120.
std::vector<uint8_t> encode_symbol(const SymbolRecord& rec, SymbolKind kind);
// Whole-file edits, byte for byte as the editor makes them. Replacing record n of a file of L + 1 records:
// bytes before it (not when it is the only one), the new record, and when n < L everything from the next
// '{' on. n beyond the last record appends.
std::vector<uint8_t> replace_symbol_bytes(std::span<const uint8_t> file, size_t n, std::span<const uint8_t> record);
// Record n removed: the bytes before it and everything from the next '{' on. Nothing when there is no record n.
std::optional<std::vector<uint8_t>> delete_symbol_bytes(std::span<const uint8_t> file, size_t n);

// ---- symbol files in the current directory ----
// `get_last_terrain_number` / `get_last_unitsym_number`: count - 1; -1 when the file is missing or empty.
int get_last_symbol_number(const std::string& file);
// `load_in_terrain_from_disk`.
std::optional<SymbolRecord> load_in_terrain_from_disk(const std::string& file, size_t n, SymbolKind kind,
                                                      const std::array<int, 3>& sides, const DiagnosticSink& diag);
// `save_terrain_to_disk`: appends when n is past the last record, else replaces record n. For terrain the sizes are first set to `sides`. The user's file is replaced only once the new
// content is safely on disk.
bool save_terrain_to_disk(const std::string& file, size_t n, SymbolKind kind, const SymbolRecord& rec,
                          const std::array<int, 3>& sides, const DiagnosticSink& diag);
// `delete_symbol`: false (nothing deleted) when the file cannot be read or rewritten or has no record n.
bool delete_symbol(const std::string& file, size_t n, const DiagnosticSink& diag);

// ---- the game's readers ----
// Terrain records by their delimiters: name up to ':' (characters 32-126, at most 12), the levels up to
// '[', '(' and the next record; each level is side x side pixels (missing ones 0, values above 15 as 15).
struct GameTerrainSymbol {
  std::array<uint8_t, 13> name{};
  std::array<std::vector<uint8_t>, 3> level;
};
// At most 200 symbols are kept; more are reported.
std::vector<GameTerrainSymbol> read_game_terrain(std::span<const uint8_t> file, const std::array<int, 3>& sides,
                                                 const DiagnosticSink& diag);

// Unit records by their sizes: Memory Error # 3 / # 4 when '[' / '(' is not where the sizes put it.
struct GameUnitSymbol {
  sym_name info;  // sizes and name (a size byte never reads as 254 here: bad sizes are 0)
  std::array<std::vector<uint8_t>, 3> level;  // x[i] * y[i] pixels, values above 15 as 15
};
// At most 251 symbols are kept; more are reported.
std::vector<GameUnitSymbol> read_game_units(std::span<const uint8_t> file, const DiagnosticSink& diag);
// The `sym_name` table of the symbols with its end record.
std::vector<sym_name> sym_name_table(const std::vector<GameUnitSymbol>& units);

}  // namespace formats
