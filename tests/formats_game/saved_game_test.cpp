// Saved game files and the hand-over file: layout, defaults, every corruption path, round trips.
#include "formats/saved_game.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "formats/history.h"

using namespace formats;

namespace {

// Fills a fixed-width field the way the game tables hold names: zero-padded, cut at N bytes, and
// with no terminator when the text fills it. "RED" in a field of 12 leaves nine zeros; a 20-letter
// title in a field of 20 leaves none. Code that reads such a field back must therefore go by its
// size and not look for a zero.
template <size_t N>
std::array<uint8_t, N> text(const char* s) {
  std::array<uint8_t, N> a{};
  std::memcpy(a.data(), s, std::min(std::strlen(s), N));
  return a;
}

// Gathers what a reader reports, so a test can ask for one exact message or for none at all.
struct Collect {
  std::vector<std::string> messages;
  bool fatal = false;
  // The returned sink holds a pointer to this object, so the Collect must stay alive and in place
  // while a reader uses it. Tests that read more than once mostly take a new Collect per read,
  // because messages pile up and the fatal flag, once set, stays set.
  DiagnosticSink sink() {
    return [this](const Diagnostic& d) {
      messages.push_back(d.message);
      fatal = fatal || d.fatal;
    };
  }
  bool has(const std::string& m) const {
    return std::find(messages.begin(), messages.end(), m) != messages.end();
  }
};

// A game that uses every section: deleted unit, facing, several players, pools, stacks, history events.
SavedGame rich_game() {
  SavedGame g = new_game();
  g.game_name = text<20>("BATTLE OF THE HILLS");
  g.map_file_name = text<13>("AB.MAP");
  g.current_turn = 7;
  // The tables of a new game already hold their end record. They are emptied first and given a new
  // end record last, since one left at the front would end the table before its first entry.
  g.classes.clear();
  for (int k = 0; k < 3; ++k) {
    unit_class c;
    c.sym = static_cast<uint8_t>(k + 2);
    c.name = text<12>(k == 0 ? "INFANTRY" : k == 1 ? "ARMOR" : "ARTILLERY");
    // 39999 is 199 * 200 + 199, the largest number a pair of base-200 digits can hold in the file.
    // The field is a signed 16-bit one, so the same bits are written here as 39999 - 65536 =
    // -25537.
    c.value = {static_cast<int16_t>(k), 5, 39999 - 65536, 12, 0, 250};
    c.player = static_cast<uint8_t>(k % 2);
    g.classes.push_back(c);
  }
  g.classes.push_back(unit_class{});
  std::memcpy(g.classval.data(), "ATTACK  DEFENSE MOVE    RANGE   SUPPLY  MORALE  ", 48);
  // The length is given outright because the text has zeros inside it. Those two zeros fill the
  // 8-byte name FACING; the first of them, byte 6, is where the file carries the facing colour.
  std::memcpy(g.unitval.data(), "FACING\0\0STRENGTHSTEPS   FATIGUE SPARE1  SPARE2  ", 48);
  g.unit_facing = 12;
  g.unit_info.clear();
  for (int k = 0; k < 4; ++k) {
    units u;
    u.unitnum = static_cast<int16_t>(101 + k);
    u.class_ = static_cast<int16_t>(k % 3);
    u.values = {static_cast<int16_t>(k), 3, 4, 5, 6, 999};
    u.startloc = static_cast<uint16_t>(40 + k);
    u.loc = static_cast<uint16_t>(41 + k);
    u.status = static_cast<int8_t>(k == 1 ? kMoved | kAttacked : 0);
    g.unit_info.push_back(u);
  }
  // A deleted unit keeps its slot, so the indexes that the history events below use for the other
  // units do not shift.
  g.unit_info[2].unitnum = -1;
  g.unit_info[2].loc = kOffMap;
  g.unit_info.push_back(units{});
  g.players[0].name = text<12>("BLUE");
  g.players[1].name = text<12>("RED");
  g.players[2].name = text<12>("NEUTRAL");
  // The snapshot is taken from the unit table, so this must come after the last unit and the end
  // record are in place, and before any event is appended.
  clear_replay(g.history, g.unit_info);
  // Unit lists handed to the history writers end with -1, and their entries are indexes into the
  // unit table, not unit numbers.
  std::vector<int16_t> mv{0, 1, -1};
  write_tactical_move(g.history, mv, 41, std::vector<uint8_t>{10, 11}, 43);
  std::vector<int16_t> att{0, -1}, def{3, -1};
  record_combat(g.history, att, def);
  write_die_roll(g.history, std::vector<int>{4, 2});
  write_comment(g.history, "HOLD THE RIDGE");
  write_unit_removed(g.history, 2);
  // Closes the combat opened by record_combat; the die roll, the comment and the removal before it
  // lie inside that combat.
  write_combat_end(g.history);
  g.pools.clear();
  pool p1, p2;
  p1.name = text<12>("RESERVE");
  p1.qty_in_pool = 7;
  p2.name = text<12>("REINFORCE");
  p2.qty_in_pool = 250;
  g.pools = {p1, p2, pool{}};
  // One row per pool record, the end record included, and one column per real class, then the end
  // byte: 3 * 3 + 1 = 10. The values run from 0 to 240, within the 250 that the reader accepts.
  g.units_in_pool.assign(3 * 3 + 1, 0);
  for (size_t k = 0; k < 9; ++k) g.units_in_pool[k] = static_cast<uint8_t>(k * 30);
  g.units_in_pool.back() = kEndPoolMatrix;
  g.stack = {stk{40, 1, {0, 0, 0}, 0}, stk{41, kNoInclude, {0, 0, 0}, 1}, stk{}};
  // Not the default of 4, so a test that finds 1 after a damaged section knows the reader really
  // reached this byte.
  g.symbols_per_hex = 1;
  return g;
}

std::vector<uint8_t> rich_bytes() { return write_saved_game(rich_game(), false); }

// Byte offset just after the n-th 254 (n from 1).
size_t after_section(const std::vector<uint8_t>& b, int n) {
  // Counts raw 254 bytes, so it is right only while no section has that value in its contents. The
  // history needs no special case: its own end mark is also its section end. With fewer than n
  // marks the result is the buffer's size.
  for (size_t i = 0; i < b.size(); ++i)
    if (b[i] == kSectionEnd && --n == 0) return i + 1;
  return b.size();
}

// Replaces the bytes of the section ended by the n-th 254 (1 title ... 9 pools, 10 pool contents, 11 stacks).
std::vector<uint8_t> replace_section(const std::vector<uint8_t>& b, int n, const std::vector<uint8_t>& with) {
  size_t from = n == 1 ? 0 : after_section(b, n - 1);
  if (n == 3) from += 2;  // the class section starts after the turn pair
  // The index of the 254 itself. The mark is kept, so the replacement bytes must not bring their
  // own.
  size_t to = after_section(b, n) - 1;
  std::vector<uint8_t> out(b.begin(), b.begin() + static_cast<std::ptrdiff_t>(from));
  out.insert(out.end(), with.begin(), with.end());
  out.insert(out.end(), b.begin() + static_cast<std::ptrdiff_t>(to), b.end());
  return out;
}

// The rules every game that was read must keep, however damaged its file: each table is non-empty
// and closed by its end record. The ASSERT lines guard the back() calls after them, but a failed
// one leaves only this helper, and the calling test goes on.
void expect_well_formed(const SavedGame& g) {
  ASSERT_FALSE(g.classes.empty());
  EXPECT_EQ(g.classes.back().sym, kEndClassSym);
  ASSERT_FALSE(g.unit_info.empty());
  EXPECT_EQ(g.unit_info.back().loc, kEndLoc);
  ASSERT_FALSE(g.pools.empty());
  EXPECT_EQ(g.pools.back().qty_in_pool, -1);
  ASSERT_FALSE(g.stack.empty());
  EXPECT_EQ(g.stack.back().sym, kEndStackSym);
  ASSERT_FALSE(g.history.empty());
  EXPECT_EQ(g.history.back(), kSectionEnd);
  // The pool end record counts as a row and the class end record does not count as a column. A new
  // game gives 1 * 0 + 1 = 1, just the end byte; the rich game gives 3 * 3 + 1 = 10.
  EXPECT_EQ(g.units_in_pool.size(), g.pools.size() * (g.classes.size() - 1) + 1);
  EXPECT_EQ(g.units_in_pool.back(), kEndPoolMatrix);
  EXPECT_TRUE(g.symbols_per_hex == 1 || g.symbols_per_hex == 4);
}

}  // namespace

