// Saved games and the hand-over file. Every section is measured up to its 254 and only whole records
// inside it are read, so a damaged file can desynchronise nothing that follows it; whatever the file
// lacks is filled in with the new-game tables, each with its end record.
#include "formats/saved_game.h"

#include "formats/base200.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace formats {

namespace {

// These are the byte sizes in the file, not the sizes of the structs. A class is 1 + 12 + 6 pairs
// + 1 = 26 bytes, and a stack is 1 + 2 + 3 + 2 = 8.
constexpr size_t kClassRecord = 26, kUnitRecord = 22, kPlayerRecord = 12, kPoolRecord = 14, kStackRecord = 8;
constexpr size_t kMaxClasses = 2000;
// Beyond this the pool matrix counts as an allocation that cannot be had.
constexpr size_t kMaxPoolMatrix = size_t{64} << 20;

// An empty sink is allowed and drops the message. The fatal flag only marks the diagnostic;
// stopping is left to the caller.
void report(const DiagnosticSink& diag, const std::string& text, bool fatal = false) {
  if (diag) diag(Diagnostic{text, true, fatal});
}

// A stretch of the file given by offset and length, with the closing 254 left out of count.
// terminated is false when the file ended before a 254 came.
struct Section {
  size_t begin = 0, count = 0;
  bool terminated = false;
};

// A reading position that moves forward one section at a time. Damage inside a section cannot
// shift the next one, because pos is set from the 254 and not from the records read.
struct Cursor {
  std::span<const uint8_t> b;
  size_t pos = 0;

  // The bytes up to the next 254 (or the end of the file); moves past the 254.
  Section section() {
    Section s;
    s.begin = std::min(pos, b.size());
    auto it = std::find(b.begin() + static_cast<std::ptrdiff_t>(s.begin), b.end(), kSectionEnd);
    s.count = static_cast<size_t>(it - b.begin()) - s.begin;
    s.terminated = it != b.end();
    pos = s.begin + s.count + (s.terminated ? 1 : 0);
    return s;
  }
  // Makes no bounds check: the caller must know that i + 1 lies inside the file. The readers get
  // this from counting whole records or pairs within a section.
  uint16_t pair(size_t i) const { return from_base200(b[i], b[i + 1]); }
};

// Brings back the sign of a value that was written through its unsigned form, as Out::pair does
// for int16_t.
int16_t as_int16(uint16_t v) { return static_cast<int16_t>(v); }

// Cuts a source longer than N and fills a shorter one up with zeros. A field that is exactly full
// has no closing zero, so it must be read by its size.
template <size_t N>
void copy_bytes(std::array<uint8_t, N>& out, std::span<const uint8_t> src, size_t at, size_t n) {
  out.fill(0);
  std::copy_n(src.begin() + static_cast<std::ptrdiff_t>(at), std::min(n, N), out.begin());
}

// Turns a failed allocation into a report and false. The table readers resize a local vector and
// move it into the game only on success, so on failure the new-game table stays in place.
template <typename T>
bool try_resize(std::vector<T>& v, size_t n, const DiagnosticSink& diag, const char* what) {
  try {
    v.resize(n);
    return true;
  } catch (const std::bad_alloc&) {
    report(diag, std::string("Mem alocation error for ") + what + ".");
    return false;
  }
}

struct HeaderPart {
  std::array<uint8_t, 20> game_name{};
  std::array<uint8_t, 13> map_file_name{};
  bool complete = false;
  bool title_too_long = false;
};

// Reads the two sections both entry points need. An overlong title is cut to 20 bytes and flagged
// but still counts as complete; a missing 254 after either section does not.
HeaderPart read_header(Cursor& c) {
  HeaderPart h;
  Section t = c.section();
  copy_bytes(h.game_name, c.b, t.begin, t.count);
  h.title_too_long = t.count > h.game_name.size();
  if (!t.terminated) return h;
  Section m = c.section();
  copy_bytes(h.map_file_name, c.b, m.begin, m.count);
  h.complete = m.terminated;
  return h;
}

// Reads one game from front to back with a single cursor, so the read methods must run in the
// order of the file. Each one replaces a part of g_, which starts as a new game. The sink is held
// by reference and must outlive the reader, and run() is good for one call since it moves g_ out.
class GameReader {
 public:
  GameReader(std::span<const uint8_t> bytes, const DiagnosticSink& diag) : c_{bytes}, diag_(diag) {}

