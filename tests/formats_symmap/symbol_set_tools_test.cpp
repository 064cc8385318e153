// The adjustment tools' conversions on file bytes, the name lists and the set-wide file replacements.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "formats/symbol_set_tools.h"
#include "platform/files.h"
#include "tests/common/file_size_limit.h"
#include "tests/common/temp_dir.h"

namespace formats {
namespace {

using Bytes = std::vector<uint8_t>;

// These tests drive the symbol set tools from pure arithmetic up to whole files: the resize plan,
// the pixels it yields, the conversion of one level in each record of a file, the name lists, and
// last the replacing and copying of files on disk. Small builders make the input: changes,
// numbered pictures, and records joined into file bytes. Their pixel values follow from position,
// so an expected result can be worked out by hand. A level conversion of terrain and the matching
// header function must be given the same change, because terrain is read back with sides taken
// from the header.
LevelChange change(Resize how, int amount, Edge edge = Edge::all, uint8_t colour = 0) {
  return LevelChange{how, amount, edge, colour};
}

// One row of the plan table. The wanted plan lists width, height, horizontal offset, vertical
// offset and factor, in that order. A positive offset is where the old picture starts inside the
// new one; a negative offset is how many columns or rows are cut off before it.
struct PlanCase {
  const char* what;
  int w, h;
  LevelChange c;
  bool terrain;
  ResizePlan want;
};

TEST(ResizePlan, SizesOffsetsAndFactors) {
  // The limits show up in the numbers. Expanding 30 by 5 would give 150, over the 120 maximum, so
  // the factor drops to 4. Shrinking 40 x 4 by 4 would leave one row, under the minimum of 2, so
  // the factor drops to 2 and gives 20 x 2. Trimming 7 x 9 by 5 all round stops at 2 x 2: 5
  // columns go, 2 of them on the left, and 7 rows go, 3 of them at the top.
  const PlanCase cases[] = {
      {"expand 30 px terrain by 5: lowered to 4", 30, 30, change(Resize::expand_by, 5), true, {120, 120, 0, 0, 4}},
      {"expand 6 px by 3", 6, 6, change(Resize::expand_by, 3), true, {18, 18, 0, 0, 3}},
      {"expand an oversized unit: factor 1", 121, 4, change(Resize::expand_by, 2), false, {121, 4, 0, 0, 1}},
      {"shrink 30 px terrain by 4: 7 made even", 30, 30, change(Resize::shrink_by, 4), true, {6, 6, 0, 0, 4}},
      {"shrink a 3 x 20 unit by 2: factor 1", 3, 20, change(Resize::shrink_by, 2), false, {3, 20, 0, 0, 1}},
      {"shrink a 40 x 4 unit by 4: factor 2", 40, 4, change(Resize::shrink_by, 4), false, {20, 2, 0, 0, 2}},
      {"shrink an empty unit level", 0, 0, change(Resize::shrink_by, 3), false, {0, 0, 0, 0, 1}},
      {"add 5 all round a 115 x 40 unit", 115, 40, change(Resize::add_border, 5), false, {120, 50, 2, 5, 1}},
      {"add 3 to the top", 10, 10, change(Resize::add_border, 3, Edge::top), false, {10, 13, 0, 3, 1}},
      {"add to the top, clamped", 10, 118, change(Resize::add_border, 5, Edge::top), false, {10, 120, 0, 2, 1}},
      {"add to the bottom, clamped: picture stays on top", 10, 118, change(Resize::add_border, 5, Edge::bottom), false,
       {10, 120, 0, 0, 1}},
      {"add to the left", 10, 10, change(Resize::add_border, 4, Edge::left), false, {14, 10, 4, 0, 1}},
      {"add to the right, clamped", 119, 10, change(Resize::add_border, 4, Edge::right), false, {120, 10, 0, 0, 1}},
      {"terrain border all round", 30, 30, change(Resize::add_border, 2), true, {34, 34, 2, 2, 1}},
      {"trim 3 from the top of 5 rows", 4, 5, change(Resize::trim_border, 3, Edge::top), false, {4, 2, 0, -3, 1}},
      {"trim 4 from the top of 5 rows: still the last 2", 4, 5, change(Resize::trim_border, 4, Edge::top), false,
       {4, 2, 0, -3, 1}},
      {"trim 4 from the bottom of 5 rows: the first 2", 4, 5, change(Resize::trim_border, 4, Edge::bottom), false,
       {4, 2, 0, 0, 1}},
      {"trim 2 from the left", 6, 3, change(Resize::trim_border, 2, Edge::left), false, {4, 3, -2, 0, 1}},
      {"trim 2 from the right", 6, 3, change(Resize::trim_border, 2, Edge::right), false, {4, 3, 0, 0, 1}},
      {"trim all round", 30, 30, change(Resize::trim_border, 3), true, {24, 24, -3, -3, 1}},
      {"trim all round, clamped", 7, 9, change(Resize::trim_border, 5), false, {2, 2, -2, -3, 1}},
  };
  // EXPECT rather than ASSERT lets one run report each wrong field of each row, and the label
  // tells which row it was.
  for (const auto& k : cases) {
    const auto p = plan_resize(k.w, k.h, k.c, k.terrain);
    EXPECT_EQ(p.w, k.want.w) << k.what;
    EXPECT_EQ(p.h, k.want.h) << k.what;
    EXPECT_EQ(p.ox, k.want.ox) << k.what;
    EXPECT_EQ(p.oy, k.want.oy) << k.what;
    EXPECT_EQ(p.factor, k.want.factor) << k.what;
  }
}

// Pixels are numbered row by row, modulo 16, so up to 16 pixels each value names its own place.
// Larger pictures repeat values.
Picture numbered(int w, int h) {
  Picture p{w, h, {}};
  for (int i = 0; i < w * h; ++i) p.px.push_back(static_cast<uint8_t>(i % 16));
  return p;
}

TEST(ResizePicture, PixelsGoWhereThePlanPutsThem) {
  const Picture two = numbered(2, 2);  // 0 1 / 2 3
  EXPECT_EQ(resize_picture(two, change(Resize::expand_by, 2), false).px,
            (Bytes{0, 0, 1, 1, 0, 0, 1, 1, 2, 2, 3, 3, 2, 2, 3, 3}));
  const Picture four = numbered(4, 4);
  // Shrinking by 2 keeps the top left pixel of each 2 x 2 block: rows 0 and 2, columns 0 and 2,
  // which hold 0, 2, 8 and 10.
  EXPECT_EQ(resize_picture(four, change(Resize::shrink_by, 2), false).px, (Bytes{0, 2, 8, 10}));
  EXPECT_EQ(resize_picture(two, change(Resize::add_border, 1, Edge::all, 9), false).px,
            (Bytes{9, 9, 9, 9, 9, 0, 1, 9, 9, 2, 3, 9, 9, 9, 9, 9}));
  EXPECT_EQ(resize_picture(two, change(Resize::add_border, 1, Edge::right, 5), false).px, (Bytes{0, 1, 5, 2, 3, 5}));
  const Picture rows = numbered(2, 5);  // rows 0-1 2-3 4-5 6-7 8-9
  // Five rows less three leaves two, so a top trim keeps rows 3 and 4, while the bottom trim below
  // keeps rows 0 and 1.
  EXPECT_EQ(resize_picture(rows, change(Resize::trim_border, 3, Edge::top), false).px, (Bytes{6, 7, 8, 9}));
  EXPECT_EQ(resize_picture(rows, change(Resize::trim_border, 3, Edge::bottom), false).px, (Bytes{0, 1, 2, 3}));
  // A clamped trim of a one-pixel unit reads nothing outside it: the missing pixels are colour 0.
  const Picture one{1, 1, {7}};
  EXPECT_EQ(resize_picture(one, change(Resize::trim_border, 1), false).px, (Bytes{7, 0, 0, 0}));
}

// Builds a record whose pixels tell level, place and record apart. The name is cut to 10
// characters; a shorter one leaves the remaining bytes as the blank symbol set them.
SymbolRecord record(const std::string& name, const std::array<int, 3>& x, const std::array<int, 3>& y, uint8_t base) {
  SymbolRecord r = blank_symbol(x, y);
  std::copy_n(name.begin(), std::min<size_t>(name.size(), 10), r.name.begin());
  // Adding the level number shifts the pattern, so levels of equal size still differ and a mix-up
  // of levels shows. With base 1, level 0 starts 1, 2, 3 and level 2 starts 3, 4, 5.
  for (int i = 0; i < 3; ++i)
    for (size_t k = 0; k < r.bitmap[i].size(); ++k) r.bitmap[i][k] = static_cast<uint8_t>((base + k + i) % 16);
  return r;
}

// Records are joined in order with nothing before or between them, so a record's index in the
// vector is also its index for parse_symbol.
Bytes file_of(const std::vector<SymbolRecord>& recs, SymbolKind kind) {
  Bytes f;
  for (const auto& r : recs) {
    const auto b = encode_symbol(r, kind);
    f.insert(f.end(), b.begin(), b.end());
  }
  return f;
}

// The terrain sides that belong to the default header: twice its factors 3, 15 and 28. Unit tests
// pass them too, but there the sizes come from the records themselves.
const std::array<int, 3> kSides{6, 30, 56};

TEST(LevelConversions, TerrainExpansionByFiveGivesLevelsOf120AndFactor60) {
  const std::vector<SymbolRecord> recs{record("GRASS", kSides, kSides, 1), record("SEA", kSides, kSides, 4)};
  const Bytes file = file_of(recs, SymbolKind::terrain);
  std::vector<size_t> seen;
  const auto c = change(Resize::expand_by, 5);
  const Bytes out = resize_level_in_file(file, SymbolKind::terrain, kSides, 1, c, {},
                                         [&](size_t n) { seen.push_back(n); });
  // The progress callback gets each record's index once, in file order, counting from 0.
  EXPECT_EQ(seen, (std::vector<size_t>{0, 1}));
  SetHeader h;  // 3, 15, 28
  // The header must follow the factor really used, not the one asked for: 15 times 4 is 60, where
  // 15 times 5 would be 75. Only the changed level's factor moves.
  const SetHeader nh = header_after_resize(h, 1, c);
  EXPECT_EQ(nh.zoom2, 60);
  EXPECT_EQ(nh.zoom1, 3);
  EXPECT_EQ(factor_used(h, 1, c), 4);
  // The converted terrain has to be parsed with the new header's sides, here 6, 120 and 56. The
  // old sides would not fit its middle level.
  const auto sides = terrain_sides(nh);
  for (size_t n = 0; n < 2; ++n) {
    const auto r = parse_symbol(out, n, SymbolKind::terrain, sides, {});
    ASSERT_TRUE(r);
    EXPECT_EQ(r->bitmap[0], recs[n].bitmap[0]);
    EXPECT_EQ(r->bitmap[2], recs[n].bitmap[2]);
    ASSERT_EQ(r->bitmap[1].size(), 120u * 120u);
    // Each old pixel becomes a 4 x 4 block, so new coordinates divide by 4: the last pixel, 119,
    // comes from 29, and row 4, column 8 comes from row 1, column 2.
    EXPECT_EQ(r->bitmap[1][119 * 120 + 119], recs[n].bitmap[1][29 * 30 + 29]);
    EXPECT_EQ(r->bitmap[1][4 * 120 + 8], recs[n].bitmap[1][1 * 30 + 2]);
  }
  // An empty terrain file changes the header the same way.
  EXPECT_TRUE(resize_level_in_file({}, SymbolKind::terrain, kSides, 1, c, {}).empty());
}

TEST(LevelConversions, UnitTrimsWriteTheirNewSizes) {
  const std::vector<SymbolRecord> recs{record("INF", {3, 4, 5}, {5, 6, 7}, 2), record("ART", {8, 8, 8}, {5, 2, 9}, 3)};
  const Bytes file = file_of(recs, SymbolKind::unit);
  const Bytes top = resize_level_in_file(file, SymbolKind::unit, kSides, 0, change(Resize::trim_border, 3, Edge::top), {});
  const auto r0 = parse_symbol(top, 0, SymbolKind::unit, kSides, {});
  ASSERT_TRUE(r0);
  EXPECT_EQ(r0->x[0], 3);
  EXPECT_EQ(r0->y[0], 2);
  // Three rows of three pixels are gone from the top, so the kept part starts at pixel 9.
  EXPECT_EQ(r0->bitmap[0], Bytes(recs[0].bitmap[0].begin() + 9, recs[0].bitmap[0].end()));
  EXPECT_EQ(r0->bitmap[1], recs[0].bitmap[1]);
  const Bytes bottom =
      resize_level_in_file(file, SymbolKind::unit, kSides, 0, change(Resize::trim_border, 3, Edge::bottom), {});
  // Reading the second record also checks that it is still found after the first one has become
  // shorter.
  const auto r1 = parse_symbol(bottom, 1, SymbolKind::unit, kSides, {});
  ASSERT_TRUE(r1);
  EXPECT_EQ(r1->y[0], 2);
  // The picture is 8 wide and keeps its first two rows, which are 16 pixels.
  EXPECT_EQ(r1->bitmap[0], Bytes(recs[1].bitmap[0].begin(), recs[1].bitmap[0].begin() + 16));
}

TEST(LevelConversions, BlankingKeepsSizesAndLeavesOneColour) {
  const std::vector<SymbolRecord> recs{record("A", {3, 4, 5}, {5, 6, 7}, 2), record("B", {2, 2, 2}, {2, 2, 2}, 1)};
  // The arguments after the sides are the level, 2, and the colour, 12.
  const Bytes out = blank_level_in_file(file_of(recs, SymbolKind::unit), SymbolKind::unit, kSides, 2, 12, {});
  for (size_t n = 0; n < 2; ++n) {
    const auto r = parse_symbol(out, n, SymbolKind::unit, kSides, {});
    ASSERT_TRUE(r);
    EXPECT_EQ(r->x, recs[n].x);
    EXPECT_EQ(r->y, recs[n].y);
    EXPECT_EQ(r->bitmap[2], Bytes(recs[n].bitmap[2].size(), 12));
    EXPECT_EQ(r->bitmap[1], recs[n].bitmap[1]);
  }
}

TEST(LevelConversions, CopyAndSwapLevelsWithTheirFactors) {
  const std::vector<SymbolRecord> recs{record("GRASS", kSides, kSides, 1)};
  const Bytes file = file_of(recs, SymbolKind::terrain);
  SetHeader h;
  // Level 1 is copied over level 0, so the first factor becomes 15 as well. The copied bytes are
  // then parsed with sides 30, 30 and 56.
  const SetHeader copied = header_after_copy(h, 1, 0, false);
  EXPECT_EQ(copied.zoom1, 15);
  EXPECT_EQ(copied.zoom2, 15);
  const auto c = parse_symbol(copy_level_in_file(file, SymbolKind::terrain, kSides, 1, 0, false, {}), 0,
                              SymbolKind::terrain, terrain_sides(copied), {});
  ASSERT_TRUE(c);
  EXPECT_EQ(c->bitmap[0], recs[0].bitmap[1]);
  EXPECT_EQ(c->bitmap[1], recs[0].bitmap[1]);

  // A swap exchanges both factors along with both bitmaps; the third level takes no part.
  const SetHeader swapped = header_after_copy(h, 1, 0, true);
  EXPECT_EQ(swapped.zoom1, 15);
  EXPECT_EQ(swapped.zoom2, 3);
  const auto s = parse_symbol(copy_level_in_file(file, SymbolKind::terrain, kSides, 1, 0, true, {}), 0,
                              SymbolKind::terrain, terrain_sides(swapped), {});
  ASSERT_TRUE(s);
  EXPECT_EQ(s->bitmap[0], recs[0].bitmap[1]);
  EXPECT_EQ(s->bitmap[1], recs[0].bitmap[0]);
  EXPECT_EQ(s->bitmap[2], recs[0].bitmap[2]);

  // A unit copy carries the sizes along; the same level twice changes nothing.
  const std::vector<SymbolRecord> units{record("U", {2, 3, 4}, {5, 6, 7}, 0)};
  const Bytes uf = file_of(units, SymbolKind::unit);
  const auto u = parse_symbol(copy_level_in_file(uf, SymbolKind::unit, kSides, 2, 0, false, {}), 0, SymbolKind::unit,
                              kSides, {});
  ASSERT_TRUE(u);
  EXPECT_EQ(u->x[0], 4);
  EXPECT_EQ(u->y[0], 7);
  EXPECT_EQ(u->bitmap[0], units[0].bitmap[2]);
  EXPECT_EQ(copy_level_in_file(uf, SymbolKind::unit, kSides, 1, 1, false, {}), uf);
}

TEST(LevelConversions, MisplacedDelimiterIsReportedAndLaterRecordsKeepTheirPlace) {
  Bytes file = file_of({record("A", {2, 2, 2}, {2, 2, 2}, 0), record("B", {2, 2, 2}, {2, 2, 2}, 5)}, SymbolKind::unit);
  // Level 1 of record A is a byte short: its '[' comes early.
  file.erase(file.begin() + 5);
  std::vector<std::string> said;
  const Bytes out = copy_level_in_file(file, SymbolKind::unit, kSides, 0, 1, false,
                                       [&](const Diagnostic& d) { said.push_back(d.message); });
  // This must stop the test when nothing was reported, since the next line reads the first
  // message.
  ASSERT_FALSE(said.empty());
  EXPECT_EQ(said[0], "'[' Error in transfer. ");
  EXPECT_EQ(count_symbol_records(out), 2u);
  // The second record must still be read from its own start, so the damage in the first one does
  // not spread.
  const auto b = parse_symbol(out, 1, SymbolKind::unit, kSides, {});
  ASSERT_TRUE(b);
  EXPECT_EQ(b->name[0], 'B');
}

TEST(SymbolNameList, ExactBytesForFileAndPrinter) {
  const Bytes file = file_of({record("GRASS", kSides, kSides, 1), record("SEA", kSides, kSides, 2)}, SymbolKind::terrain);
  SetHeader h;
  const std::string name = "EUROPE";
  std::copy(name.begin(), name.end(), h.game_name.begin());
  // The heading ends with one line break, and each name is preceded by another. That gives the
  // empty line after the heading, no break after the last name, and a single break when the list
  // is empty.
  EXPECT_EQ(symbol_name_list(file, SymbolKind::terrain, h, false),
            "LIST OF TERRAIN SYMBOLS FOR SET:  EUROPE\r\n\r\nGRASS\r\nSEA");
  // The heading follows the kind passed in, so the same bytes are listed as units here. The
  // printer form adds a left margin and a three-digit number counted from 001.
  EXPECT_EQ(symbol_name_list(file, SymbolKind::unit, h, true),
            "LIST OF UNIT SYMBOLS FOR SET:  EUROPE\r\n\r\n   001   GRASS\r\n   002   SEA");
  EXPECT_EQ(symbol_name_list({}, SymbolKind::unit, SetHeader{}, false), "LIST OF UNIT SYMBOLS FOR SET:  \r\n");
}

// The upper bound matches the largest side: a factor of 60 means 120 pixels. Zero and negative
// factors are refused as well.
TEST(SetHeaderChecks, UsableFactorsAreOneToSixty) {
  SetHeader h;
  EXPECT_TRUE(factors_usable(h));
  h.zoom3 = 61;
  EXPECT_FALSE(factors_usable(h));
  h.zoom3 = 0;
  EXPECT_FALSE(factors_usable(h));
  h.zoom3 = -5;
  EXPECT_FALSE(factors_usable(h));
}

// GoogleTest builds a new fixture for each test, so each starts with its own temporary directory.
class SetFiles : public ::testing::Test {
 protected:
  qet_test::TempDir dir_{"settools"};
  static void put(const std::string& n, const Bytes& b) { qet_test::put_file(n, b); }
  // An unreadable file comes back as the single byte 0xEE, so it cannot be mistaken for an empty
  // file or for the contents a test expects.
  static Bytes get(const std::string& n) { return plat::files::read_all(n).value_or(Bytes{0xEE}); }
};

TEST_F(SetFiles, TerrainIsPutBackWhenTheHeaderCannotBeWritten) {
  put("AB.TER", {'{', 'A', ':'});
  ASSERT_EQ(::mkdir("AB.SET", 0755), 0);  // a header that cannot be replaced
  SetHeader h;
  // The call must report failure and leave the old terrain in place, because new terrain beside an
  // old header would be read with the wrong sides.
  EXPECT_FALSE(replace_terrain_and_header("AB.TER", Bytes{'{', 'B', ':'}, "AB.SET", h));
  EXPECT_EQ(get("AB.TER"), (Bytes{'{', 'A', ':'}));
  ::rmdir("AB.SET");
  EXPECT_TRUE(replace_terrain_and_header("AB.TER", Bytes{'{', 'B', ':'}, "AB.SET", h));
  EXPECT_EQ(get("AB.TER"), (Bytes{'{', 'B', ':'}));
  EXPECT_EQ(get("AB.SET"), (Bytes{3, 15, 28}));
  // The rest of an existing header stays as it was, even bytes a reader would not take into the name.
  put("AB.SET", {3, 15, 28, 'N', 0, 'x'});
  h.zoom2 = 60;
  EXPECT_TRUE(replace_terrain_and_header("AB.TER", Bytes{'{', 'C', ':'}, "AB.SET", h));
  // Only the three factor bytes at the front are replaced; the name bytes behind them, including
  // the zero and what follows it, are kept.
  EXPECT_EQ(get("AB.SET"), (Bytes{3, 60, 28, 'N', 0, 'x'}));
}

TEST_F(SetFiles, CopiedSetIsByteIdenticalOrNotThereAtAll) {
  const Bytes ter = file_of({record("GRASS", kSides, kSides, 1)}, SymbolKind::terrain);
  put("ab.set", {3, 15, 28, 'O'});
  put("ab.ter", ter);
  SetHeader h;
  // A different first letter shows that the new header is written from the one passed in, while
  // the terrain is copied byte for byte.
  h.game_name[0] = 'N';
  ASSERT_TRUE(copy_symbol_set("ab.set", "AC", h));
  EXPECT_EQ(get("AC.TER"), ter);
  EXPECT_FALSE(plat::files::exists("AC.SYM"));  // the old set had no unit file
  EXPECT_EQ(get("AC.SET"), (Bytes{3, 15, 28, 'N'}));

  const Bytes big(4000, 1);
  put("ab.sym", big);
  {
    // The 4000-byte unit file cannot be written under a limit of 3000, so the copy must fail. The
    // limit object lives only inside these braces.
    const qet_test::FileSizeLimit full_disk(3000);
    EXPECT_FALSE(copy_symbol_set("ab.set", "AD", h));
  }
  // After the failure none of the three files may remain, so no partial set is left under the new
  // name.
  EXPECT_FALSE(plat::files::find("AD.TER"));
  EXPECT_FALSE(plat::files::find("AD.SYM"));
  EXPECT_FALSE(plat::files::find("AD.SET"));
}

}  // namespace
}  // namespace formats