TEST(SavedGame, NewGameTables) {
  SavedGame g = new_game();
  ASSERT_EQ(g.classes.size(), 1u);
  EXPECT_EQ(g.classes[0].sym, kEndClassSym);
  EXPECT_EQ(g.classes[0].player, kNoPlayer);
  // Built from both iterators because the six 8-byte names fill the array and leave no terminator.
  EXPECT_EQ(std::string(g.classval.begin(), g.classval.end()),
            "VALUE #1VALUE #2VALUE #3VALUE #4VALUE #5VALUE #6");
  EXPECT_EQ(g.unitval, g.classval);
  ASSERT_EQ(g.unit_info.size(), 1u);
  EXPECT_EQ(g.unit_info[0].loc, kEndLoc);
  EXPECT_EQ(g.history, std::vector<uint8_t>{kSectionEnd});
  ASSERT_EQ(g.pools.size(), 1u);
  EXPECT_EQ(g.pools[0].qty_in_pool, -1);
  EXPECT_EQ(g.units_in_pool, std::vector<uint8_t>{kEndPoolMatrix});
  ASSERT_EQ(g.stack.size(), 1u);
  EXPECT_EQ(g.stack[0].sym, kEndStackSym);
  EXPECT_EQ(g.stack[0].include, 0);
  EXPECT_EQ(g.symbols_per_hex, 4);
  EXPECT_EQ(g.current_turn, 1);
  EXPECT_EQ(g.unit_facing, -1);
  EXPECT_EQ(g.players[0].name[0], 0);
}

