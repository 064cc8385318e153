// The symbol set editor driven by scripts on a small game directory: new and copied sets, the symbol
// list, drawing, and the set-wide tools.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "formats/symbol_set.h"
#include "formats/symbol_set_tools.h"
#include "platform/files.h"
#include "platform/headless/headless_platform.h"
#include "symforge/symforge.h"
#include "tests/common/file_size_limit.h"
#include "tests/common/temp_dir.h"

namespace {

using Bytes = std::vector<uint8_t>;
using formats::SymbolKind;

class Symforge : public ::testing::Test {
 protected:
  void TearDown() override {
    if (HasFailure() && p_)
      for (const auto& l : p_->log()) std::cerr << "  log: " << l << "\n";
  }
  static void put(const std::string& name, const Bytes& b) { qet_test::put_file(name, b); }
  static Bytes get(const std::string& name) { return qet_test::get_file(name); }

  // Runs symforge on the script; the exit status.
  int run(const std::string& script) {
    plat::HeadlessConfig cfg;
    cfg.script_text = script;
    p_ = std::make_unique<plat::HeadlessPlatform>(cfg);
    try {
      symforge::symforge_main(*p_, {});
    } catch (const plat::ProgramExit& e) {
      return e.status;
    }
    return -1;
  }
  bool logged(const std::string& needle) const {
    return std::any_of(p_->log().begin(), p_->log().end(),
                       [&](const std::string& l) { return l.find(needle) != std::string::npos; });
  }
  const plat::Screen& screen() { return p_->screen(); }