  std::optional<SavedGame> run() {
    // Set up before anything is read, so a table the file lacks still has its end record.
    g_ = new_game();
    HeaderPart h = read_header(c_);
    if (!h.complete) {
      report(diag_, "Saved game file is damaged: its title or map file name is missing.", true);
      return std::nullopt;
    }
    g_.game_name = h.game_name;
    g_.map_file_name = h.map_file_name;
    if (read_sections()) read_stacks_and_tail();
    else report(diag_, "Saved game file ends early.  The missing parts are left empty.");
    // Needed on the early path too: classes may have been read while the matrix is still the
    // single marker of a new game.
    fit_pool_matrix();
    // g_ is a member, so without the move the whole game would be copied into the result.
    return std::move(g_);
  }

 private:
  Cursor c_;
  const DiagnosticSink& diag_;
  SavedGame g_;
  size_t pool_records_ = 1;

  size_t class_count() const { return g_.classes.empty() ? 0 : g_.classes.size() - 1; }

  // Sections 3 to 11; false when the file ends before the stack section.
  bool read_sections() {
    // The turn is a bare pair with no 254 of its own; the class section begins right behind it.
    if (c_.pos + 2 > c_.b.size()) return false;
    g_.current_turn = as_int16(c_.pair(c_.pos));
    c_.pos += 2;
    // The chain stops at the first section without a 254. What that section held in whole records
    // has been stored by then, and the later tables keep their new-game values.
    return read_classes() && read_names(g_.classval, "Corruption in class value names.") && read_units() &&
           read_unit_names() && read_players() && read_history() && read_pools() && read_pool_contents();
  }

  bool read_classes() {
    Section s = c_.section();
    if (s.count % kClassRecord != 0) report(diag_, "Corruption in class array.");
    // The division drops a broken last record: 60 bytes give two classes, and the 8 bytes left
    // over are ignored.
    size_t n = s.count / kClassRecord;
    if (n > kMaxClasses + 1) {
      report(diag_, "Too many unit classes: only the first 2000 are kept.");
    }
    size_t keep = std::min(n, kMaxClasses + 1);
    std::vector<unit_class> t;
    if (keep > 0 && try_resize(t, keep, diag_, "CLASS")) {
      for (size_t k = 0; k < keep; ++k) {
        // Past the cap the file's own last record becomes the end record.
        size_t rec = (k + 1 == keep) ? n - 1 : k;
        size_t o = s.begin + rec * kClassRecord;
        unit_class& u = t[k];
        u.sym = c_.b[o];
        copy_bytes(u.name, c_.b, o + 1, 12);
        for (size_t v = 0; v < 6; ++v) u.value[v] = as_int16(c_.pair(o + 13 + 2 * v));
        u.player = c_.b[o + 25];
      }
      // The last record becomes the end mark whatever its sym was in the file. class_count()
      // relies on this when it takes one off the size.
      t.back().sym = kEndClassSym;
      g_.classes = std::move(t);
    }
    return s.terminated;
  }

  // A wrong length is reported but is no failure: a short section is filled up with zeros and a
  // long one is cut. The result only tells whether the 254 was there.
  template <size_t N>
  bool read_names(std::array<uint8_t, N>& out, const char* corrupt) {
    Section s = c_.section();
    if (s.count != N) report(diag_, corrupt);
    copy_bytes(out, c_.b, s.begin, s.count);
    return s.terminated;
  }