// Spells out the whole file by hand, so a layout change that the writer and the reader share,
// which a round trip would not notice, fails here.
TEST(SavedGame, NewGameFileLayout) {
  auto b = write_saved_game(new_game(), false);
  std::vector<uint8_t> want(20, 0);
  want.push_back(254);
  for (int k = 0; k < 6; ++k) want.push_back(0);
  want.insert(want.end(), {254, 0, 1});                    // turn 1
  // A class record is 26 bytes: the symbol, a 12-byte name, six values of two bytes each, and the
  // player.
  want.push_back(250);                                     // class end record
  want.insert(want.end(), 12 + 12, 0);
  want.insert(want.end(), {200, 254});
  for (int k = 1; k <= 6; ++k) {
    std::string n = "VALUE #" + std::to_string(k);
    want.insert(want.end(), n.begin(), n.end());
  }
  want.push_back(254);
  want.insert(want.end(), 19, 0);                          // unit end record: ... loc 150,0
  // The pair 150,0 is 150 * 200 + 0 = 30000. With the 19 zeros before it and the one after, a unit
  // record is 22 bytes.
  want.insert(want.end(), {150, 0, 0, 254});
  for (int k = 1; k <= 6; ++k) {
    std::string n = "VALUE #" + std::to_string(k);
    want.insert(want.end(), n.begin(), n.end());
  }
  want.push_back(254);
  want.insert(want.end(), 12, 0);                          // the first (empty) player ends the list
  want.insert(want.end(), {254, 254});                     // players end; history is just its end mark
  want.insert(want.end(), 12, 0);
  // A pool record is 14 bytes, a 12-byte name and a pair. The matrix end is one byte in memory but
  // a pair in the file, 150 * 200 + 1 = 30001.
  want.insert(want.end(), {1, 1, 254, 150, 1, 254});       // pool end record; matrix end 253
  want.insert(want.end(), {255, 0, 0, 0, 0, 0, 0, 0, 254, 4, 254, 'r'});
  EXPECT_EQ(b, want);
}

