// Symbol set files: header, records, the editor's rewrites and the game's readers.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "formats/symbol_set.h"
#include "platform/files.h"
#include "tests/common/file_size_limit.h"
#include "tests/common/temp_dir.h"

namespace formats {
namespace {

using Bytes = std::vector<uint8_t>;

void add(Bytes& b, const Bytes& more) { b.insert(b.end(), more.begin(), more.end()); }
std::string str(std::span<const uint8_t> a) {
  std::string s(a.begin(), a.end());
  return s.substr(0, s.find('\0'));
}

// Each file test runs in a fresh empty directory of its own.
class SymbolFilesInTempDir : public ::testing::Test {
 protected:
  // Being a member, it is built before SetUp runs and anew for each test, so the bare file names
  // used below land in the temporary directory.
  qet_test::TempDir dir_{"symmap"};
  void put(const std::string& name, const Bytes& b) { ASSERT_TRUE(plat::files::write_atomic(name, b)); }
  // The fallback byte 0xEE keeps a file that can't be read from comparing equal to an empty one.
  Bytes get(const std::string& name) { return plat::files::read_all(name).value_or(Bytes{0xEE}); }

  // A user's own files of the names the DOS editor worked through are never touched.
  void SetUp() override {
    put("TEMP.DAT", {'m', 'i', 'n', 'e'});
    put("QZRTL.TMP", {1, 'A', 'B'});
  }
  // Call this after a rewrite, to show that saving or deleting didn't pass through files of these
  // names.
  void expect_work_files_untouched() {
    EXPECT_EQ(get("TEMP.DAT"), (Bytes{'m', 'i', 'n', 'e'}));
    EXPECT_EQ(get("QZRTL.TMP"), (Bytes{1, 'A', 'B'}));
  }