  bool read_unit_names() {
    bool ok = read_names(g_.unitval, "Corruption in unit value names.");
    g_.unit_facing = -1;
    if (std::memcmp(g_.unitval.data(), "FACING", 6) == 0) {
      // The byte after "FACING" is a number and not text, so it moves to unit_facing and a zero
      // takes its place. write_saved_game puts it back.
      g_.unit_facing = static_cast<int8_t>(g_.unitval[6]);
      g_.unitval[6] = 0;
    }
    return ok;
  }

  bool read_units() {
    Section s = c_.section();
    if (s.count % kUnitRecord != 0) report(diag_, "Corruption in unit_info array.");
    size_t n = s.count / kUnitRecord;
    std::vector<units> t;
    // An empty section keeps the new-game table, so unit_info still has its end record.
    if (n > 0 && try_resize(t, n, diag_, "UNIT INFO")) {
      for (size_t k = 0; k < n; ++k) {
        size_t o = s.begin + k * kUnitRecord;
        units& u = t[k];
        uint16_t num = c_.pair(o);
        // Both marks become -1 in memory, and write_saved_game turns -1 into 10000 again.
        u.unitnum = (num == kOffMap || num == 10000) ? int16_t{-1} : as_int16(num);
        u.class_ = as_int16(c_.pair(o + 2));
        for (size_t v = 0; v < 6; ++v) u.values[v] = as_int16(c_.pair(o + 4 + 2 * v));
        u.hidden = static_cast<int8_t>(c_.b[o + 16]);
        u.startloc = c_.pair(o + 17);
        u.loc = c_.pair(o + 19);
        u.status = static_cast<int8_t>(c_.b[o + 21]);
      }
      t.back().loc = kEndLoc;
      g_.unit_info = std::move(t);
    }
    return s.terminated;
  }

  bool read_players() {
    Section s = c_.section();
    if (s.count % kPlayerRecord != 0) report(diag_, "Corruption in player names.");
    g_.players = {};
    // Records past the size of the players array are ignored, and slots the file does not fill
    // stay blank from the reset above.
    size_t n = std::min(s.count / kPlayerRecord, g_.players.size());
    for (size_t k = 0; k < n; ++k) copy_bytes(g_.players[k].name, c_.b, s.begin + k * kPlayerRecord, 12);
    return s.terminated;
  }

  bool read_history() {
    Section s = c_.section();
    std::vector<uint8_t> h;
    // One byte more than the section, because count leaves out the 254 that the history in memory
    // must end with.
    if (try_resize(h, s.count + 1, diag_, "HISTORY")) {
      std::copy_n(c_.b.begin() + static_cast<std::ptrdiff_t>(s.begin), s.count, h.begin());
      h[s.count] = kSectionEnd;
      g_.history = std::move(h);
    }
    return s.terminated;
  }

  bool read_pools() {
    Section s = c_.section();
    if (s.count % kPoolRecord != 0) report(diag_, "Corruption in pool array.");
    size_t n = s.count / kPoolRecord;
    std::vector<pool> t;
    if (n > 0 && try_resize(t, n, diag_, "POOL")) {
      for (size_t k = 0; k < n; ++k) {
        size_t o = s.begin + k * kPoolRecord;
        copy_bytes(t[k].name, c_.b, o, 12);
        // Read unsigned: a pool may hold up to 39,999 units; only a pair no writer makes counts as the
        // old negative total, stored as 17.
        const uint16_t q = c_.pair(o + 12);
        t[k].qty_in_pool = q > 39999 ? 17 : q;
      }
      t.back().qty_in_pool = -1;
      g_.pools = std::move(t);
    }
    // Taken from the table that was kept, not from n: after an empty section or a failed
    // allocation it is the size of the old table.
    pool_records_ = g_.pools.size();
    return s.terminated;
  }