TEST(SavedGame, RichGameRoundTripsByteForByte) {
  auto b = rich_bytes();
  Collect c;
  auto g = read_saved_game(b, c.sink());
  ASSERT_TRUE(g);
  // The streamed text is evaluated only when the check fails, so front() is never called on an
  // empty list.
  EXPECT_TRUE(c.messages.empty()) << c.messages.front();
  expect_well_formed(*g);
  EXPECT_EQ(write_saved_game(*g, false), b);

  // Equal bytes alone would also come from a reader and a writer that share the same mistake, so
  // the fields are compared with the game they were built from.
  SavedGame want = rich_game();
  EXPECT_EQ(g->current_turn, 7);
  EXPECT_EQ(g->classes.size(), 4u);
  EXPECT_EQ(g->classes[1].value, want.classes[1].value);
  EXPECT_EQ(g->unit_info.size(), 5u);
  EXPECT_EQ(g->unit_info[2].unitnum, -1);  // deleted slot: written as 10000, read back as -1
  EXPECT_EQ(g->unit_info[2].loc, kOffMap);
  EXPECT_EQ(g->unit_info[1].status, kMoved | kAttacked);
  EXPECT_EQ(g->unit_facing, 12);
  // The colour byte moves into unit_facing on reading and its place in the name is zeroed, which
  // gives back the name as it was before writing.
  EXPECT_EQ(g->unitval[6], 0);
  EXPECT_EQ(g->history, want.history);
  ASSERT_EQ(g->pools.size(), 3u);
  EXPECT_EQ(g->pools[0].name, want.pools[0].name);
  EXPECT_EQ(g->pools[1].name, want.pools[1].name);
  EXPECT_EQ(g->pools[1].qty_in_pool, 250);
  EXPECT_EQ(g->units_in_pool, want.units_in_pool);
  ASSERT_EQ(g->stack.size(), 3u);
  EXPECT_EQ(g->stack[1].include, kNoInclude);
  EXPECT_EQ(g->symbols_per_hex, 1);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(g->players[2].name.data()), 7), "NEUTRAL");
  EXPECT_EQ(g->players[3].name[0], 0);
}

TEST(SavedGame, DeletedUnitIsStoredAs10000) {
  auto b = rich_bytes();
  size_t units = after_section(b, 4);  // after title, map name, classes, class value names
  // Unit records are 22 bytes, so the third starts 44 bytes in. Its number is the pair 50,0, or 50
  // * 200 + 0 = 10000; the edit below makes it 150 * 200 + 1 = 30001.
  size_t third = units + 2 * 22;
  EXPECT_EQ(b[third], 50);
  EXPECT_EQ(b[third + 1], 0);
  b[third] = 150;  // 30001 means the same
  b[third + 1] = 1;
  auto g = read_saved_game(b, nullptr);
  ASSERT_TRUE(g);
  EXPECT_EQ(g->unit_info[2].unitnum, -1);
}

TEST(SavedGame, AutosaveTitle) {
  SavedGame g = new_game();
  g.game_name = text<20>("BATTLE");
  auto b = write_saved_game(g, true);
  // The 20-byte field stays full: 6 letters, 10 spaces in place of the zero padding, then AUTO in
  // the last 4 bytes.
  EXPECT_EQ(std::string(b.begin(), b.begin() + 20), "BATTLE          AUTO");
  EXPECT_EQ(b[20], kSectionEnd);
}

TEST(SavedGame, SymbolsPerHexByte) {
  auto b = rich_bytes();
  ASSERT_EQ(b[b.size() - 3], 1);
  struct Case {
    size_t cut;  // bytes removed from the end
    int value;   // replaces the byte when cut is 0
    int want;
  };
  // In turn: the byte is missing and 4 is assumed; the byte is the last one in the file and still
  // counts without its end mark; 7 is not an accepted value and becomes 4; 4 is read as it is.
  // None of these is reported.
  for (Case k : {Case{3, 0, 4}, Case{2, 0, 1}, Case{0, 7, 4}, Case{0, 4, 4}}) {
    auto f = b;
    if (k.cut) f.resize(f.size() - k.cut);
    else f[f.size() - 3] = static_cast<uint8_t>(k.value);
    Collect c;
    auto g = read_saved_game(f, c.sink());
    ASSERT_TRUE(g);
    EXPECT_EQ(g->symbols_per_hex, k.want) << k.cut << " " << k.value;
    EXPECT_TRUE(c.messages.empty());
  }
}