  std::vector<Diagnostic> said;
  // The returned function holds the fixture pointer and appends to said, so messages add up over
  // several calls. A test that counts them per step must clear said in between.
  DiagnosticSink sink() {
    return [this](const Diagnostic& d) { said.push_back(d); };
  }
};

// Fills each zoom level with a running pattern that starts at fill: 4 gives 4, 5, up to 15, then 0
// again. Pixels stay in 0 to 15, so none is clipped or taken for a delimiter, and records with
// different fill values below 16 can be told apart. Names are cut at 10 characters.
SymbolRecord named(const std::string& name, const std::array<int, 3>& x, const std::array<int, 3>& y, uint8_t fill) {
  SymbolRecord r = blank_symbol(x, y);
  std::copy_n(name.begin(), std::min<size_t>(name.size(), 10), r.name.begin());
  for (auto& b : r.bitmap)
    for (size_t i = 0; i < b.size(); ++i) b[i] = static_cast<uint8_t>((fill + i) % 16);
  return r;
}

// Each side is twice its factor. Terrain records don't store their sizes, so the reading functions
// need these passed in.
const std::array<int, 3> kSides{6, 30, 56};  // the default factors 3, 15, 28

// Makes n records named U0, U1 and so on, with levels of 2 by 3, 3 by 4 and 4 by 5 pixels. With a
// two-character name a record is 50 bytes. The sizes differ between width and height, so swapping
// them would be noticed.
Bytes unit_file(int n) {
  Bytes f;
  for (int i = 0; i < n; ++i)
    add(f, encode_symbol(named("U" + std::to_string(i), {2, 3, 4}, {3, 4, 5}, static_cast<uint8_t>(i)),
                         SymbolKind::unit));
  return f;
}

TEST(SetHeader, NameRoundTripsByteForByte) {
  // Covers an empty name, a short one and one that fills the 20-byte field. The file is the three
  // factors plus the name alone, with no padding or terminator, so an empty name gives 3 bytes.
  for (std::string name : {"", "WW2 EUROPE", "EXACTLY TWENTY CHARS"}) {
    Bytes file{3, 15, 28};
    add(file, Bytes(name.begin(), name.end()));
    const auto h = parse_set_header(file);
    ASSERT_TRUE(h);
    EXPECT_EQ(h->zoom1, 3);
    EXPECT_EQ(h->zoom3, 28);
    EXPECT_EQ(str(h->game_name), name);
    EXPECT_EQ(write_set_header(*h), file);
  }
}

TEST(SetHeader, ReaderStopsAtZeroAtTwentyAndAtTheEnd) {
  Bytes file{static_cast<uint8_t>(-2), 60, 1, 'A', 'B', 0, 'C'};
  auto h = parse_set_header(file);
  ASSERT_TRUE(h);
  EXPECT_EQ(h->zoom1, -2);
  EXPECT_EQ(str(h->game_name), "AB");
  // The 'C' after the zero was not taken in, so the rest of the field stays zero.
  EXPECT_EQ(h->game_name[3], 0);
  file = {1, 2, 3};
  file.insert(file.end(), 30, 'X');
  h = parse_set_header(file);
  EXPECT_EQ(std::string(h->game_name.begin(), h->game_name.end()), std::string(20, 'X'));
  EXPECT_FALSE(parse_set_header(Bytes{1, 2}));
  EXPECT_EQ(terrain_sides(SetHeader{}), kSides);
  // Factors of 0 and below give a side of 0 rather than a negative one, and 60 doubles to 120.
  EXPECT_EQ(terrain_sides(SetHeader{0, -5, 60, {}}), (std::array<int, 3>{0, 0, 120}));
}

TEST(SymbolRecordBytes, DefaultFactorsGiveTerrainLevelsOf36_900_3136Pixels) {
  SymbolRecord t = named("FOREST", kSides, kSides, 1);
  const Bytes b = encode_symbol(t, SymbolKind::terrain);
  // One '{', six name bytes and ':', then 36 pixels, '[', 900 pixels, '(' and 3136 pixels: 4082
  // bytes. The delimiters therefore sit at offsets 0, 7, 44 and 945.
  ASSERT_EQ(b.size(), 1 + 6 + 1 + 36 + 1 + 900 + 1 + 3136u);
  EXPECT_EQ(b[0], '{');
  EXPECT_EQ(b[7], ':');
  EXPECT_EQ(b[8 + 36], '[');
  EXPECT_EQ(b[8 + 36 + 1 + 900], '(');
  const auto back = parse_symbol(b, 0, SymbolKind::terrain, kSides, {});
  ASSERT_TRUE(back);
  EXPECT_EQ(str(back->name), "FOREST");
  EXPECT_EQ(back->bitmap, t.bitmap);
}

TEST(SymbolRecordBytes, UnitRecordCarriesItsSizes) {
  const SymbolRecord u = named("TANK", {3, 10, 14}, {3, 10, 18}, 4);
  const Bytes b = encode_symbol(u, SymbolKind::unit);
  // Unlike terrain, each level has a width and a height byte in front of its pixels: 9, 100 and 14
  // * 18 = 252 pixels here, 375 bytes altogether. The sizes read back come from these bytes, not
  // from the kSides passed to parse_symbol.
  ASSERT_EQ(b.size(), 1 + 4 + 1 + 2 + 9 + 1 + 2 + 100 + 1 + 2 + 14 * 18u);
  EXPECT_EQ(b[6], 3);
  EXPECT_EQ(b[7], 3);
  const auto back = parse_symbol(b, 0, SymbolKind::unit, kSides, {});
  ASSERT_TRUE(back);
  EXPECT_EQ(back->x, u.x);
  EXPECT_EQ(back->y, u.y);
  EXPECT_EQ(back->bitmap, u.bitmap);
}

TEST(SymbolRecordBytes, WriterNeverProducesADelimiter) {
  SymbolRecord u = named("A{B:C", {2, 123, 125}, {1, 1, 200}, 0);
  u.bitmap[0] = {123, 200};
  const Bytes b = encode_symbol(u, SymbolKind::unit);
  EXPECT_EQ(count_symbol_records(b), 1u);
  const auto back = parse_symbol(b, 0, SymbolKind::unit, kSides, {});
  ASSERT_TRUE(back);
  EXPECT_EQ(str(back->name), "A B C");
  EXPECT_EQ(back->bitmap[0], (Bytes{15, 15}));
  EXPECT_EQ(back->x[1], 120);  // 123 would read as '{'
  EXPECT_EQ(back->x[2], 125);  // too large to show, yet a size the file reads back
  EXPECT_EQ(back->y[2], 120);  // 200 would read as a negative size
}

TEST(SymbolRecordBytes, StrayBytesAfterARecordAreIgnored) {
  Bytes f = encode_symbol(named("ONE", kSides, kSides, 1), SymbolKind::terrain);
  add(f, {9, 9, 9, 0, 1});
  add(f, encode_symbol(named("TWO", kSides, kSides, 2), SymbolKind::terrain));
  add(f, {'x', 'y'});
  std::vector<Diagnostic> said;
  auto sink = [&](const Diagnostic& d) { said.push_back(d); };
  ASSERT_EQ(count_symbol_records(f), 2u);
  const auto two = parse_symbol(f, 1, SymbolKind::terrain, kSides, sink);
  ASSERT_TRUE(two);
  EXPECT_EQ(str(two->name), "TWO");
  EXPECT_EQ(two->bitmap, named("TWO", kSides, kSides, 2).bitmap);
  const auto game = read_game_terrain(f, kSides, sink);
  ASSERT_EQ(game.size(), 2u);
  EXPECT_EQ(str(game[0].name), "ONE");
  // The five stray bytes come right behind the last level of ONE. The game reader takes side times
  // side pixels and drops the rest, so they don't show up in the symbol.
  EXPECT_EQ(game[0].level[2], named("ONE", kSides, kSides, 1).bitmap[2]);
  EXPECT_EQ(game[1].level[2], two->bitmap[2]);
  EXPECT_TRUE(said.empty());
  EXPECT_FALSE(parse_symbol(f, 2, SymbolKind::terrain, kSides, sink));
}

TEST(SymbolRecordBytes, MisplacedDelimitersGiveErrors20And21) {
  // With sides of 2 each level is 4 pixels. An 'x' stands where '[' belongs and a 'y' where '('
  // belongs, and each gives its own message while the pixels behind it are still read in place.
  Bytes f{'{', 'A', ':', 1, 2, 3, 4, 'x', 1, 2, 3, 4, 'y', 1, 2, 3, 4};
  std::vector<std::string> said;
  const auto r = parse_symbol(f, 0, SymbolKind::terrain, {2, 2, 2}, [&](const Diagnostic& d) {
    said.push_back(d.message);
    EXPECT_TRUE(d.wait_key);
  });
  ASSERT_TRUE(r);
  EXPECT_EQ(said, (std::vector<std::string>{"FILE ERROR #20.  Hit any key to continue...",
                                            "FILE ERROR #21.  Hit any key to continue..."}));
  EXPECT_EQ(r->bitmap[2], (Bytes{1, 2, 3, 4}));  // reading went on
}

TEST(SymbolRecordBytes, EveryCutOffLengthReadsSafely) {
  Bytes f = encode_symbol(named("T", {4, 6, 8}, {4, 6, 8}, 3), SymbolKind::terrain);
  add(f, unit_file(2));
  // Runs through each prefix including the empty and the complete file, with terrain and unit
  // records mixed, so both kinds of parser also meet records of the other kind.
  for (size_t n = 0; n <= f.size(); ++n) {
    const std::span<const uint8_t> part(f.data(), n);
    const size_t count = count_symbol_records(part);
    // Goes one past the last record, to check that an index equal to the count gives no terrain
    // symbol.
    for (size_t k = 0; k < count + 1; ++k) {
      const auto t = parse_symbol(part, k, SymbolKind::terrain, {4, 6, 8}, {});
      const auto u = parse_symbol(part, k, SymbolKind::unit, {}, {});
      EXPECT_EQ(t.has_value(), k < count);
      if (u) {
        // A unit that is cut off may be refused, but if one is returned its pixel arrays must
        // match its sizes, since callers index by them.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(u->bitmap[i].size(), size_t(u->x[i]) * size_t(u->y[i]));
      }
    }
    // The game readers return one entry for each '{', even for a record that was cut short, so
    // symbol numbers stay in step with the file.
    EXPECT_EQ(read_game_terrain(part, {4, 6, 8}, {}).size(), count);
    const auto units = read_game_units(part, {});
    ASSERT_EQ(units.size(), count);
    for (const auto& s : units)
      for (int i = 0; i < 3; ++i) EXPECT_EQ(s.level[i].size(), size_t(s.info.x[i]) * s.info.y[i]);
    // The empty prefix has no record to replace. From one byte on, the '{' is there and record 0
    // exists.
    if (n > 0) {
      EXPECT_EQ(replace_symbol_bytes(part, 0, encode_symbol(named("R", {1, 1, 1}, {1, 1, 1}, 0), SymbolKind::unit))
                    .empty(),
                false);
      EXPECT_EQ(delete_symbol_bytes(part, 0).has_value(), count > 0);
    }
  }
}

TEST(GameReaders, TerrainTakesNamesAndPixelsByDelimiters) {
  // The reader drops the unprintable 1 and keeps 12 characters, which gives "Water LongNa".
  Bytes f{'{', 'W', 1, 'a', 't', 'e', 'r', ' ', 'L', 'o', 'n', 'g', 'N', 'a', 'm', 'e', 'X', ':'};
  // With sides 1, 2 and 2 the levels need 1, 4 and 4 pixels but hold 2, 7 and 1. Each level is
  // found by its delimiter, so a surplus in one doesn't shift the next.
  add(f, {1, 20, '[', 5, 6, 7, 8, 9, 1, 1, '(', 3});
  std::vector<Diagnostic> said;
  const auto t = read_game_terrain(f, {1, 2, 2}, [&](const Diagnostic& d) { said.push_back(d); });
  ASSERT_EQ(t.size(), 1u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(t[0].name.data())), "Water LongNa");
  EXPECT_EQ(t[0].level[0], (Bytes{1}));             // only the first side x side bytes
  EXPECT_EQ(t[0].level[1], (Bytes{5, 6, 7, 8}));
  EXPECT_EQ(t[0].level[2], (Bytes{3, 0, 0, 0}));    // missing pixels are 0
  // 200, 16 and 255 all lie above 15, and each one reads as 15.
  Bytes g{'{', 'A', ':', 200, '[', 16, '(', 255};
  const auto t2 = read_game_terrain(g, {1, 1, 1}, {});
  EXPECT_EQ(t2[0].level[0], (Bytes{15}));
  EXPECT_EQ(t2[0].level[1], (Bytes{15}));
  EXPECT_EQ(t2[0].level[2], (Bytes{15}));
  EXPECT_TRUE(said.empty());
}

TEST(GameReaders, UnitsBySizesWithMemoryErrors3And4) {
  Bytes f = unit_file(2);
  auto u = read_game_units(f, {});
  ASSERT_EQ(u.size(), 2u);
  EXPECT_EQ(str(u[1].info.name), "U1");
  EXPECT_EQ(u[1].info.x[2], 4);
  EXPECT_EQ(u[1].info.y[2], 5);
  EXPECT_EQ(u[1].level[2], named("U1", {2, 3, 4}, {3, 4, 5}, 1).bitmap[2]);
  const auto table = sym_name_table(u);
  ASSERT_EQ(table.size(), 3u);
  // The table has one entry more than there are units, and a first width of 254 marks it as the
  // end.
  EXPECT_EQ(table[2].x[0], 254);

  // Sizes that claim more pixels than the record holds: both delimiters are then "missing".
  Bytes bad{'{', 'B', ':', 50, 50, 1, 2, '[', 1, 1, 7, '(', 1, 1, 9};
  add(bad, unit_file(1));
  std::vector<Diagnostic> said;
  u = read_game_units(bad, [&](const Diagnostic& d) { said.push_back(d); });
  ASSERT_EQ(u.size(), 2u);
  ASSERT_EQ(said.size(), 2u);
  EXPECT_EQ(said[0].message, "Memory Error # 3.  Continuing Program.");
  EXPECT_EQ(said[1].message, "Memory Error # 4.  Continuing Program.");
  // The level keeps the claimed size of 50 * 50, so the pixel array still agrees with the sizes in
  // the record.
  EXPECT_EQ(u[0].level[0].size(), 2500u);
  EXPECT_EQ(str(u[1].info.name), "U0");  // the next record is untouched
  EXPECT_EQ(u[1].level[0], named("U0", {2, 3, 4}, {3, 4, 5}, 0).bitmap[0]);

  // Negative sizes hold no pixels and never read as the end byte 254.
  Bytes neg{'{', 'N', ':', 254, 254, '[', 1, 1, 3, '(', 1, 1, 4};
  u = read_game_units(neg, {});
  EXPECT_EQ(u[0].info.x[0], 0);
  EXPECT_TRUE(u[0].level[0].empty());
  EXPECT_EQ(u[0].level[2], (Bytes{4}));
}

TEST(GameReaders, SymbolsBeyondTheTablesAreReportedAndDropped) {
  Bytes t;
  // The smallest complete terrain record with sides of 1, 8 bytes long. The limit is 200 for
  // terrain, so 203 loses three and gives a single message naming the number found.
  for (int i = 0; i < 203; ++i) add(t, {'{', 'T', ':', 1, '[', 1, '(', 1});
  std::vector<Diagnostic> said;
  auto sink = [&](const Diagnostic& d) { said.push_back(d); };
  EXPECT_EQ(read_game_terrain(t, {1, 1, 1}, sink).size(), 200u);
  ASSERT_EQ(said.size(), 1u);
  EXPECT_NE(said[0].message.find("203"), std::string::npos);
  said.clear();
  EXPECT_EQ(read_game_units(unit_file(252), sink).size(), 251u);
  ASSERT_EQ(said.size(), 1u);
  EXPECT_NE(said[0].message.find("252"), std::string::npos);
  said.clear();
  // Exactly 251 units still fit, so nothing is dropped and nothing is reported.
  EXPECT_EQ(read_game_units(unit_file(251), sink).size(), 251u);
  EXPECT_TRUE(said.empty());
}

TEST(SymbolNames, SiblingsAndNewBaseNames) {
  EXPECT_EQ(set_filename("AB.SET", 'T'), "AB.TER");
  EXPECT_EQ(set_filename("AB.SET", 'U'), "AB.SYM");
  // The base name keeps its case while the new extension comes out in capitals.
  EXPECT_EQ(set_filename("ab.ter", 'S'), "ab.SET");
}

TEST_F(SymbolFilesInTempDir, NewBaseNameIsTheFirstWithoutAHeader) {
  EXPECT_EQ(get_new_filename(), "AA");
  put("AA.SET", {3, 15, 28});
  put("ab.set", {3, 15, 28});
  put("AC.TER", {});  // a leftover terrain or unit file keeps its name taken
  put("ad.sym", {});
  // AA and AB are taken by header files in either case, AC and AD by leftovers, so AE is the first
  // free name.
  EXPECT_EQ(get_new_filename(), "AE");
  put("AE.Set", {3, 15, 28});
  EXPECT_EQ(get_new_filename(), "AF");
}

TEST_F(SymbolFilesInTempDir, SetsAreListedAndPicked) {
  put("BB.SET", {1, 2, 3});
  put("aa.set", {1, 2, 3});
  put("CC.TER", {});
  // The order ignores case: a plain byte comparison would put "BB.SET" first. The terrain file
  // isn't listed, as sets are found by their header file.
  EXPECT_EQ(list_symbol_sets(), (std::vector<std::string>{"aa.set", "BB.SET"}));
  EXPECT_EQ(get_filename(1, sink()), "BB.SET");
  EXPECT_TRUE(said.empty());
  // Numbers start at 0, so 2 is past the end of a list of two. It gets the same message as having
  // no sets at all.
  EXPECT_FALSE(get_filename(2, sink()));
  ASSERT_EQ(said.size(), 1u);
  EXPECT_EQ(said[0].message, "FILE ERROR #12.  NO SYMBOL SETS FOUND!  Hit any key...");
}

TEST_F(SymbolFilesInTempDir, HeaderFileSavedAndRead) {
  SetHeader h;
  h.zoom2 = 20;
  const std::string name = "MY SET";
  std::copy(name.begin(), name.end(), h.game_name.begin());
  ASSERT_TRUE(save_game_set_file("AB.SET", h, sink()));
  // The name is written up to its first zero, without padding. The factors 3 and 28 are the
  // defaults of SetHeader.
  EXPECT_EQ(get("AB.SET"), (Bytes{3, 20, 28, 'M', 'Y', ' ', 'S', 'E', 'T'}));
  const auto back = get_existing_factors("ab.set", sink());
  ASSERT_TRUE(back);
  EXPECT_EQ(back->zoom2, 20);
  EXPECT_EQ(back->game_name, h.game_name);
  EXPECT_FALSE(get_existing_factors("ZZ.SET", sink()));
  ASSERT_EQ(said.size(), 1u);
  EXPECT_EQ(said[0].message, "FILE ERROR #13.  File ZZ.SET NOT FOUND. Hit any key...");
}

TEST_F(SymbolFilesInTempDir, SavingAppendsNewSymbolsAndCountsThem) {
  // The result is the last number, not a count, so a file that doesn't exist yet gives -1 and the
  // first new symbol becomes 0.
  EXPECT_EQ(get_last_symbol_number("AB.TER"), -1);
  for (int i = 0; i < 3; ++i) {
    const auto rec = named("T" + std::to_string(i), kSides, kSides, static_cast<uint8_t>(i));
    // A number equal to the count of symbols in the file appends; the first pass also creates the
    // file.
    ASSERT_TRUE(save_terrain_to_disk("AB.TER", static_cast<size_t>(i), SymbolKind::terrain, rec, kSides, sink()));
  }
  EXPECT_EQ(get_last_symbol_number("ab.ter"), 2);
  const auto one = load_in_terrain_from_disk("AB.TER", 1, SymbolKind::terrain, kSides, sink());
  ASSERT_TRUE(one);
  EXPECT_EQ(str(one->name), "T1");
  EXPECT_EQ(one->x, kSides);
  EXPECT_TRUE(said.empty());
  expect_work_files_untouched();
}

TEST_F(SymbolFilesInTempDir, ReplacingTheFirstLeavesTheRestByteIdentical) {
  Bytes file{'s', 't'};  // stray bytes before the first record are kept
  add(file, unit_file(3));
  add(file, {7, 7});
  put("AB.SYM", file);
  // Measured in the old file, since the new record has a different length. It is 2 + 50 = 52, and
  // everything from there on must move over unchanged, including the two 7s at the end.
  const auto first_end = *symbol_record_offset(file, 1);
  const auto rec = named("NEW", {5, 5, 5}, {5, 5, 5}, 9);
  ASSERT_TRUE(save_terrain_to_disk("ab.sym", 0, SymbolKind::unit, rec, kSides, sink()));
  const Bytes after = get("AB.SYM");
  Bytes want{'s', 't'};
  add(want, encode_symbol(rec, SymbolKind::unit));
  want.insert(want.end(), file.begin() + static_cast<ptrdiff_t>(first_end), file.end());
  EXPECT_EQ(after, want);
  expect_work_files_untouched();
  EXPECT_TRUE(said.empty());
}

TEST_F(SymbolFilesInTempDir, ReplacingTheOnlyOrTheLastCopiesNothingAfterIt) {
  // Bytes before and after a single record both vanish when it is replaced, unlike the test above,
  // where later records follow and the leading bytes are kept.
  Bytes only{1, 2};
  add(only, unit_file(1));
  add(only, {3, 4});
  put("AB.SYM", only);
  const auto rec = named("ONLY", {1, 1, 1}, {1, 1, 1}, 2);
  ASSERT_TRUE(save_terrain_to_disk("AB.SYM", 0, SymbolKind::unit, rec, kSides, sink()));
  EXPECT_EQ(get("AB.SYM"), encode_symbol(rec, SymbolKind::unit));

  Bytes two = unit_file(2);
  add(two, {3, 4});
  put("AB.SYM", two);
  ASSERT_TRUE(save_terrain_to_disk("AB.SYM", 1, SymbolKind::unit, rec, kSides, sink()));
  // Replacing the last of several keeps the file up to the start of that record, then ends with
  // the new one; the trailing 3 and 4 are gone.
  Bytes want(two.begin(), two.begin() + static_cast<ptrdiff_t>(*symbol_record_offset(two, 1)));
  add(want, encode_symbol(rec, SymbolKind::unit));
  EXPECT_EQ(get("AB.SYM"), want);
}

TEST_F(SymbolFilesInTempDir, DeletingRenumbersTheLaterSymbols) {
  put("AB.SYM", unit_file(4));
  ASSERT_TRUE(delete_symbol("AB.SYM", 1, sink()));
  EXPECT_EQ(get_last_symbol_number("AB.SYM"), 2);
  const auto now1 = load_in_terrain_from_disk("AB.SYM", 1, SymbolKind::unit, kSides, sink());
  ASSERT_TRUE(now1);
  EXPECT_EQ(str(now1->name), "U2");
  Bytes want = unit_file(4);
  // Both offsets are worked out before erase changes the vector: 50 and 100, the span of U1.
  want.erase(want.begin() + static_cast<ptrdiff_t>(*symbol_record_offset(want, 1)),
             want.begin() + static_cast<ptrdiff_t>(*symbol_record_offset(want, 2)));
  EXPECT_EQ(get("AB.SYM"), want);
  // The last one: nothing after it survives.
  ASSERT_TRUE(delete_symbol("AB.SYM", 2, sink()));
  // U3 is now number 2 and starts at byte 100, so cutting there leaves U0 and U2.
  want.resize(*symbol_record_offset(want, 2));
  EXPECT_EQ(get("AB.SYM"), want);
  EXPECT_TRUE(said.empty());
  expect_work_files_untouched();
}

TEST_F(SymbolFilesInTempDir, FailedRewriteLeavesTheFileAlone) {
  put("AB.SYM", unit_file(2));
  const auto rec = named("NEW", {1, 1, 1}, {1, 1, 1}, 0);
  {
    // Lives in its own block so that the limit ends with it. The 100-byte file had to be put in
    // place beforehand, and must survive both attempts whole.
    const qet_test::FileSizeLimit full_disk(8);  // no new file can take more than 8 bytes
    EXPECT_FALSE(save_terrain_to_disk("AB.SYM", 0, SymbolKind::unit, rec, kSides, sink()));
    EXPECT_FALSE(delete_symbol("AB.SYM", 0, sink()));
  }
  EXPECT_EQ(get("AB.SYM"), unit_file(2));
  ASSERT_EQ(said.size(), 2u);
  for (const auto& d : said) {
    EXPECT_EQ(d.message, "File error: action cancelled.  Hit any key...");
    EXPECT_TRUE(d.wait_key);
  }
  said.clear();
  EXPECT_FALSE(delete_symbol("NONE.SYM", 0, sink()));
  // The file has two symbols, so number 5 doesn't exist. Like the absent file above, this must
  // fail with a message and change nothing.
  EXPECT_FALSE(delete_symbol("AB.SYM", 5, sink()));
  EXPECT_EQ(said.size(), 2u);
  EXPECT_EQ(get("AB.SYM"), unit_file(2));
}

}  // namespace
}  // namespace formats