  bool read_pool_contents() {
    Section s = c_.section();
    size_t size = 0;
    // Dividing the cap avoids a product that could overflow, and the max() avoids dividing by zero
    // when there are no classes. With 2000 classes, up to 33,554 pool records pass.
    bool sized = pool_records_ <= (kMaxPoolMatrix - 1) / std::max<size_t>(class_count(), 1);
    if (sized) {
      size = pool_records_ * class_count() + 1;
      sized = try_resize(g_.units_in_pool, size, diag_, "UNITS IN POOL");
    } else {
      report(diag_, "Mem alocation error for UNITS IN POOL.");
    }
    if (!sized) {
      // Without its matrix no pool can be kept: the pools go back to the end record alone.
      g_.pools = {pool{}};
      pool_records_ = 1;
      // One row for the end record that is left, plus the closing marker.
      g_.units_in_pool.assign(class_count() + 1, 0);
      g_.units_in_pool.back() = kEndPoolMatrix;
      return s.terminated;
    }
    // A matrix of another size is cleared first, then filled in order as far as the pairs go.
    std::fill(g_.units_in_pool.begin(), g_.units_in_pool.end(), 0);
    // Bounded by both the file and the matrix: surplus pairs are ignored, and cells without a pair
    // stay 0.
    size_t pairs = std::min(s.count / 2, size);
    for (size_t k = 0; k < pairs; ++k) {
      uint16_t v = c_.pair(s.begin + 2 * k);
      // Values over 250 are dropped to 0, so a cell cannot look like the closing marker.
      g_.units_in_pool[k] = v > 250 ? 0 : static_cast<uint8_t>(v);
    }
    g_.units_in_pool.back() = kEndPoolMatrix;
    return s.terminated;
  }

  void read_stacks_and_tail() {
    Section s = c_.section();
    // Stricter than the other tables: a section that does not divide into whole records loses its
    // stacks altogether, instead of keeping the whole ones.
    if (s.count % kStackRecord != 0) {
      report(diag_, "Corruption in stack array.  Removing all stack definitions. Hit any.");
      g_.stack = {stk{kEndStackSym, kNoInclude, {0, 0, 0}, 21}};
    } else {
      size_t n = s.count / kStackRecord;
      std::vector<stk> t;
      bool whole = true;  // every record of the section was read
      if (n > 0 && try_resize(t, n, diag_, "STACK DEFS")) {
        size_t k = 0;
        for (; k < n; ++k) {
          size_t o = s.begin + k * kStackRecord;
          stk& r = t[k];
          r.sym = c_.b[o];
          r.include = c_.pair(o + 1);
          if (r.include == 200) r.include = kNoInclude;
          for (size_t q = 0; q < 3; ++q) r.qty[q] = static_cast<int8_t>(c_.b[o + 3 + q]);
          r.player = as_int16(c_.pair(o + 6));
          // The break comes after the record is filled, so the end record itself stays in the
          // table.
          if (r.sym == kEndStackSym) break;
        }
        if (k < n) {
          // An end record before the last place cuts the table and is reported: with five records
          // and the mark in the third, three are kept and whole is false.
          whole = k + 1 == n;
          t.resize(k + 1);
        } else {
          // No end record was found, so the last one read is turned into it.
          t.back().sym = kEndStackSym;
        }
        g_.stack = std::move(t);
      }
      if (!whole || !s.terminated) report(diag_, "File corruption error line 2028 (254).");
    }
    // The setting is the single byte behind the stack section's 254. A file that stops earlier
    // keeps the value from new_game().
    if (!s.terminated || c_.pos >= c_.b.size()) return;
    uint8_t sph = c_.b[c_.pos];
    // Values other than 1 and 4 fall back to 4.
    g_.symbols_per_hex = (sph == 1 || sph == 4) ? sph : 4;
  }