TEST(SavedGame, StackSectionOfWrongLengthIsDropped) {
  // Stack records are 8 bytes, so 12 bytes cannot be whole records. The entire table is dropped,
  // not just the odd tail.
  auto b = replace_section(rich_bytes(), 11, std::vector<uint8_t>(12, 3));
  Collect c;
  auto g = read_saved_game(b, c.sink());
  ASSERT_TRUE(g);
  EXPECT_TRUE(c.has("Corruption in stack array.  Removing all stack definitions. Hit any."));
  ASSERT_EQ(g->stack.size(), 1u);
  EXPECT_EQ(g->stack[0].sym, kEndStackSym);
  // The end record put in after corruption is not the one a new game has: there include is 0.
  EXPECT_EQ(g->stack[0].include, kNoInclude);
  EXPECT_EQ(g->stack[0].player, 21);
  EXPECT_EQ(g->symbols_per_hex, 1);  // the byte after the section is still found
}

TEST(SavedGame, StackReadingRules) {
  // include 200 reads as none; a record with sym 255 ends the table early, which is reported.
  std::vector<uint8_t> s{40, 1, 0, 0, 0, 0, 0, 0, 255, 0, 0, 0, 0, 0, 0, 3, 42, 0, 0, 0, 0, 0, 0, 0};
  // Three records of 8 bytes. In the first, include is the pair 1,0, or 200. The second has the
  // end symbol and keeps its last byte as the player, 3. The third comes after the end and is what
  // causes the report.
  auto b = replace_section(rich_bytes(), 11, s);
  Collect c;
  auto g = read_saved_game(b, c.sink());
  ASSERT_TRUE(g);
  ASSERT_EQ(g->stack.size(), 2u);
  EXPECT_EQ(g->stack[0].include, kNoInclude);
  EXPECT_EQ(g->stack[1].player, 3);
  EXPECT_TRUE(c.has("File corruption error line 2028 (254)."));

  // No end record in the file: the last record read becomes it, silently.
  b = replace_section(rich_bytes(), 11, {40, 0, 5, 0, 0, 0, 0, 1});
  Collect d;
  g = read_saved_game(b, d.sink());
  ASSERT_TRUE(g);
  ASSERT_EQ(g->stack.size(), 1u);
  // Only the symbol is overwritten; the other fields, such as include 5, stay as they were read.
  // The real stack in that record is lost.
  EXPECT_EQ(g->stack[0].sym, kEndStackSym);
  EXPECT_EQ(g->stack[0].include, 5);
  EXPECT_TRUE(d.messages.empty());
}

TEST(SavedGame, FacingColourComesFromUnitValueNames) {
  SavedGame g = new_game();
  std::memcpy(g.unitval.data(), "FACING", 6);
  // Byte 6 is the one right after the name FACING. Setting it by hand makes the same file that a
  // game with facing on would give.
  g.unitval[6] = 12;
  auto b = write_saved_game(g, false);  // facing off in memory: the byte is written as it stands
  auto r = read_saved_game(b, nullptr);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->unit_facing, 12);
  EXPECT_EQ(r->unitval[6], 0);

  g = new_game();
  g.unit_facing = 9;  // facing on, but no FACING name: the colour byte still lands in byte 7
  b = write_saved_game(g, false);
  r = read_saved_game(b, nullptr);
  ASSERT_TRUE(r);
  // The reader goes by the name alone. The first name here begins with VALUE, so facing stays off
  // and the 9 is left in the text, where the '#' used to be.
  EXPECT_EQ(r->unit_facing, -1);
  EXPECT_EQ(r->unitval[6], 9);
}