  qet_test::TempDir dir_{"symforge"};
  std::unique_ptr<plat::HeadlessPlatform> p_;
};

// A symbol record of the given sizes with numbered pixels.
formats::SymbolRecord record(const std::string& name, const std::array<int, 3>& x, const std::array<int, 3>& y,
                             uint8_t base) {
  auto r = formats::blank_symbol(x, y);
  std::copy_n(name.begin(), std::min<size_t>(name.size(), 10), r.name.begin());
  for (int i = 0; i < 3; ++i)
    for (size_t k = 0; k < r.bitmap[i].size(); ++k) r.bitmap[i][k] = static_cast<uint8_t>((base + k) % 16);
  return r;
}
const std::array<int, 3> kSides{6, 30, 56};
Bytes terrain_file(int n) {
  Bytes f;
  for (int i = 0; i < n; ++i) {
    const auto b = formats::encode_symbol(record("T" + std::to_string(i), kSides, kSides, static_cast<uint8_t>(i)),
                                          SymbolKind::terrain);
    f.insert(f.end(), b.begin(), b.end());
  }
  return f;
}
Bytes unit_file(int n) {
  Bytes f;
  for (int i = 0; i < n; ++i) {
    const auto b =
        formats::encode_symbol(record("U" + std::to_string(i), {3, 4, 5}, {2, 3, 4}, static_cast<uint8_t>(i)),
                               SymbolKind::unit);
    f.insert(f.end(), b.begin(), b.end());
  }
  return f;
}
const Bytes kHeader{3, 15, 28, 'E', 'U', 'R', 'O', 'P', 'E'};

TEST_F(Symforge, NewBlankSetWritesItsHeaderAndDoneStartsHublan) {
  const int status = run(
      "key Enter\n"        // ADD NEW SET, the only target with no sets
      "key Enter\n"        // NO: ADD A NEW SET
      "type EUROPE\n"
      "key Enter\n"
      "type 4\n"
      "key Enter\n"        // ZOOM 1: 4
      "type 0\n"
      "key Enter\n"        // ZOOM 2: 0 becomes 1
      "type 75\n"
      "key Enter\n"        // ZOOM 3: 75 becomes 60
      "key Enter\n"        // INFORMATION COMPLETE
      "key Up\n"           // type menu: DONE
      "key Enter\n");
  EXPECT_EQ(status, 0);
  EXPECT_EQ(get("AA.SET"), (Bytes{4, 1, 60, 'E', 'U', 'R', 'O', 'P', 'E'}));
  EXPECT_EQ(p_->log().back(), "exec hublan");
  EXPECT_TRUE(logged("\"SELECT SYMBOL SET TO EDIT, NEW OR QUIT.  (ZOOM LEVELS PRECEED SET NAME)\""));
  EXPECT_TRUE(logged("\"SELECT WHICH TYPE OF SYMBOLS TO EDIT\""));
  EXPECT_TRUE(logged("text 240 140 1 \"60\""));
  EXPECT_TRUE(logged("\"  5 x  3 HEXES PER SCREEN\""));
}

TEST_F(Symforge, CopiedSetIsByteIdenticalAndLeftoverFilesAreNotAdopted) {
  put("AB.SET", kHeader);
  put("AB.TER", terrain_file(3));
  put("AB.SYM", unit_file(2));
  put("AA.TER", {'o', 'l', 'd'});  // a leftover of a set whose header is gone
  const int status = run(
      "key Right\n"  // from the only set to ADD NEW SET
      "key Enter\n"
      "key Down\n"   // YES: COPY AN OLD SET
      "key Enter\n"
      "key Enter\n"  // copy from AB
      "type COPY\n"
      "key Enter\n"
      "key Up\n"
      "key Enter\n");  // DONE
  EXPECT_EQ(status, 0);
  EXPECT_EQ(get("AC.TER"), terrain_file(3));
  EXPECT_EQ(get("AC.SYM"), unit_file(2));
  EXPECT_EQ(get("AC.SET"), (Bytes{3, 15, 28, 'C', 'O', 'P', 'Y'}));
  EXPECT_EQ(get("AA.TER"), (Bytes{'o', 'l', 'd'}));
  EXPECT_FALSE(plat::files::find("AA.SET"));
  EXPECT_TRUE(logged("\"SELECT THE TERRAIN/UNIT SYMBOL SET TO COPY FROM, OR QUIT TO RETURN\""));
  EXPECT_TRUE(logged("\"COPYING TERRAIN\""));
}

TEST_F(Symforge, DeletingASymbolLeavesTheOthersByteIdentical) {
  put("AB.SET", kHeader);
  put("AB.TER", terrain_file(3));
  const int status = run(
      "key Enter\n"   // AB
      "key Enter\n"   // STANDARD SYMBOL EDITOR
      "key Enter\n"   // HEX TERRAIN SYMBOLS
      "key Right\n"   // T1
      "key D\n"
      "key Down\n"    // YES: DELETE
      "key Enter\n"
      "key Down\n"    // to ADD NEW TERRAIN
      "key Left\n"    // CANCEL/QUIT
      "key Enter\n"
      "key Up\n"
      "key Enter\n");
  EXPECT_EQ(status, 0);
  Bytes want = terrain_file(3);
  want.erase(want.begin() + static_cast<ptrdiff_t>(*formats::symbol_record_offset(want, 1)),
             want.begin() + static_cast<ptrdiff_t>(*formats::symbol_record_offset(want, 2)));
  EXPECT_EQ(get("AB.TER"), want);
  EXPECT_TRUE(logged("\"WARNING:  DO NOT DELETE SYMBOLS FROM A\""));
  EXPECT_TRUE(logged("\"VERIFY DELETION:\""));
}

TEST_F(Symforge, SetWithUnusableFactorsGoesBackToTheSetList) {
  put("AB.SET", {3, 0, 28});
  put("AC.SET", {3});
  put("AB.TER", terrain_file(1));
  const int status = run(
      "key Enter\n"   // AB: factor 0
      "key Enter\n"   // the message
      "key Right\n"   // AC: no factors at all
      "key Enter\n"
      "key Enter\n"
      "key Left\n"    // from AB to ADD NEW SET and on to QUIT
      "key Left\n"
      "key Enter\n");
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(logged("SYMBOL SET AB.SET HAS ZOOM FACTORS OUTSIDE 1 TO 60."));
  EXPECT_TRUE(logged("FILE ERROR #13.  File AC.SET HAS NO ZOOM FACTORS."));
  EXPECT_FALSE(logged("SELECT EDITING FUNCTION"));
  EXPECT_EQ(get("AB.TER"), terrain_file(1));
  EXPECT_EQ(p_->log().back(), "exec hublan");
}

// Opens AB, the terrain list, and adds a blank terrain symbol named HILL: the drawing screen of level 1.
const char* kNewTerrainSymbol =
    "key Enter\n"    // AB
    "key Enter\n"    // STANDARD SYMBOL EDITOR
    "key Enter\n"    // HEX TERRAIN SYMBOLS
    "key Down\n"     // ADD NEW TERRAIN
    "key Enter\n"
    "key Enter\n"    // NO: not a copy
    "type HILL\n"
    "key Enter\n";

TEST_F(Symforge, PixelsAndALineDrawnInANewTerrainSymbolAreSavedAtTheirOffsets) {
  put("AB.SET", kHeader);
  put("AB.TER", terrain_file(1));
  const int status = run(std::string(kNewTerrainSymbol) +
                         "key Tab\n"  // to the draw colour's box
                         "key Down\nkey Down\nkey Down\nkey Down\nkey Down\n"
                         "key Enter\n"  // draw colour 5
                         "key Tab\n"    // pixel 0
                         "key Enter\n"
                         "key Right\n"
                         "key Enter\n"  // pixels 0 and 1
                         "key L\n"
                         "key Enter\n"  // the line colour: the draw colour
                         "key Down\nkey Down\nkey Enter\n"  // from (0, 2)
                         "key Right\nkey Right\nkey Right\nkey Enter\n"  // to (3, 2)
                         "key F1\n"
                         "key F1\n"
                         "key D\n"  // level 1 done
                         "key D\n"
                         "key D\n"
                         "key Enter\n"  // SAVE NEW SYMBOLS? YES
                         "key Up\n"
                         "key Enter\n");
  EXPECT_EQ(status, 0);
  const Bytes ter = get("AB.TER");
  const Bytes old = terrain_file(1);
  ASSERT_GT(ter.size(), old.size());
  EXPECT_EQ(Bytes(ter.begin(), ter.begin() + static_cast<ptrdiff_t>(old.size())), old);
  const size_t at = old.size();
  EXPECT_EQ(Bytes(ter.begin() + static_cast<ptrdiff_t>(at), ter.begin() + static_cast<ptrdiff_t>(at) + 6),
            (Bytes{'{', 'H', 'I', 'L', 'L', ':'}));
  Bytes level1(36, 0);
  for (int i : {0, 1, 12, 13, 14, 15}) level1[static_cast<size_t>(i)] = 5;
  EXPECT_EQ(Bytes(ter.begin() + static_cast<ptrdiff_t>(at) + 6, ter.begin() + static_cast<ptrdiff_t>(at) + 42), level1);
  EXPECT_EQ(ter.size(), at + 6 + 36 + 1 + 900 + 1 + 3136);
  EXPECT_TRUE(logged("\"SELECT THE LINE START POINT, OR HIT 'F1'/RIGHT MOUSE BUTTON IF FINISHED.\""));
  EXPECT_TRUE(logged("\"CURSOR POSITION  X=    Y= \""));
  EXPECT_TRUE(logged("\"   Yellow\""));
}

// From the set list to the adjustment tool menu of AB (RETURN highlighted).
const char* kToolMenu =
    "key Enter\n"   // AB
    "key Down\n"    // SPECIAL SET ADJUSTMENT TOOLS
    "key Enter\n";
// From the tool menu back out: RETURN, then DONE on the type menu.
const char* kLeaveTools = "key Enter\nkey Up\nkey Enter\n";

TEST_F(Symforge, ExpandingALevelByFiveGives120PixelsAndFactor60WithoutTouchingWorkFileNames) {
  put("AB.SET", kHeader);
  put("AB.TER", terrain_file(2));
  put("QZRTL.TMP", {1, 'A', 'B'});
  put("TEMP.DAT", {'m', 'i', 'n', 'e'});
  const int status = run(std::string(kToolMenu) +
                         "key Up\nkey Up\nkey Up\nkey Enter\n"  // CHANGE DISPLAY SIZE OF A ZOOM LEVEL
                         "key Down\nkey Enter\n"                // level 2
                         "key Enter\n"                          // TERRAIN
                         "key Enter\n"                          // AUTO EXPAND
                         "key Down\nkey Down\nkey Down\nkey Enter\n"  // 5
                         "key Enter\n"                          // YES - CONTINUE WITH ACTION
                         + kLeaveTools);
  EXPECT_EQ(status, 0);
  const Bytes header = get("AB.SET");
  EXPECT_EQ(header, (Bytes{3, 60, 28, 'E', 'U', 'R', 'O', 'P', 'E'}));
  const Bytes ter = get("AB.TER");
  const auto h = formats::parse_set_header(header);
  ASSERT_TRUE(h);
  const auto old = formats::parse_symbol(terrain_file(2), 1, SymbolKind::terrain, kSides, {});
  const auto now = formats::parse_symbol(ter, 1, SymbolKind::terrain, formats::terrain_sides(*h), {});
  ASSERT_TRUE(old && now);
  EXPECT_EQ(now->bitmap[1].size(), 120u * 120u);
  EXPECT_EQ(now->bitmap[1][119 * 120 + 119], old->bitmap[1][29 * 30 + 29]);
  EXPECT_EQ(now->bitmap[0], old->bitmap[0]);
  EXPECT_EQ(formats::count_symbol_records(ter), 2u);
  EXPECT_EQ(get("QZRTL.TMP"), (Bytes{1, 'A', 'B'}));
  EXPECT_EQ(get("TEMP.DAT"), (Bytes{'m', 'i', 'n', 'e'}));
  EXPECT_TRUE(logged("\"THE EXISTING SYMBOL SET WILL BE REPLACED WITH\""));
  EXPECT_TRUE(logged("\"WORKING ON SYMBOL NUMBER:\""));
}

TEST_F(Symforge, TrimsFromTheTopAndTheBottomOfUnitSymbols) {
  put("AB.SET", kHeader);
  put("AB.SYM", unit_file(2));  // levels 3 x 2, 4 x 3, 5 x 4
  const std::string trim = "key Up\nkey Up\nkey Up\nkey Enter\n";  // CHANGE DISPLAY SIZE
  // Level 3, 3 rows from the top of 4: a size never falls below 2, so the last 2 rows stay.
  ASSERT_EQ(run(std::string(kToolMenu) + trim +
                "key Down\nkey Down\nkey Enter\n"  // level 3
                "key Down\nkey Enter\n"            // UNITS
                "key Up\nkey Enter\n"              // TRIM SYMBOL BY FIXED AMOUNT
                "key Down\nkey Enter\n"            // TRIM FROM TOP EDGE ONLY
                "key Down\nkey Down\nkey Enter\n"  // 3
                "key Enter\n" +
                kLeaveTools),
            0);
  // Level 2, 1 row from the bottom of 3.
  ASSERT_EQ(run(std::string(kToolMenu) + trim +
                "key Down\nkey Enter\n"            // level 2
                "key Down\nkey Enter\n"            // UNITS
                "key Up\nkey Enter\n"              // TRIM SYMBOL BY FIXED AMOUNT
                "key Down\nkey Down\nkey Enter\n"  // TRIM FROM BOTTOM EDGE ONLY
                "key Enter\n"                      // 1
                "key Enter\n" +
                kLeaveTools),
            0);
  const Bytes sym = get("AB.SYM");
  const Bytes before = unit_file(2);
  for (size_t n = 0; n < 2; ++n) {
    const auto old = formats::parse_symbol(before, n, SymbolKind::unit, kSides, {});
    const auto now = formats::parse_symbol(sym, n, SymbolKind::unit, kSides, {});
    ASSERT_TRUE(old && now);
    EXPECT_EQ(now->x, (std::array<int, 3>{3, 4, 5}));
    EXPECT_EQ(now->y, (std::array<int, 3>{2, 2, 2}));
    EXPECT_EQ(now->bitmap[0], old->bitmap[0]);
    EXPECT_EQ(now->bitmap[1], Bytes(old->bitmap[1].begin(), old->bitmap[1].begin() + 8));
    EXPECT_EQ(now->bitmap[2], Bytes(old->bitmap[2].begin() + 10, old->bitmap[2].end()));
  }
  EXPECT_EQ(get("AB.SET"), kHeader);  // unit changes leave the header alone
}

TEST_F(Symforge, NameListsAreWrittenWithCrLfLineEnds) {
  put("AB.SET", kHeader);
  put("AB.TER", terrain_file(2));
  put("AB.SYM", unit_file(1));
  const int status = run(std::string(kToolMenu) +
                         "key Up\nkey Enter\n"      // PRINT OUT SYMBOL NAMES
                         "key Down\nkey Down\nkey Enter\n"  // BOTH
                         "key Enter\n"              // FILE
                         + kLeaveTools);
  EXPECT_EQ(status, 0);
  const std::string ter = "LIST OF TERRAIN SYMBOLS FOR SET:  EUROPE\r\n\r\nT0\r\nT1";
  const std::string uni = "LIST OF UNIT SYMBOLS FOR SET:  EUROPE\r\n\r\nU0";
  EXPECT_EQ(get("TERNAMES.TXT"), Bytes(ter.begin(), ter.end()));
  EXPECT_EQ(get("UNINAMES.TXT"), Bytes(uni.begin(), uni.end()));
}

// The real-size view's pixel (col, row) of a level xs pixels wide.
int view_pixel(const plat::Screen& scr, int xs, int col, int row) { return scr.get_pixel(537 - xs / 2 + col, 330 + row); }

TEST_F(Symforge, HexOutlineOnA30PixelLevel) {
  put("AB.SET", kHeader);
  put("AB.TER", terrain_file(1));
  // Level 1 done, then HEX OUTLINE (the last auto mode) in its proposed colour 15; the script ends there.
  EXPECT_EQ(run(std::string(kNewTerrainSymbol) + "key D\nkey A\nkey Up\nkey Enter\nkey Enter\n"), 3);
  const auto& scr = screen();
  EXPECT_EQ(scr.palette(1), 63);  // the game palette while drawing
  for (int col = 6; col < 30; ++col) EXPECT_EQ(view_pixel(scr, 30, col, 0), 15) << col;
  EXPECT_EQ(view_pixel(scr, 30, 5, 0), 0);
  EXPECT_EQ(view_pixel(scr, 30, 0, 15), 15);
  EXPECT_EQ(view_pixel(scr, 30, 3, 8), 15);
  EXPECT_EQ(view_pixel(scr, 30, 10, 10), 0);
  // The magnified grid: cell (6, 0) of 10 pixels at x0 = 63, filled in the pixel's colour.
  EXPECT_EQ(scr.get_pixel(63 + 60 + 5, 70 + 5), 15);
  EXPECT_EQ(scr.get_pixel(63 + 50 + 5, 70 + 5), 0);
  EXPECT_TRUE(logged("\"SELECT THE COLOR FOR THE HEX BORDER,  OR HIT 'F1' TO EXIT ROUTINE.\""));
}

TEST_F(Symforge, PatternWithGapZeroFillsFromTheStartAndOffsetColumns) {
  put("AB.SET", kHeader);
  put("AB.TER", terrain_file(1));
  EXPECT_EQ(run(std::string(kNewTerrainSymbol) +
                "key A\nkey Enter\n"                             // PATTERN
                "key 0\nkey Right\nkey 2\nkey Right\nkey 3\nkey Right\nkey Enter\n"  // gap 0, start 2, offset 3
                "key Down\nkey Down\nkey Down\nkey Down\nkey Down\nkey Down\nkey Down\nkey Down\nkey Down\n"
                "key Enter\n"),  // fill colour 9
            3);
  for (int row = 0; row < 6; ++row)
    for (int col = 0; col < 6; ++col)
      EXPECT_EQ(view_pixel(screen(), 6, col, row), col >= (row % 2 == 0 ? 2 : 3) ? 9 : 0) << col << "," << row;
}

TEST_F(Symforge, RandomFillWithNoneAndAll) {
  put("AB.SET", kHeader);
  put("AB.TER", terrain_file(1));
  for (const auto& [percent, want] : {std::pair{"0", 0}, std::pair{"100", 1}}) {
    EXPECT_EQ(run(std::string(kNewTerrainSymbol) + "key A\nkey Down\nkey Enter\n" + "type " + percent +
                  "\nkey Enter\nkey Down\nkey Enter\n"),  // fill colour 1
              3);
    for (int i = 0; i < 36; ++i) EXPECT_EQ(view_pixel(screen(), 6, i % 6, i / 6), want) << percent << " " << i;
  }
}

TEST_F(Symforge, InsideLinesFillsTheClosedArea) {
  put("AB.SET", kHeader);
  put("AB.TER", terrain_file(1));
  EXPECT_EQ(run(std::string(kNewTerrainSymbol) +
                "key A\nkey Down\nkey Down\nkey Enter\n"           // INSIDE LINES
                "key Down\nkey Down\nkey Down\nkey Down\nkey Enter\n"  // colour 4
                "key Enter\n"                                     // corner (0, 0)
                "key Right\nkey Right\nkey Right\nkey Right\nkey Enter\n"  // (4, 0)
                "key Down\nkey Down\nkey Down\nkey Down\nkey Enter\n"      // (4, 4)
                "key F1\n"),  // the border is complete: filled
            3);
  EXPECT_EQ(view_pixel(screen(), 6, 3, 1), 4);
  EXPECT_EQ(view_pixel(screen(), 6, 2, 2), 4);
  EXPECT_EQ(view_pixel(screen(), 6, 4, 4), 4);
  EXPECT_EQ(view_pixel(screen(), 6, 1, 3), 0);
  EXPECT_EQ(view_pixel(screen(), 6, 5, 0), 0);
}

// The type menu's UNIT SYMBOLS, ADD NEW SYMBOL on an empty list, a blank symbol named UNIT, the size page.
const char* kNewUnitSymbol =
    "key Enter\n"   // AB
    "key Enter\n"   // STANDARD SYMBOL EDITOR
    "key Down\n"    // UNIT SYMBOLS
    "key Enter\n"
    "key Enter\n"   // ADD NEW SYMBOL, the cursor's place on an empty list
    "key Enter\n"   // not a copy
    "type UNIT\n"
    "key Enter\n"
    "key Left\n"    // the size page: COMPLETED
    "key Enter\n"
    "key D\nkey D\nkey D\n";

TEST_F(Symforge, NewUnitSymbolTakesTheProposedSizes) {
  put("AB.SET", kHeader);  // no unit file yet: no symbols, no error
  EXPECT_EQ(run(std::string(kNewUnitSymbol) + "key Enter\nkey Up\nkey Enter\n"), 0);
  Bytes want{'{', 'U', 'N', 'I', 'T', ':', 3, 3};
  want.resize(want.size() + 9, 0);
  want.insert(want.end(), {'[', 10, 10});
  want.resize(want.size() + 100, 0);
  want.insert(want.end(), {'(', 14, 18});
  want.resize(want.size() + 14 * 18, 0);
  EXPECT_EQ(get("AB.SYM"), want);
  EXPECT_FALSE(logged("FATAL FILE ERROR"));
  EXPECT_TRUE(logged("\"SELECT THE UNIT SYMBOL SIZE IN PIXELS: X (HORIZ) Y (VERT)\""));
}

TEST_F(Symforge, ALevelTooLargeToShowIsSavedBackByteForByte) {
  put("AB.SET", kHeader);
  Bytes sym = formats::encode_symbol(record("WIDE", {125, 4, 5}, {2, 3, 4}, 1), SymbolKind::unit);
  ASSERT_EQ(sym[6], 125);
  put("AB.SYM", sym);
  EXPECT_EQ(run("key Enter\n"   // AB
                "key Enter\n"   // STANDARD SYMBOL EDITOR
                "key Down\n"    // UNIT SYMBOLS
                "key Enter\n"
                "key Enter\n"   // WIDE
                "key Enter\n"   // level 1: the array error
                "key D\nkey D\n"
                "key Enter\n"   // SAVE NEW SYMBOLS? YES
                "key Up\nkey Enter\n"),
            0);
  EXPECT_TRUE(logged("ARRAY ERROR.  HEX SIZE TOO LARGE TO DISPLAY.  HIT ANY KEY..."));
  EXPECT_TRUE(logged("\"SAVE NEW SYMBOLS?\""));
  EXPECT_EQ(get("AB.SYM"), sym);
}

TEST_F(Symforge, FailedSaveIsOfferedAgain) {
  put("AB.SET", kHeader);
  int status;
  {
    const qet_test::FileSizeLimit full_disk(64);
    status = run(std::string(kNewUnitSymbol) + "key Enter\n"  // YES: fails
                 "key Enter\n"                                // the message
                 "key Down\nkey Enter\n"                      // asked again: NO
                 "key Up\nkey Enter\n");
  }
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(logged("AB.SYM COULD NOT BE SAVED."));
  EXPECT_EQ(std::count_if(p_->log().begin(), p_->log().end(),
                          [](const std::string& l) { return l.find("\"SAVE NEW SYMBOLS?\"") != std::string::npos; }),
            2);
  EXPECT_FALSE(plat::files::find("AB.SYM"));
}

TEST_F(Symforge, SecondPageAndTheTerrainLimit) {
  put("AB.SET", kHeader);
  put("AB.TER", terrain_file(141));
  // Up from the first entry to ADD NEW TERRAIN, Right to PGDN; page 2 starts with symbol 140.
  EXPECT_EQ(run("key Enter\nkey Enter\nkey Enter\n"
                "key Up\nkey Right\nkey Enter\n"
                "key Enter\n"),  // symbol 140: its level 1
            3);
  EXPECT_TRUE(logged("text 550 467 14 \"PGDN\""));
  EXPECT_TRUE(logged("text 550 467 14 \"PGUP\""));
  EXPECT_TRUE(logged("text 40 25 15 \"T140\""));
  EXPECT_TRUE(logged("text 218 460 15 \"140\""));
  EXPECT_TRUE(logged("\"ADD NEW TERRAIN\""));

  put("AB.TER", terrain_file(200));
  EXPECT_EQ(run("key Enter\nkey Enter\nkey Enter\n"), 3);
  EXPECT_FALSE(logged("\"ADD NEW TERRAIN\""));
}

TEST_F(Symforge, RefusedPrintIsReported) {
  put("AB.SET", kHeader);
  put("AB.TER", terrain_file(2));
  const std::string print_names = std::string(kToolMenu) +
                                  "key Up\nkey Enter\n"  // PRINT OUT SYMBOL NAMES
                                  "key Enter\n"          // TERRAIN
                                  "key Down\nkey Enter\n";  // PRINTER
  ::setenv("QET_PRINTER", (dir_.path() / "PRN.TXT").c_str(), 1);
  EXPECT_EQ(run(print_names + kLeaveTools), 0);
  const std::string list = "LIST OF TERRAIN SYMBOLS FOR SET:  EUROPE\r\n\r\n   001   T0\r\n   002   T1";
  EXPECT_EQ(get("PRN.TXT"), Bytes(list.begin(), list.end()));
  EXPECT_FALSE(logged("PRINTER ERROR!"));

  ::setenv("QET_PRINTER", (dir_.path() / "no" / "such" / "dir").c_str(), 1);
  EXPECT_EQ(run(print_names + "key Enter\n" + kLeaveTools), 0);
  ::unsetenv("QET_PRINTER");
  EXPECT_TRUE(logged("\"PRINTER ERROR!  Hit any to abort.\""));
}

TEST_F(Symforge, ColourCopyToolNeedsSymbols14To20) {
  put("AB.SET", kHeader);
  put("AB.TER", terrain_file(20));  // 0-19: no symbol 20
  EXPECT_EQ(run("key Enter\nkey Enter\nkey Enter\nkey S\nkey Enter\nkey Up\nkey Enter\n"), 0);
  EXPECT_TRUE(logged("THE COLOR COPY TOOL NEEDS TERRAIN SYMBOLS 14 TO 20.  NOTHING CHANGED."));
  EXPECT_EQ(get("AB.TER"), terrain_file(20));
}

TEST_F(Symforge, CopyingLevelTwoToLevelOneCarriesItsFactor) {
  put("AB.SET", kHeader);
  put("AB.TER", terrain_file(2));
  const int status = run(std::string(kToolMenu) +
                         "key Down\nkey Enter\n"  // COPY ONE ZOOM LEVEL TO ANOTHER
                         "key Enter\n"            // TERRAIN
                         "key Down\nkey Enter\n"  // from 2
                         "key Enter\n"            // to 1
                         "key Enter\n"            // BEGIN COPYING NOW
                         "key Enter\n"            // COPY - DO NOT SWITCH
                         "key Enter\n"            // YES
                         + kLeaveTools);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(get("AB.SET"), (Bytes{15, 15, 28, 'E', 'U', 'R', 'O', 'P', 'E'}));
  const Bytes ter = get("AB.TER");
  for (size_t n = 0; n < 2; ++n) {
    const auto old = formats::parse_symbol(terrain_file(2), n, SymbolKind::terrain, kSides, {});
    const auto now = formats::parse_symbol(ter, n, SymbolKind::terrain, {30, 30, 56}, {});
    ASSERT_TRUE(old && now);
    EXPECT_EQ(now->bitmap[0], old->bitmap[1]);
    EXPECT_EQ(now->bitmap[1], old->bitmap[1]);
    EXPECT_EQ(now->bitmap[2], old->bitmap[2]);
  }
  EXPECT_TRUE(logged("\"THIS ROUTINE COPIES THE SYMBOL SET FROM ONE ZOOM LEVEL TO ANOTHER.\""));
}

TEST_F(Symforge, WithEveryNameTakenNoSetIsMade) {
  for (char a = 'A'; a <= 'Z'; ++a)
    for (char b = 'A'; b <= 'Z'; ++b) put(std::string{a, b} + ".TER", {});  // leftovers hold every name
  const int status = run(
      "key Enter\nkey Enter\n"                               // ADD NEW SET, NO
      "key Enter\nkey Enter\nkey Enter\nkey Enter\nkey Enter\n"  // the information page as proposed
      "key Enter\n"                                          // the message
      "key Left\nkey Enter\n");                              // back on the set list: QUIT
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(logged("ALL 676 SYMBOL SET NAMES (AA.SET TO ZZ.SET) ARE TAKEN.  NO NEW SET MADE."));
  EXPECT_TRUE(formats::list_symbol_sets().empty());
  EXPECT_EQ(p_->log().back(), "exec hublan");
}

TEST_F(Symforge, PointerPicksTheColourAndThePixelAndClicksDone) {
  put("AB.SET", kHeader);
  put("AB.TER", terrain_file(1));
  // Level 1 is 6 x 6 in cells of 10 pixels from x 183: pixel (2, 3) is the cell at (203, 100).
  const int status = run(std::string(kNewTerrainSymbol) +
                         "mouse 600 100\nclick\n"   // colour 9, second column, second row
                         "mouse 208 105\nclick\n"   // pixel (2, 3)
                         "mouse 570 8\nclick\n"     // DONE
                         "key D\nkey D\n"
                         "key Enter\nkey Up\nkey Enter\n");
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(logged("\"    Red\""));
  const auto rec = formats::parse_symbol(get("AB.TER"), 1, SymbolKind::terrain, kSides, {});
  ASSERT_TRUE(rec);
  Bytes want(36, 0);
  want[3 * 6 + 2] = 9;
  EXPECT_EQ(rec->bitmap[0], want);
}

TEST_F(Symforge, AClickOnAKeysOnlyPageActsOnNoLaterScreen) {
  // On the information page, over the type menu's UNIT SYMBOLS: the menu that follows stays on TERRAIN.
  EXPECT_EQ(run("key Enter\nkey Enter\n"            // ADD NEW SET, NO
                "mouse 300 137\nclick\n"
                "type EUROPE\n"
                "key Enter\nkey Enter\nkey Enter\nkey Enter\nkey Enter\n"  // INFORMATION COMPLETE
                "key Up\nkey Enter\n"),            // from TERRAIN up to DONE
            0);
  EXPECT_FALSE(logged("ADD NEW SYMBOL"));
  EXPECT_EQ(p_->log().back(), "exec hublan");
}

TEST_F(Symforge, AClickOnTheUnitSizePageDoesNotReachTheDrawingScreen) {
  // Over the drawing screen's LINE: the drawing screen opens on no tool.
  put("AB.SET", kHeader);
  EXPECT_EQ(run("key Enter\nkey Enter\nkey Down\nkey Enter\n"  // AB, STANDARD, UNIT SYMBOLS
                "key Enter\nkey Enter\ntype UNIT\nkey Enter\n"  // ADD NEW SYMBOL, not a copy, UNIT
                "mouse 230 8\nclick\n"
                "key Left\nkey Enter\n"                          // the size page: COMPLETED
                "key D\nkey D\nkey D\n"
                "key Enter\nkey Up\nkey Enter\n"),
            0);
  EXPECT_TRUE(logged("\"SELECT THE UNIT SYMBOL SIZE IN PIXELS: X (HORIZ) Y (VERT)\""));
  EXPECT_FALSE(logged("SELECT THE COLOR FOR THE LINE"));
  const auto rec = formats::parse_symbol(get("AB.SYM"), 0, SymbolKind::unit, kSides, {});
  ASSERT_TRUE(rec);
  EXPECT_EQ(rec->x, (std::array<int, 3>{3, 10, 14}));
}

TEST_F(Symforge, SetListShowsTheFirst41TwoLetterSets) {
  for (int i = 0; i < 42; ++i) {
    const std::string base{static_cast<char>('A' + i / 26), static_cast<char>('A' + i % 26)};
    const std::string name = "SET " + std::to_string(i + 1);
    const std::string header = std::string("\x03\x0f\x1c") + name;
    put(base + ".SET", Bytes(header.begin(), header.end()));
  }
  put("ABC.SET", {3, 15, 28, 'X'});  // not a two-letter set
  // Up from the first entry goes to ADD NEW SET, Left from there to QUIT.
  EXPECT_EQ(run("key Up\nkey Left\nkey Enter\n"), 0);
  EXPECT_TRUE(logged("text 119 426 15 \"SET 41\""));  // entry 40, alone in row 20
  EXPECT_TRUE(logged("text 39 426 14 \" 3/15/28\""));
  EXPECT_FALSE(logged("\"SET 42\""));
  EXPECT_FALSE(logged("\"X\""));
  EXPECT_EQ(p_->log().back(), "exec hublan");
}

TEST_F(Symforge, EmptyDirectoryOffersOnlyQuitAndAddNewSet) {
  // Down and Up stay on ADD NEW SET or come back to it; Left reaches QUIT, where Enter ends the program.
  EXPECT_EQ(run("key Down\nkey Left\nkey Down\nkey Up\nkey Left\nkey Enter\n"), 0);
  EXPECT_FALSE(logged("USE A DEFINED SET?"));
  EXPECT_EQ(p_->log().back(), "exec hublan");
}

}  // namespace