  // Callers index the matrix by pool and class: its size always matches the tables it came with.
  void fit_pool_matrix() {
    // Same formula as in read_pool_contents, so a matrix read there passes unchanged. If the file
    // ends after three classes, one pool record gives 1 * 3 + 1 = 4 bytes, zeros and the marker.
    size_t size = g_.pools.size() * class_count() + 1;
    if (g_.units_in_pool.size() != size) g_.units_in_pool.assign(size, 0);
    g_.units_in_pool.back() = kEndPoolMatrix;
  }
};

// ---- writing ----

struct Out {
  std::vector<uint8_t> b;
  // Data bytes never become section ends: a 254 inside a record is written as 0, as readers store it.
  void byte(uint8_t v) { b.push_back(v == kSectionEnd ? 0 : v); }
  void pair(uint16_t v) { put_base200(b, v); }
  void pair(int16_t v) { pair(static_cast<uint16_t>(v)); }
  template <size_t N>
  void bytes(const std::array<uint8_t, N>& a, size_t n = N) {
    for (size_t k = 0; k < n && k < N; ++k) byte(a[k]);
  }
  void end() { b.push_back(kSectionEnd); }
};

}  // namespace

// Gives each table its end record and nothing else, the state that both the reader and the writer
// expect of an empty table.
SavedGame new_game() {
  SavedGame g;
  g.classes = {unit_class{}};
  for (size_t k = 0; k < 6; ++k) {
    char name[9] = "VALUE #1";
    name[7] = static_cast<char>('1' + k);
    // Eight characters are copied without the closing zero, so the names lie side by side: "VALUE
    // #1" at 0 and "VALUE #6" at 40.
    std::copy_n(name, 8, g.classval.begin() + static_cast<std::ptrdiff_t>(8 * k));
    std::copy_n(name, 8, g.unitval.begin() + static_cast<std::ptrdiff_t>(8 * k));
  }
  g.unit_facing = -1;
  g.unit_info = {units{}};
  g.players = {};
  g.history = {kSectionEnd};
  g.pools = {pool{}};
  g.units_in_pool = {kEndPoolMatrix};
  g.stack = {stk{}};
  g.symbols_per_hex = 4;
  g.current_turn = 1;
  return g;
}

std::optional<SavedGameHeader> read_saved_game_header(std::span<const uint8_t> bytes, const DiagnosticSink& diag) {
  Cursor c{bytes};
  HeaderPart h = read_header(c);
  // Reported here only; the full reader cuts an overlong title silently. The cut title is still
  // returned.
  if (h.title_too_long) report(diag, "Error 1534 (254).");
  if (!h.complete) {
    report(diag, "Saved game file is damaged: its title or map file name is missing.", true);
    return std::nullopt;
  }
  return SavedGameHeader{h.game_name, h.map_file_name};
}

std::optional<SavedGame> read_saved_game(std::span<const uint8_t> bytes, const DiagnosticSink& diag) {
  return GameReader(bytes, diag).run();
}