TEST(SavedGame, PoolsAndTheirContents) {
  // A pool total up to 39,999 reads back whole; a pair above it (no writer makes one) reads as 17; the
  // end record's 1,1 reads back as the end.
  auto b = rich_bytes();
  size_t pools = after_section(b, 8);
  // The high byte follows the 12-byte pool name. The low byte is 7 from the rich game, so the
  // total becomes 170 * 200 + 7 = 34007; a signed 16-bit field would turn that negative.
  b[pools + 12] = 170;  // 34000 + the low byte: above a signed 16-bit field, within the file's range
  auto g = read_saved_game(b, nullptr);
  ASSERT_TRUE(g);
  EXPECT_EQ(g->pools[0].qty_in_pool, 34000 + b[pools + 13]);
  // Now 250 * 200 + 7 = 50007, above the 39,999 limit.
  b[pools + 12] = 250;
  g = read_saved_game(b, nullptr);
  ASSERT_TRUE(g);
  EXPECT_EQ(g->pools[0].qty_in_pool, 17);
  EXPECT_EQ(g->pools[2].qty_in_pool, -1);

  // A matrix of the wrong size is cleared, then filled as far as its pairs go; values above 250 read 0.
  b = replace_section(rich_bytes(), 10, {0, 9, 1, 50, 1, 51, 150, 1});
  // The four pairs are 9, 1 * 200 + 50 = 250, 1 * 200 + 51 = 251 and 150 * 200 + 1 = 30001. The
  // table needs ten entries, and those without a pair stay 0 up to the end byte.
  Collect c;
  g = read_saved_game(b, c.sink());
  ASSERT_TRUE(g);
  std::vector<uint8_t> want(10, 0);
  want[0] = 9;
  want[1] = 250;
  // 251 and 30001 (the old end pair) are out of range and read 0.
  want[9] = kEndPoolMatrix;
  EXPECT_EQ(g->units_in_pool, want);
  EXPECT_TRUE(c.messages.empty());
}

TEST(SavedGame, ClassSectionDamage) {
  SavedGame big = new_game();
  big.classes.assign(2003, unit_class{});
  // The remainder keeps each symbol below 200, clear of both the end record's 250 and the section
  // mark 254; either of those would change where the table ends.
  for (size_t k = 0; k < 2002; ++k) big.classes[k].sym = static_cast<uint8_t>(k % 200);
  big.classes[2002].name = text<12>("LAST");
  big.units_in_pool.assign(2002 + 1, 0);
  big.units_in_pool.back() = kEndPoolMatrix;
  Collect c;
  auto g = read_saved_game(write_saved_game(big, false), c.sink());
  ASSERT_TRUE(g);
  // The 2000 classes kept plus the end record. The end record is still taken from the file, as its
  // name LAST shows, although two classes before it were dropped.
  EXPECT_EQ(g->classes.size(), 2001u);
  EXPECT_EQ(g->classes.back().name, text<12>("LAST"));
  EXPECT_TRUE(c.has("Too many unit classes: only the first 2000 are kept."));
  expect_well_formed(*g);

  // A class section that is not whole records: reported, the whole records kept, later sections intact.
  auto b = rich_bytes();
  size_t classes = after_section(b, 2) + 2;
  // Four records of 26 bytes and 3 extra make 107, so four whole records are read with 3 left
  // over. The extra bytes come first and shift each record, so only the count and the later
  // sections are checked, not the class contents.
  b.insert(b.begin() + static_cast<std::ptrdiff_t>(classes), {7, 7, 7});
  Collect d;
  g = read_saved_game(b, d.sink());
  ASSERT_TRUE(g);
  EXPECT_TRUE(d.has("Corruption in class array."));
  EXPECT_EQ(g->classes.size(), 4u);
  EXPECT_EQ(g->unit_facing, 12);
  EXPECT_EQ(g->stack.size(), 3u);
}

