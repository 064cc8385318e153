// Symbol set files: header, symbol records and the editor's rewrites, plus the
// game's readers. A record never reaches past the next '{', so a damaged record cannot shift the numbers
// of the records after it, and no read ever leaves the buffer.
#include "formats/symbol_set.h"

#include <algorithm>

#include "formats/base200.h"
#include "platform/files.h"

namespace formats {
namespace {

// Splits symbol files into records at each '{', decodes and encodes single records, and builds
// edited files in memory. To save, the editor encodes one record, splices it into the old bytes by
// its index and writes the whole file in one step; to load, it finds the index and decodes that
// record. Terrain records carry no sizes, so the caller must first get the sides from the set
// header through terrain_sides, while unit records hold their own. The game's readers walk a whole
// file once and keep a limited number of symbols. Failures are reported to the diagnostic sink and
// returned as an empty optional, false or -1.
constexpr const char* kCancelled = "File error: action cancelled.  Hit any key...";

// An empty sink drops the message, and no result depends on one being set. The two "Memory Error"
// reports of read_game_units are the ones that pass wait_key as false.
void say(const DiagnosticSink& diag, std::string text, bool wait_key = true) {
  if (diag) diag(Diagnostic{std::move(text), wait_key, false});
}

// The bytes of record n after its '{', up to the next '{' or the end of the file.
std::optional<std::span<const uint8_t>> record_body(std::span<const uint8_t> file, size_t n) {
  const auto off = symbol_record_offset(file, n);
  if (!off) return std::nullopt;
  // A '{' in the file's last byte still works: the offset plus one equals the file size and gives
  // an empty body.
  const auto rest = file.subspan(*off + 1);
  const size_t len = static_cast<size_t>(std::find(rest.begin(), rest.end(), kRecordStart) - rest.begin());
  return rest.first(len);
}

// Every record body of the file, in order.
std::vector<std::span<const uint8_t>> record_bodies(std::span<const uint8_t> file) {
  std::vector<std::span<const uint8_t>> out;
  // Bytes before the first '{' belong to no record and are passed over. The spans point into
  // `file`, so its buffer must outlive the result.
  auto it = std::find(file.begin(), file.end(), kRecordStart);
  while (it != file.end()) {
    const auto start = it + 1;
    it = std::find(start, file.end(), kRecordStart);
    // Two '{' in a row yield an empty body rather than nothing, which keeps positions here equal
    // to the record numbers of symbol_record_offset.
    out.push_back(std::span<const uint8_t>(start, it));
  }
  return out;
}

// The cap also protects the format: '(' (40), ':' (58), '[' (91) and '{' (123) are all above 15,
// so a written pixel can never look like a delimiter.
uint8_t pixel(uint8_t v) { return std::min<uint8_t>(v, 15); }

// w x h pixels from the reader; missing ones are 0.
std::vector<uint8_t> read_pixels(ByteReader& r, int w, int h) {
  // Negative sides count as 0, so the product cannot wrap to a huge size when converted to size_t.
  const size_t n = static_cast<size_t>(std::max(w, 0)) * static_cast<size_t>(std::max(h, 0));
  std::vector<uint8_t> px(n, 0);
  auto got = r.take(n);
  std::transform(got.begin(), got.end(), px.begin(), pixel);
  return px;
}

// A size byte of a unit record; the format keeps them positive, so anything else holds no pixels.
constexpr int kMaxSizeByte = 127;
// A size byte of a unit record; the format keeps them positive, so anything else holds no pixels.
int size_byte(ByteReader& r) {
  const int b = r.get();
  if (b < 0) return 0;
  // Read as signed, a byte of 200 is -56 and becomes 0, while 120 stays 120. The result is
  // therefore within 0-127.
  const int v = static_cast<int8_t>(b);
  return std::max(v, 0);
}

std::string file_or_empty(const std::optional<std::string>& s) { return s.value_or(std::string()); }

}  // namespace

// ---- header ----

std::optional<SetHeader> parse_set_header(std::span<const uint8_t> bytes) {
  if (bytes.size() < 3) return std::nullopt;
  SetHeader h;
  h.zoom1 = static_cast<int8_t>(bytes[0]);
  h.zoom2 = static_cast<int8_t>(bytes[1]);
  h.zoom3 = static_cast<int8_t>(bytes[2]);
  // The name ends at a zero byte, at the end of the file or after 20 bytes. A full 20-byte name
  // has no zero after it, so readers must stop at the array's size.
  for (size_t i = 0; i < h.game_name.size() && 3 + i < bytes.size() && bytes[3 + i] != 0; ++i)
    h.game_name[i] = bytes[3 + i];
  return h;
}

std::vector<uint8_t> write_set_header(const SetHeader& h) {
  std::vector<uint8_t> out{static_cast<uint8_t>(h.zoom1), static_cast<uint8_t>(h.zoom2),
                           static_cast<uint8_t>(h.zoom3)};
  // The padding is not written: a five-letter name gives a file of 8 bytes. parse_set_header takes
  // the end of the file as the end of the name, so this reads back the same.
  for (uint8_t c : h.game_name) {
    if (c == 0) break;
    out.push_back(c);
  }
  return out;
}

std::array<int, 3> terrain_sides(const SetHeader& h) {
  // Factors 3, 15 and 28 give sides 6, 30 and 56. A header byte above 127 was read as negative and
  // gives 0 here, so that level has no pixels.
  auto side = [](int8_t f) { return f < 1 ? 0 : kSymbolBase * f; };
  return {side(h.zoom1), side(h.zoom2), side(h.zoom3)};
}

std::optional<SetHeader> get_existing_factors(const std::string& file_name, const DiagnosticSink& diag) {
  const auto bytes = plat::files::read_all(file_name);
  if (!bytes) {
    say(diag, "FILE ERROR #13.  File " + file_name + " NOT FOUND. Hit any key...");
    return std::nullopt;
  }
  auto h = parse_set_header(*bytes);
  if (!h) say(diag, "FILE ERROR #13.  File " + file_name + " HAS NO ZOOM FACTORS. Hit any key...");
  return h;
}

bool save_game_set_file(const std::string& file_name, const SetHeader& h, const DiagnosticSink& diag) {
  if (!plat::files::write_atomic(file_name, write_set_header(h))) {
    say(diag, "File Error.  Can not open save file.  Hit any key to exit routine");
    return false;
  }
  return true;
}

// ---- names ----

std::string set_filename(const std::string& file_name, char type) {
  // Only capital letters select an extension; with another type the name comes back unchanged.
  const char* ext = type == 'T' ? "TER" : type == 'U' ? "SYM" : type == 'S' ? "SET" : nullptr;
  if (!ext) return file_name;
  // The cut is at the first dot, so "AB.SET" with 'T' gives "AB.TER" and "AB" gives the same.
  const size_t dot = file_name.find('.');
  return (dot == std::string::npos ? file_name + "." : file_name.substr(0, dot + 1)) + ext;
}

std::optional<std::string> get_new_filename() {
  for (char a = 'A'; a <= 'Z'; ++a)
    for (char b = 'A'; b <= 'Z'; ++b) {
      // The second letter runs fastest: AA, AB ... AZ, BA. The name is only looked up, not
      // reserved, so it stays free only until some file of that name is written.
      const std::string base{a, b};
      if (!plat::files::find(base + ".SET") && !plat::files::find(base + ".TER") && !plat::files::find(base + ".SYM"))
        return base;
    }
  return std::nullopt;
}

std::vector<std::string> list_symbol_sets() {
  std::vector<std::string> out;
  for (const auto& e : plat::files::list("*.set")) out.push_back(e.name);
  return out;
}

std::optional<std::string> get_filename(size_t n, const DiagnosticSink& diag) {
  const auto sets = list_symbol_sets();
  // This also catches an n past the end of a list that is not empty. The directory is listed anew
  // on each call, so n counts in the current listing.
  if (n >= sets.size()) {
    say(diag, "FILE ERROR #12.  NO SYMBOL SETS FOUND!  Hit any key...");
    return std::nullopt;
  }
  return sets[n];
}

// ---- records ----

SymbolRecord blank_symbol(const std::array<int, 3>& x, const std::array<int, 3>& y) {
  SymbolRecord r;
  r.x = x;
  r.y = y;
  for (int i = 0; i < 3; ++i)
    r.bitmap[i].assign(static_cast<size_t>(std::max(x[i], 0)) * static_cast<size_t>(std::max(y[i], 0)), 0);
  return r;
}

size_t count_symbol_records(std::span<const uint8_t> file) {
  return static_cast<size_t>(std::count(file.begin(), file.end(), kRecordStart));
}

std::optional<size_t> symbol_record_offset(std::span<const uint8_t> file, size_t n) {
  size_t seen = 0;
  // `seen` goes up only at a '{', because the second test is skipped for other bytes. In "{A{B"
  // record 0 is at 0 and record 1 at 2.
  for (size_t i = 0; i < file.size(); ++i)
    if (file[i] == kRecordStart && seen++ == n) return i;
  return std::nullopt;
}

std::optional<SymbolRecord> parse_symbol(std::span<const uint8_t> file, size_t n, SymbolKind kind,
                                         const std::array<int, 3>& sides, const DiagnosticSink& diag) {
  const auto body = record_body(file, n);
  if (!body) return std::nullopt;
  ByteReader r(*body);
  SymbolRecord rec;
  // The whole name is consumed even when it is longer than the 10 bytes kept, so that the reader
  // stands at the ':' next.
  auto name = r.take(r.count_to(kNameEnd));
  std::copy_n(name.begin(), std::min(name.size(), rec.name.size()), rec.name.begin());
  r.get();  // the ':'
  for (int i = 0; i < 3; ++i) {
    // A unit level is a width byte, a height byte and then width x height pixels: 2, 3 and six
    // pixels. The order of these reads must match encode_symbol.
    if (kind == SymbolKind::unit) {
      rec.x[i] = size_byte(r);
      rec.y[i] = size_byte(r);
    } else {
      rec.x[i] = rec.y[i] = std::max(sides[i], 0);
    }
    rec.bitmap[i] = read_pixels(r, rec.x[i], rec.y[i]);
    // The byte is consumed whether or not it matches, and reading goes on. A misplaced delimiter
    // therefore gives a message and still a complete record. The third level has no delimiter
    // after it.
    if (i == 0 && r.get() != kLevel2Start) say(diag, "FILE ERROR #20.  Hit any key to continue...");
    if (i == 1 && r.get() != kLevel3Start) say(diag, "FILE ERROR #21.  Hit any key to continue...");
  }
  return rec;
}

std::vector<uint8_t> encode_symbol(const SymbolRecord& rec, SymbolKind kind) {
  std::vector<uint8_t> out{kRecordStart};
  for (uint8_t c : rec.name) {
    if (c == 0) break;
    // Either delimiter inside a name would split or renumber the file's records.
    out.push_back(c == kRecordStart || c == kNameEnd ? ' ' : c);
  }
  out.push_back(kNameEnd);
  for (int i = 0; i < 3; ++i) {
    const int w0 = std::max(rec.x[i], 0), h0 = std::max(rec.y[i], 0);
    // A level read from a file keeps its sizes, even one too large to show. Only a size the file could not
    // read back (123 reads as '{', above 127 as negative) is kept within what the tools make.
    auto writable = [](int v) { return v <= kMaxSizeByte && v != kRecordStart ? v : std::min(v, kMaxSymbolSide); };
    const int w = kind == SymbolKind::unit ? writable(w0) : w0;
    const int h = kind == SymbolKind::unit ? writable(h0) : h0;
    if (kind == SymbolKind::unit) {
      out.push_back(static_cast<uint8_t>(w));
      out.push_back(static_cast<uint8_t>(h));
    }
    const auto& bm = rec.bitmap[i];
    for (int row = 0; row < h; ++row)
      for (int col = 0; col < w; ++col) {
        const size_t at = static_cast<size_t>(row) * static_cast<size_t>(w0) + static_cast<size_t>(col);
        out.push_back(at < bm.size() ? pixel(bm[at]) : 0);
      }
    if (i == 0) out.push_back(kLevel2Start);
    if (i == 1) out.push_back(kLevel3Start);
  }
  return out;
}

std::vector<uint8_t> replace_symbol_bytes(std::span<const uint8_t> file, size_t n, std::span<const uint8_t> record) {
  const size_t count = count_symbol_records(file);
  std::vector<uint8_t> out;
  // An empty file has count 0 and takes this branch for every n, which also keeps `count - 1`
  // below from wrapping.
  if (n >= count) {
    out.assign(file.begin(), file.end());
    out.insert(out.end(), record.begin(), record.end());
    return out;
  }
  const size_t last = count - 1;
  const size_t start = *symbol_record_offset(file, n);
  // When the only record is replaced, bytes in front of its '{' are dropped; with more records
  // they are kept.
  if (!(n == 0 && last == 0)) out.assign(file.begin(), file.begin() + static_cast<ptrdiff_t>(start));
  out.insert(out.end(), record.begin(), record.end());
  // In "{A{B{C" with n = 1, the bytes up to offset 2 are kept, the new record follows, and copying
  // resumes at offset 4. For the last record nothing follows.
  if (n < last) {
    const size_t next = *symbol_record_offset(file, n + 1);
    out.insert(out.end(), file.begin() + static_cast<ptrdiff_t>(next), file.end());
  }
  return out;
}

std::optional<std::vector<uint8_t>> delete_symbol_bytes(std::span<const uint8_t> file, size_t n) {
  const auto start = symbol_record_offset(file, n);
  if (!start) return std::nullopt;
  std::vector<uint8_t> out(file.begin(), file.begin() + static_cast<ptrdiff_t>(*start));
  // Without a next record the output simply ends before the deleted one. Later records move down
  // by one, so numbers held by a caller must be adjusted.
  if (const auto next = symbol_record_offset(file, n + 1))
    out.insert(out.end(), file.begin() + static_cast<ptrdiff_t>(*next), file.end());
  return out;
}

// ---- files ----

int get_last_symbol_number(const std::string& file) {
  const auto bytes = plat::files::read_all(file);
  if (!bytes) return -1;
  // The result plus one is the number that makes save_terrain_to_disk append, for a missing file
  // as well.
  return static_cast<int>(count_symbol_records(*bytes)) - 1;
}

std::optional<SymbolRecord> load_in_terrain_from_disk(const std::string& file, size_t n, SymbolKind kind,
                                                      const std::array<int, 3>& sides, const DiagnosticSink& diag) {
  const auto bytes = plat::files::read_all(file);
  std::optional<SymbolRecord> rec;
  if (bytes) rec = parse_symbol(*bytes, n, kind, sides, diag);
  // A file that cannot be read and a record number that does not exist give the same message.
  // Misplaced delimiters do not lead here, since parse_symbol still returns a record.
  if (!rec)
    say(diag, "FILE ERROR.  Symbol " + std::to_string(n) + " NOT FOUND in " + file + ".  Hit any key...");
  return rec;
}

bool save_terrain_to_disk(const std::string& file, size_t n, SymbolKind kind, const SymbolRecord& rec,
                          const std::array<int, 3>& sides, const DiagnosticSink& diag) {
  SymbolRecord r = rec;
  // encode_symbol uses x as the row length, so the bitmap must already be laid out in rows of
  // `sides`. The change is made to a copy and leaves the caller's record alone.
  if (kind == SymbolKind::terrain) r.x = r.y = sides;
  const auto record = encode_symbol(r, kind);
  const auto real = plat::files::find(file);
  std::vector<uint8_t> old;
  // A missing file leaves `old` empty, and the record becomes the first one whatever n is.
  if (real) {
    auto bytes = plat::files::read_all(*real);
    // A file that exists but cannot be read must stop the save; going on with empty bytes would
    // replace all its symbols with this one.
    if (!bytes) {
      say(diag, kCancelled);
      return false;
    }
    old = std::move(*bytes);
  }
  const auto content = replace_symbol_bytes(old, n, record);
  // Appending rewrites the whole file too, so a failed write cannot leave half a record at its end. No
  // work file by a fixed name: the platform writes a hidden temporary beside the file and renames it.
  const bool ok = plat::files::write_atomic(real.value_or(file), content);
  if (!ok) say(diag, kCancelled);
  return ok;
}

bool delete_symbol(const std::string& file, size_t n, const DiagnosticSink& diag) {
  const auto real = plat::files::find(file);
  // Each step runs only if the one before gave a value, so every kind of failure ends in the
  // single test below.
  const auto bytes = real ? plat::files::read_all(*real) : std::nullopt;
  const auto content = bytes ? delete_symbol_bytes(*bytes, n) : std::nullopt;
  // The name is evaluated only when `content` exists, which requires that the file was found.
  if (!content || !plat::files::write_atomic(file_or_empty(real), *content)) {
    say(diag, kCancelled);
    return false;
  }
  return true;
}

// ---- the game's readers ----

std::vector<GameTerrainSymbol> read_game_terrain(std::span<const uint8_t> file, const std::array<int, 3>& sides,
                                                 const DiagnosticSink& diag) {
  const auto bodies = record_bodies(file);
  if (bodies.size() > kGameTerrainCapacity)
    say(diag, "Terrain file holds " + std::to_string(bodies.size()) + " symbols; only the first " +
                  std::to_string(kGameTerrainCapacity) + " can be used.  Hit any key...");
  std::vector<GameTerrainSymbol> out;
  for (size_t k = 0; k < bodies.size() && k < kGameTerrainCapacity; ++k) {
    ByteReader r(bodies[k]);
    GameTerrainSymbol s;
    size_t kept = 0;
    // Characters outside 32-126 are skipped without using up a place. At most 12 of the 13 bytes
    // are filled, so the name always ends in a zero.
    for (uint8_t c : r.take(r.count_to(kNameEnd)))
      if (c >= 32 && c <= 126 && kept < 12) s.name[kept++] = c;
    r.get();
    const uint8_t ends[3] = {kLevel2Start, kLevel3Start, kRecordStart};
    for (int i = 0; i < 3; ++i) {
      // The picture runs to its delimiter; only the first side x side bytes of it are the picture.
      const size_t run = i < 2 ? r.count_to(ends[i]) : r.remaining();
      ByteReader level(r.take(run));
      s.level[i] = read_pixels(level, sides[i], sides[i]);
      r.get();
    }
    out.push_back(std::move(s));
  }
  return out;
}

std::vector<GameUnitSymbol> read_game_units(std::span<const uint8_t> file, const DiagnosticSink& diag) {
  const auto bodies = record_bodies(file);
  if (bodies.size() > kGameUnitCapacity)
    say(diag, "Unit symbol file holds " + std::to_string(bodies.size()) + " symbols; only the first " +
                  std::to_string(kGameUnitCapacity) + " can be used.  Hit any key...");
  std::vector<GameUnitSymbol> out;
  for (size_t k = 0; k < bodies.size() && k < kGameUnitCapacity; ++k) {
    ByteReader r(bodies[k]);
    GameUnitSymbol s;
    auto name = r.take(r.count_to(kNameEnd));
    std::copy_n(name.begin(), std::min(name.size(), s.info.name.size()), s.info.name.begin());
    r.get();
    for (int i = 0; i < 3; ++i) {
      // The two variables are initialised left to right, so the width byte is read before the
      // height byte.
      const int x = size_byte(r), y = size_byte(r);
      s.info.x[i] = static_cast<uint8_t>(x);
      s.info.y[i] = static_cast<uint8_t>(y);
      s.level[i] = read_pixels(r, x, y);
      // A wrong byte is reported without waiting for a key, and the symbol is kept, so later
      // symbols keep their index.
      if (i == 0 && r.get() != kLevel2Start) say(diag, "Memory Error # 3.  Continuing Program.", false);
      if (i == 1 && r.get() != kLevel3Start) say(diag, "Memory Error # 4.  Continuing Program.", false);
    }
    out.push_back(std::move(s));
  }
  return out;
}

std::vector<sym_name> sym_name_table(const std::vector<GameUnitSymbol>& units) {
  std::vector<sym_name> t;
  for (const auto& u : units) t.push_back(u.info);
  sym_name end;
  // The marker stands in x[0] of the extra record. Real entries cannot match it because size_byte
  // returns at most 127. The table has this entry even when there are no units.
  end.x[0] = kSectionEnd;
  t.push_back(end);
  return t;
}

}  // namespace formats