// Writes the sections in the order GameReader reads them. A table without its end record gets one
// in the output, while g itself is not changed.
std::vector<uint8_t> write_saved_game(const SavedGame& g, bool auto_save) {
  Out o;
  if (auto_save) {
    // 16 bytes and the four letters fill the 20-byte title exactly. Zeros become spaces so that
    // the title does not end before "AUTO".
    for (size_t k = 0; k < 16; ++k) o.byte(g.game_name[k] == 0 ? static_cast<uint8_t>(' ') : g.game_name[k]);
    for (char ch : {'A', 'U', 'T', 'O'}) o.byte(static_cast<uint8_t>(ch));
  } else {
    o.bytes(g.game_name);
  }
  o.end();
  // Six of the 13 bytes are written, enough for a name such as "AB.MAP"; the rest is dropped.
  o.bytes(g.map_file_name, 6);
  o.end();
  o.pair(g.current_turn);

  auto put_class = [&](const unit_class& c) {
    o.byte(c.sym);
    o.bytes(c.name);
    for (int16_t v : c.value) o.pair(v);
    o.byte(c.player);
  };
  for (const unit_class& c : g.classes) put_class(c);
  if (g.classes.empty() || g.classes.back().sym != kEndClassSym) put_class(unit_class{});
  o.end();
  o.bytes(g.classval);
  o.end();

  auto put_unit = [&](const units& u) {
    o.pair(u.unitnum == -1 ? uint16_t{10000} : static_cast<uint16_t>(u.unitnum));
    o.pair(u.class_);
    for (int16_t v : u.values) o.pair(v);
    o.byte(static_cast<uint8_t>(u.hidden));
    o.pair(u.startloc);
    o.pair(u.loc);
    o.byte(static_cast<uint8_t>(u.status));
  };
  for (const units& u : g.unit_info) put_unit(u);
  if (g.unit_info.empty() || g.unit_info.back().loc != kEndLoc) put_unit(units{});
  o.end();

  // A copy, since g is const and its own byte 6 must stay 0 while the file carries the facing
  // there.
  std::array<uint8_t, 48> unitval = g.unitval;
  if (g.unit_facing != -1) unitval[6] = static_cast<uint8_t>(g.unit_facing);
  o.bytes(unitval);
  o.end();

  for (const player_def& p : g.players) {
    o.bytes(p.name);
    // The first blank name is written and closes the list; players behind it are not saved.
    if (p.name[0] == 0) break;
  }
  o.end();

  // The history is cut at its first 254, so the bytes can go out unfiltered. Without a 254 the
  // whole vector is written.
  size_t hend = static_cast<size_t>(std::find(g.history.begin(), g.history.end(), kSectionEnd) - g.history.begin());
  o.b.insert(o.b.end(), g.history.begin(), g.history.begin() + static_cast<std::ptrdiff_t>(hend));
  o.end();

  auto put_pool = [&](const pool& p) {
    o.bytes(p.name);
    // The end record gets two fixed bytes instead of a quantity. The reader does not look for
    // them: it takes the last record of the section as the end.
    if (p.qty_in_pool == -1) {
      o.b.push_back(1);
      o.b.push_back(1);
    } else {
      o.pair(static_cast<uint16_t>(p.qty_in_pool));
    }
  };
  for (const pool& p : g.pools) put_pool(p);
  if (g.pools.empty() || g.pools.back().qty_in_pool != -1) put_pool(pool{});
  o.end();

  // The matrix is written in the shape the reader gives it back, one row per pool record (the end
  // record's included): a game saved after a class or pool was added then reads back and saves again
  // byte for byte. A row the matrix lacks is written as zeros.
  size_t classes = 0;
  while (classes < g.classes.size() && g.classes[classes].sym != kEndClassSym) ++classes;
  size_t pool_records = 0;
  while (pool_records < g.pools.size() && g.pools[pool_records].qty_in_pool != -1) ++pool_records;
  ++pool_records;  // the end record, written even when the table lacks it
  size_t held = g.units_in_pool.size();
  // The marker is no cell. If a pool was added since, two classes and three pool records make 6
  // cells; a matrix of 4 cells and the marker fills the first 4, and the others are written as 0.
  if (held > 0 && g.units_in_pool.back() == kEndPoolMatrix) --held;
  const size_t cells = pool_records * classes;
  for (size_t k = 0; k < cells; ++k) o.pair(uint16_t{k < held ? g.units_in_pool[k] : uint8_t{0}});
  // This pair follows the cells and lands in the reader's last slot, which the reader overwrites
  // with its own marker.
  o.b.push_back(150);
  o.b.push_back(1);
  o.end();

  auto put_stack = [&](const stk& s) {
    o.byte(s.sym);
    o.pair(s.include);
    for (int8_t q : s.qty) o.byte(static_cast<uint8_t>(q));
    o.pair(s.player);
  };
  for (const stk& s : g.stack) put_stack(s);
  if (g.stack.empty() || g.stack.back().sym != kEndStackSym) put_stack(stk{});
  o.end();

  o.byte(g.symbols_per_hex);
  o.end();
  o.b.push_back('r');
  // o.b is a member of a local, which the language does not move from by itself on return.
  return std::move(o.b);
}