TEST(SavedGame, OtherWrongLengthSections) {
  struct Case {
    int section;
    std::vector<uint8_t> bytes;
    const char* message;
  };
  // Each length misses a whole number of records: 48 bytes for a block of value names, 22 for a
  // unit, 12 for a player name, 14 for a pool. The filler bytes are never 254, which would end the
  // section early.
  std::vector<Case> cases{
      {4, std::vector<uint8_t>(47, 'A'), "Corruption in class value names."},
      {5, std::vector<uint8_t>(23, 0), "Corruption in unit_info array."},
      {6, std::vector<uint8_t>(50, 'B'), "Corruption in unit value names."},
      {7, std::vector<uint8_t>(13, 'C'), "Corruption in player names."},
      {9, std::vector<uint8_t>(15, 'D'), "Corruption in pool array."},
  };
  for (const Case& k : cases) {
    Collect c;
    auto g = read_saved_game(replace_section(rich_bytes(), k.section, k.bytes), c.sink());
    ASSERT_TRUE(g) << k.message;
    EXPECT_TRUE(c.has(k.message)) << k.message;
    expect_well_formed(*g);
    // The default would be 4, so finding 1 shows that the reader skipped to the section's own end
    // mark and lost none of the later sections.
    EXPECT_EQ(g->symbols_per_hex, 1) << k.message;  // reading stayed in step
  }
}

TEST(SavedGame, TruncatedAtEveryLength) {
  auto b = rich_bytes();
  size_t cut_messages = 0;
  for (size_t n = 0; n < b.size(); ++n) {
    std::vector<uint8_t> f(b.begin(), b.begin() + static_cast<std::ptrdiff_t>(n));
    Collect c;
    auto g = read_saved_game(f, c.sink());
    size_t header = after_section(b, 2);
    // Title and map name are the one part a game cannot do without. Any cut before the second 254
    // is fatal; from there on a game comes back, even when the turn pair is missing.
    if (n < header) {
      EXPECT_FALSE(g) << n;
      EXPECT_TRUE(c.fatal) << n;
      continue;
    }
    ASSERT_TRUE(g) << n;
    expect_well_formed(*g);
    // Whatever was read writes out as a complete file that reads back the same.
    auto w = write_saved_game(*g, false);
    auto again = read_saved_game(w, nullptr);
    ASSERT_TRUE(again) << n;
    // The second writing is compared with the first and not with the cut file, because the parts
    // filled in on reading make the first writing longer.
    EXPECT_EQ(write_saved_game(*again, false), w) << n;
    // Counted rather than required at each length, since some cuts near the end are silent: losing
    // the last two or three bytes is not reported.
    if (c.has("Saved game file ends early.  The missing parts are left empty.")) ++cut_messages;
  }
  EXPECT_GT(cut_messages, 0u);
}

TEST(SavedGame, Header) {
  auto b = rich_bytes();
  Collect c;
  auto h = read_saved_game_header(b, c.sink());
  ASSERT_TRUE(h);
  EXPECT_EQ(h->game_name, text<20>("BATTLE OF THE HILLS"));
  EXPECT_EQ(h->map_file_name, text<13>("AB.MAP"));
  EXPECT_TRUE(c.messages.empty());

  // Both names are longer than their fields. The 25-letter title is cut to 20 and the 16-letter
  // map name to 13, yet reading goes on, and each name still ends at its own 254.
  std::string title(25, 'T'), map = "ABCDEFGHIJKLMNOP";
  std::vector<uint8_t> f(title.begin(), title.end());
  f.push_back(254);
  f.insert(f.end(), map.begin(), map.end());
  f.push_back(254);
  Collect d;
  h = read_saved_game_header(f, d.sink());
  ASSERT_TRUE(h);
  EXPECT_TRUE(d.has("Error 1534 (254)."));
  EXPECT_EQ(h->game_name, text<20>(std::string(20, 'T').c_str()));
  EXPECT_EQ(h->map_file_name, text<13>("ABCDEFGHIJKLM"));

  Collect e;
  // The second 254 never comes, so the map name has no end and no header is returned.
  EXPECT_FALSE(read_saved_game_header(std::vector<uint8_t>{'A', 'B', 254, 'C'}, e.sink()));
  EXPECT_TRUE(e.fatal);
}