// ---- hand-over ----

bool is_safe_game_file_name(std::string_view name) {
  // A single dot is allowed for the extension, but ".." is refused anywhere in the name, as in
  // "A..B".
  if (name.empty() || name == "." || name.find("..") != std::string_view::npos) return false;
  for (char ch : name) {
    auto c = static_cast<unsigned char>(ch);
    // Starting at 33 refuses spaces as well as control bytes, and ':' is refused along with the
    // two slashes.
    if (c < 33 || c > 126 || c == '/' || c == '\\' || c == ':') return false;
  }
  return true;
}

std::optional<Handover> read_handover(std::span<const uint8_t> bytes, const DiagnosticSink& diag) {
  const char* bad_name = "FATAL FILE ERROR: bad file name in 'QZRTL.TMP'.  Hit any key to exit...";
  Handover h;
  // A first byte of 1 means a new game. Other values, and an empty file, go on to the branch for
  // an existing game.
  if (!bytes.empty() && bytes[0] == 1) {
    // Layout: the flag, six name bytes, a 254 at index 7, then the title to the end of the file.
    // The size test must come first, and it also keeps size() - 8 below from wrapping.
    if (bytes.size() < 8 || bytes[7] != kSectionEnd) {
      report(diag, "FATAL FILE ERROR #2.06!  Hit any key to exit...", true);
      return std::nullopt;
    }
    h.new_game = true;
    // Short names are padded with zeros, so the first zero ends the name. If all six are zero the
    // name is empty and is refused below.
    for (size_t k = 1; k <= 6 && bytes[k] != 0; ++k) h.map_file_name.push_back(static_cast<char>(bytes[k]));
    std::copy_n(bytes.begin() + 8, std::min<size_t>(bytes.size() - 8, h.title.size()), h.title.begin());
    if (!is_safe_game_file_name(h.map_file_name)) {
      report(diag, bad_name, true);
      return std::nullopt;
    }
    return h;
  }
  if (bytes.size() < 3) {
    report(diag, "FATAL FILE ERROR: 'QZRTL.TMP' is incomplete.  Hit any key to exit...", true);
    return std::nullopt;
  }
  h.save_file_name = {static_cast<char>(bytes[1]), static_cast<char>(bytes[2])};
  h.save_file_name += ".OPS";
  // Checked after the extension is added; a slash, space or control byte among the two letters is
  // refused here.
  if (!is_safe_game_file_name(h.save_file_name)) {
    report(diag, bad_name, true);
    return std::nullopt;
  }
  return h;
}

std::vector<uint8_t> write_handover_new(const std::string& map_file_name, const std::string& title) {
  std::vector<uint8_t> b{1};
  for (size_t k = 0; k < 6; ++k) b.push_back(k < map_file_name.size() ? static_cast<uint8_t>(map_file_name[k]) : 0);
  b.push_back(kSectionEnd);
  // The title has no terminator; read_handover takes what is left of the file, up to 20 bytes.
  for (size_t k = 0; k < title.size() && k < 20; ++k) b.push_back(static_cast<uint8_t>(title[k]));
  return b;
}

std::vector<uint8_t> write_handover_existing(const std::string& two_letters) {
  std::vector<uint8_t> b{0};
  // With fewer than two letters the output is under three bytes, which read_handover refuses as
  // incomplete.
  for (size_t k = 0; k < 2 && k < two_letters.size(); ++k) b.push_back(static_cast<uint8_t>(two_letters[k]));
  return b;
}

}  // namespace formats