TEST(Handover, WritersMatchTheLayout) {
  std::vector<uint8_t> want{1, 'A', 'B', '.', 'M', 'A', 'P', 254};
  std::string title = "SPRING OFFENSIVE";
  want.insert(want.end(), title.begin(), title.end());
  EXPECT_EQ(write_handover_new("AB.MAP", title), want);
  auto longer = write_handover_new("AB.MAP", std::string(30, 'X'));
  // A first byte, six letters of map name and the 254 make 8; the title is cut to 20 and has no
  // end mark after it.
  EXPECT_EQ(longer.size(), 8u + 20u);
  EXPECT_EQ(write_handover_existing("CD"), (std::vector<uint8_t>{0, 'C', 'D'}));
}

TEST(Handover, Reader) {
  Collect c;
  auto h = read_handover(write_handover_new("AB.MAP", "SPRING OFFENSIVE"), c.sink());
  ASSERT_TRUE(h);
  EXPECT_TRUE(h->new_game);
  EXPECT_EQ(h->map_file_name, "AB.MAP");
  EXPECT_EQ(h->title, text<20>("SPRING OFFENSIVE"));

  std::vector<uint8_t> longtitle{1, 'A', 'B', '.', 'M', 'A', 'P', 254};
  longtitle.insert(longtitle.end(), 30, 'Y');
  h = read_handover(longtitle, nullptr);
  ASSERT_TRUE(h);
  EXPECT_EQ(h->title, text<20>(std::string(20, 'Y').c_str()));

  h = read_handover(write_handover_existing("CD"), nullptr);
  ASSERT_TRUE(h);
  EXPECT_FALSE(h->new_game);
  // The file holds only the two letters; the reader adds the extension.
  EXPECT_EQ(h->save_file_name, "CD.OPS");
  // A first byte of 7 is taken as an existing game just as 0 is, and bytes after the two letters
  // are ignored.
  h = read_handover(std::vector<uint8_t>{7, 'Z', 'Q', 99}, nullptr);
  ASSERT_TRUE(h);
  EXPECT_EQ(h->save_file_name, "ZQ.OPS");

  struct Bad {
    std::vector<uint8_t> bytes;
    const char* message;
  };
  // In order: a map name with no 254 after it, twice; names with path characters, for a new and
  // for an existing game; then files too short to hold the two letters, down to an empty one. Each
  // must give no result, a fatal report and its own message.
  std::vector<Bad> bad{
      {{1, 'A', 'B', '.', 'M', 'A', 'P', 'X', 'T'}, "FATAL FILE ERROR #2.06!  Hit any key to exit..."},
      {{1, 'A', 'B'}, "FATAL FILE ERROR #2.06!  Hit any key to exit..."},
      {{1, '.', '.', '/', 'e', 't', 'c', 254}, "FATAL FILE ERROR: bad file name in 'QZRTL.TMP'.  Hit any key to exit..."},
      {{0, '.', '/'}, "FATAL FILE ERROR: bad file name in 'QZRTL.TMP'.  Hit any key to exit..."},
      {{0, 'A'}, "FATAL FILE ERROR: 'QZRTL.TMP' is incomplete.  Hit any key to exit..."},
      {{}, "FATAL FILE ERROR: 'QZRTL.TMP' is incomplete.  Hit any key to exit..."},
  };
  for (const Bad& k : bad) {
    Collect d;
    EXPECT_FALSE(read_handover(k.bytes, d.sink())) << k.message;
    EXPECT_TRUE(d.fatal);
    EXPECT_TRUE(d.has(k.message)) << k.message;
  }
}

TEST(Handover, SafeFileNames) {
  for (const char* ok : {"AB.MAP", "ZZ.OPS", "AUTOSAV.OPS", "ab.sym"}) EXPECT_TRUE(is_safe_game_file_name(ok)) << ok;
  // Besides path separators and the drive colon, the check refuses control characters, spaces and
  // two dots in a row, so "AB..OPS" fails although it names no other directory. Lower case is
  // accepted, as "ab.sym" above shows.
  for (const char* bad : {"", ".", "..", "../AB.MAP", "A/B", "A\\B", "C:AB", "AB\x01", "A B", "AB..OPS"})
    EXPECT_FALSE(is_safe_game_file_name(bad)) << bad;
}
