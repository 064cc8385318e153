// The file picker pages on a headless screen over a small temporary directory, and what they read from
// the files.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <utime.h>

#include <algorithm>
#include <array>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/headless/headless_platform.h"
#include "tests/common/temp_dir.h"
#include "toolkit/backdrop.h"
#include "toolkit/file_entries.h"
#include "toolkit/file_pages.h"
#include "toolkit/mouse.h"
#include "toolkit/set_page.h"

namespace {

namespace fs = std::filesystem;
using qet_test::Bytes;
namespace fp = tk::file_pick;
namespace sp = tk::set_pick;

Bytes text_bytes(const std::string& s) { return Bytes(s.begin(), s.end()); }
// Takes the first list by value and appends to that copy, so calls nest freely and the caller's
// bytes stay as they were.
Bytes cat(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
// A saved game's first sections: title, 254, map name, 254, the turn as a base-200 pair.
Bytes game_bytes(const std::string& title, int turn) {
  // The turn is split as quotient and remainder by 200: turn 412 is stored as 2 and 12, since 2 *
  // 200 + 12 = 412. The pair comes last, so dropping the final byte of the result leaves exactly
  // half a turn.
  return cat(text_bytes(title), cat({254}, cat(text_bytes("AA.MAP"), {254, uint8_t(turn / 200), uint8_t(turn % 200)})));
}
// The name follows the three factor bytes directly and gets no end mark here; a caller who wants
// one puts '{' into the name.
Bytes set_bytes(uint8_t z1, uint8_t z2, uint8_t z3, const std::string& name) {
  return cat({z1, z2, z3}, text_bytes(name));
}

// Local noon on 5 March 2026.
int64_t march_fifth() {
  // struct tm counts years from 1900 and months from 0, so 126 and 2 mean March 2026. With
  // tm_isdst at -1, mktime works out daylight saving for the local zone itself, and noon keeps the
  // date well clear of midnight.
  std::tm tm{};
  tm.tm_year = 126;
  tm.tm_mon = 2;
  tm.tm_mday = 5;
  tm.tm_hour = 12;
  tm.tm_isdst = -1;
  return static_cast<int64_t>(std::mktime(&tm));
}

// An mtime of 0 leaves the time the file got when it was written; tests that check a displayed
// date pass march_fifth(). The name is relative to the working directory.
void put(const std::string& name, const Bytes& b, int64_t mtime = 0) {
  qet_test::put_file(name, b);
  if (mtime != 0) {
    const utimbuf t{static_cast<time_t>(mtime), static_cast<time_t>(mtime)};
    ::utime(name.c_str(), &t);
  }
}

// One headless run of the pages, with the script as its whole input. The platform is declared
// before the Ui because the Ui is built from it, and members are constructed in the order of
// declaration. Successive page calls on one Screen go on reading the same script, so it must hold
// the keys for all of them.
struct Screen {
  plat::HeadlessPlatform p;
  tk::Ui ui;
  explicit Screen(const std::string& script) : p(cfg(script)), ui(p) { tk::initialize_mouse(ui); }
  // Static because the constructor calls it to build p, before any member exists.
  static plat::HeadlessConfig cfg(const std::string& script) {
    plat::HeadlessConfig c;
    c.script_text = script;
    return c;
  }
  // Matches any part of a log line. A needle that stops after the coordinates, such as "text 339
  // 26", therefore finds text of any colour and wording at that place.
  bool logged(const std::string& needle) const {
    return std::any_of(p.log().begin(), p.log().end(),
                       [&](const std::string& l) { return l.find(needle) != std::string::npos; });
  }
};

// The readers take raw bytes and must cope with files that end early: a missing text comes back
// empty and a missing turn as nullopt, never as a number made from what is left.
TEST(FileEntries, TextsAreReadOnlyAsFarAsTheFileGoes) {
  const Bytes title25 = game_bytes("ABCDEFGHIJKLMNOPQRSTUVWXY", 7);
  // The title is cut to 20 of its 25 letters, yet the turn after it is still found, so the cut
  // affects the returned text and not the place where the next section starts.
  EXPECT_EQ(tk::game_title(title25), "ABCDEFGHIJKLMNOPQRST");
  EXPECT_EQ(tk::game_turn(title25), 7);
  EXPECT_EQ(tk::game_turn(game_bytes("WAR", 412)), 412);
  Bytes cut = game_bytes("WAR", 412);
  // Removes the 12 of the pair 2, 12. Reading the remaining 2 as a turn would give 400, so the
  // answer has to be nullopt.
  cut.pop_back();
  EXPECT_EQ(tk::game_turn(cut), std::nullopt);  // half a pair: blank
  EXPECT_EQ(tk::game_turn(text_bytes("WAR")), std::nullopt);
  EXPECT_EQ(tk::game_title({}), "");
  // The bytes 9 and 200 turn into one space each, hence two spaces between A and B; 254 ends the
  // title, so C is left out.
  EXPECT_EQ(tk::game_title(Bytes{'A', 9, 200, 'B', 254, 'C'}), "A  B");  // odd bytes as spaces

  EXPECT_EQ(tk::map_title(text_bytes("RIVER{xyz")), "RIVER");
  // A map title ends at '{' or at 254, whichever comes first; here the 254 does.
  EXPECT_EQ(tk::map_title(cat(text_bytes("HILLS"), {254, '{'})), "HILLS");

  const Bytes set = set_bytes(3, 15, 28, "ALPHA SET{");
  EXPECT_EQ(tk::set_factors(set), (std::vector<int>{3, 15, 28}));
  EXPECT_EQ(tk::set_title(set), "ALPHA SET");
  // set_rest keeps everything behind the factors, the '{' included, while set_title stops in front
  // of it.
  EXPECT_EQ(tk::set_rest(set), "ALPHA SET{");
  // With only two bytes the list of factors is shorter instead of being filled up with zeros, and
  // no byte is left over for a name.
  EXPECT_EQ(tk::set_factors(Bytes{3, 15}), (std::vector<int>{3, 15}));
  EXPECT_EQ(tk::set_title(Bytes{3, 15}), "");

  // Month and day are padded with a space to two places, which keeps the dates in a column
  // aligned.
  EXPECT_EQ(tk::entry_date(march_fifth()), " 3/ 5/26");
  EXPECT_EQ(tk::padded(7, 3), "  7");
  // The width is a minimum: a number that needs more places is written in full, not cut.
  EXPECT_EQ(tk::padded(1234, 3), "1234");
}

TEST(FileEntries, ListingsHoldRegularFilesInNameOrderIgnoringCase) {
  qet_test::TempDir dir("pages");
  for (const char* n : {"ab.ops", "AC.OPS", "Aa.OPS", "ABC.OPS", "A1.OPS"}) put(n, game_bytes("G", 1));
  // A directory whose name fits the pattern, and below it a matching file inside a subdirectory:
  // neither may be listed.
  fs::create_directory("AD.OPS");
  fs::create_directory("sub");
  put("sub/AE.OPS", game_bytes("G", 1));
  std::vector<std::string> names;
  for (const auto& e : tk::list_files(plat::files::Dir(), "*.OPS").files) names.push_back(e.name);
  // With case ignored, "ab.ops" comes before "ABC.OPS" because '.' sorts before 'C', and a digit
  // sorts before the letters.
  EXPECT_EQ(names, (std::vector<std::string>{"A1.OPS", "Aa.OPS", "ab.ops", "ABC.OPS", "AC.OPS"}));
  names.clear();
  for (const auto& e : tk::list_two_letter_files(plat::files::Dir(), ".OPS").files) names.push_back(e.name);
  // A1 falls out for its digit and ABC for its third letter; the extension is matched without
  // regard to case too.
  EXPECT_EQ(names, (std::vector<std::string>{"Aa.OPS", "ab.ops", "AC.OPS"}));
}

// Entries fill the page row by row, even ones left and odd ones right. The right column repeats
// the left one 319 pixels further on: the date at 60 and 379, the title at 140 and 459.
TEST(PlainFilePage, EntriesShowDateTitleAndTurnInTheirColumns) {
  qet_test::TempDir dir("pages");
  put("AA.OPS", game_bytes("THE RIVER CAMPAIGN", 12), march_fifth());
  put("AB.OPS", Bytes{'S', 'H', 'O'}, march_fifth());  // damaged: no end, no turn
  Screen s("key Right\nkey Enter\n");
  const auto picked = fp::select_file(s.ui, plat::files::Dir(), "*.OPS", fp::kCopyInto, fp::kGames);
  ASSERT_TRUE(picked);
  EXPECT_EQ(picked->index, 1);
  EXPECT_EQ(picked->name, "AB.OPS");
  EXPECT_TRUE(s.logged("\"SELECT THE SAVED GAME TO COPY, OR QUIT.\""));
  EXPECT_TRUE(s.logged("text 20 26 4 \" 12\""));
  EXPECT_TRUE(s.logged("text 60 26 7 \" 3/ 5/26\""));
  EXPECT_TRUE(s.logged("text 140 26 1 \"THE RIVER CAMPAIGN\""));
  EXPECT_TRUE(s.logged("text 379 26 7 \" 3/ 5/26\""));
  EXPECT_TRUE(s.logged("text 459 26 1 \"SHO\""));
  // The turn of entry 1 would stand at 20 + 319 = 339; no text of any kind may start there.
  EXPECT_FALSE(s.logged("text 339 26"));  // no turn for the damaged game
  EXPECT_TRUE(s.logged("text 144 465 1 \"QUIT\""));
  EXPECT_FALSE(s.logged("PGDN"));
  // The turn's box and the cleared page.
  EXPECT_EQ(s.p.screen().get_pixel(16, 30), 7);
  EXPECT_EQ(s.p.screen().get_pixel(17, 30), 15);
  EXPECT_EQ(s.p.screen().get_pixel(5, 300), 0);
}

TEST(PlainFilePage, MapsAndSetsHaveTheirOwnFormats) {
  qet_test::TempDir dir("pages");
  put("AA.MAP", text_bytes("HIGHLANDS{\x05\x05\xfe"), march_fifth());
  put("AA.SET", set_bytes(3, 15, 28, "BASIC TERRAIN AND UNITS"));
  // One Enter for each of the two pages, each taking its first entry.
  Screen s("key Enter\nkey Enter\n");
  ASSERT_TRUE(fp::select_file(s.ui, plat::files::Dir(), "*.MAP", fp::kDelete, fp::kMaps));
  EXPECT_TRUE(s.logged("\"SELECT THE MAP TO DELETE, OR QUIT.\""));
  EXPECT_TRUE(s.logged("text 40 26 7 \" 3/ 5/26\""));
  EXPECT_TRUE(s.logged("text 120 26 1 \"HIGHLANDS\""));
  // The lower-case pattern must still find AA.SET.
  ASSERT_TRUE(fp::select_file(s.ui, plat::files::Dir(), "*.set", fp::kCopyFrom, fp::kSets));
  EXPECT_TRUE(s.logged("text 40 26 4 \" 3\""));
  EXPECT_TRUE(s.logged("text 64 26 4 \"15\""));
  EXPECT_TRUE(s.logged("text 88 26 4 \"28\""));
  // The 23 letters of the name are cut to the 20 that fit the column.
  EXPECT_TRUE(s.logged("text 120 26 1 \"BASIC TERRAIN AND UN\""));
  // The highlight inverts by XOR with 15 and is still on the picked entry when the page returns,
  // so the line of colour 7 reads as 7 ^ 15 = 8.
  EXPECT_EQ(s.p.screen().get_pixel(60, 30), 7 ^ 15);  // the dividing line at x + 20, under the band
}

TEST(PlainFilePage, FortyOneFilesPageWithPgdnAndPgup) {
  qet_test::TempDir dir("pages");
  // Three-letter names, running from AAA to ABO for i = 40; this page lists whatever fits the
  // pattern, not just two-letter names.
  for (int i = 0; i < 41; ++i) put(std::string{'A', char('A' + i / 26), char('A' + i % 26)} + ".OPS", game_bytes("G", i));
  struct Case {
    const char* script;
    int index;
  };
  // A page holds 40 entries, so page two has the single entry 40. The index returned counts
  // through the whole listing, not within the page. In the first case Up goes from entry 0 to
  // QUIT, Right to PGDN, one Enter turns the page and the next picks.
  for (const Case& c : {Case{"key Up\nkey Right\nkey Enter\nkey Enter\n", 40}, Case{"key PgDn\nkey Enter\n", 40},
                        Case{"key PgDn\nkey PgUp\nkey Down\nkey Enter\n", 2},
                        Case{"key PgDn\nkey Right\nkey Left\nkey Enter\nkey Enter\n", 0},  // QUIT, PGUP back
                        Case{"mouse 520 470\nclick\nkey Enter\n", 40}}) {
    Screen s(c.script);
    const auto picked = fp::select_file(s.ui, plat::files::Dir(), "*.OPS", fp::kCopyInto, fp::kGames);
    ASSERT_TRUE(picked) << c.script;
    EXPECT_EQ(picked->index, c.index) << c.script;
    EXPECT_TRUE(s.logged("text 511 465 1 \"PGDN\"")) << c.script;
  }
  // On page two the lone entry is in the top row, so Up leads to QUIT and the page returns
  // nothing.
  Screen q("key PgDn\nkey Up\nkey Enter\n");  // page two: one entry, PGUP, QUIT
  EXPECT_FALSE(fp::select_file(q.ui, plat::files::Dir(), "*.OPS", fp::kCopyInto, fp::kGames));
  EXPECT_TRUE(q.logged("text 415 465 1 \"PGUP\""));
}

TEST(PlainFilePage, NoMatchingFilesShowTheBoxAndPickNothing) {
  qet_test::TempDir dir("pages");
  put("AA.MAP", text_bytes("M{"));
  Screen s("key Space\n");
  EXPECT_FALSE(fp::select_file(s.ui, plat::files::Dir(), "*.OPS", fp::kCopyInto, fp::kGames));
  EXPECT_TRUE(s.logged("text 259 110 4 \"FILE NOT FOUND!\""));
  EXPECT_TRUE(s.logged("text 223 180 1 \"HIT ANY KEY TO CONTINUE.\""));
  EXPECT_EQ(s.p.screen().get_pixel(203, 100), 0);  // the box's area cleared
  EXPECT_EQ(s.p.screen().get_pixel(300, 150), 0);
  // The check is that the call returns at all: if the click were ignored, the script would run out
  // while the box still waited.
  Screen c("mouse 10 10\nclick\n");  // a click ends it too
  fp::no_existing_files_message(c.ui);
}

// One pick: the code highlighted at the start, the script lines, whether PGUP and PGDN are
// offered, and the code expected back. Codes from 0 up are entries. On the plain page -1 is QUIT,
// -2 PGUP and -3 PGDN; on the linked page QUIT is -2 and the two flags play no part.
struct PickCase {
  int start;
  const char* keys;
  bool pgup, pgdn;
  int chosen;
};

// Up and Down move by a row, that is by two entries: 3 goes to 5, while 4 would reach 6, past the
// last entry 5, and so lands on QUIT. Left and Right at the foot skip page targets that are not
// offered; with neither offered, QUIT leads straight to entry 0 or entry 5.
TEST(PlainFilePage, ArrowKeysFollowThePickCodes) {
  // Page of six entries (last 5).
  const PickCase cases[] = {
      {0, "key Down", true, true, 2},   {4, "key Down", true, true, fp::kQuitCode},
      {3, "key Down", true, true, 5},   {-1, "key Down", true, true, 1},  // QUIT leads to entry 1
      {-2, "key Down", true, true, 0},  {-3, "key Down", true, true, -1},
      {3, "key Up", true, true, 1},     {1, "key Up", true, true, -1},    {-3, "key Up", true, true, 5},
      {5, "key Right", true, true, -1}, {2, "key Right", true, true, 3},  // past the last entry: QUIT
      {-1, "key Right", true, true, -2}, {-1, "key Right", false, true, -3}, {-1, "key Right", false, false, 0},
      {-2, "key Right", true, false, -1}, {-3, "key Right", true, true, -1},
      {0, "key Left", true, true, -1},  {-3, "key Left", true, true, -2}, {-3, "key Left", false, true, -1},
      {-2, "key Left", true, true, -1}, {-1, "key Left", true, true, -3}, {-1, "key Left", true, false, -2},
      {-1, "key Left", false, false, 5},
      {0, "key F1", true, true, -1},    {0, "key PgDn", true, true, -3},  {0, "key PgUp", false, true, 0},
      {0, "key x\nkey 2", true, true, 0},
  };
  for (const PickCase& c : cases) {
    // The Enter confirms the highlight the keys have reached. PgDn with a next page ends the pick
    // by itself and leaves the Enter unread.
    const std::string script = std::string(c.keys) + "\nkey Enter\n";
    Screen s(script);
    EXPECT_EQ(fp::get_file_pick(s.ui, 5, c.pgup, c.pgdn, c.start), c.chosen)
        << c.start << " " << c.keys << " " << c.pgup << c.pgdn;
  }
}

// A click takes whatever is highlighted, so a pointer outside every target returns the starting
// entry 0. Pointer rows do not coincide with the highlight bands: y 45 still counts as the first
// row, although the second row's band begins at 42.
TEST(PlainFilePage, ThePointerSelectsByColumnAndRow) {
  const PickCase cases[] = {
      {0, "mouse 100 50", false, true, 2},  {0, "mouse 400 50", false, true, 3},
      {0, "mouse 66 26", false, true, 0},   {0, "mouse 574 45", false, true, 1},
      {0, "mouse 300 50", false, true, 0},  // between the columns
      {0, "mouse 100 90", false, true, 0},  // row 3 holds nothing on this page (last 5)
      {0, "mouse 150 470", false, true, -1}, {0, "mouse 520 470", false, true, -3},
      {0, "mouse 550 470", false, true, 0},  // PGDN's pointer area ends at 543
      {0, "mouse 420 470", false, true, 0},  // PGUP not shown
  };
  for (const PickCase& c : cases) {
    Screen s(std::string(c.keys) + "\nclick\n");
    EXPECT_EQ(fp::get_file_pick(s.ui, 5, c.pgup, c.pgdn, c.start), c.chosen) << c.keys;
  }
}

TEST(PlainFilePage, TheHighlightIsTheEntrysInvertedRectangle) {
  Screen s("key Down\nkey Right\nkey Enter\n");
  // On a screen of colour 0 an inverted pixel reads 15, which makes the edges of the highlight
  // easy to probe.
  s.p.screen().clear(0);
  // Down goes from 0 to 2 and Right to 3: second row, right column.
  ASSERT_EQ(fp::get_file_pick(s.ui, 5, false, false), 3);
  const tk::Rect r = fp::plain_band(3);
  EXPECT_EQ(r, (tk::Rect{329, 42, 628, 58}));
  auto& scr = s.p.screen();
  EXPECT_EQ(scr.get_pixel(r.x1, r.y1), 15);
  EXPECT_EQ(scr.get_pixel(r.x2, r.y2), 15);
  EXPECT_EQ(scr.get_pixel(r.x1 - 1, r.y1), 0);
  EXPECT_EQ(scr.get_pixel(r.x1, r.y2 + 1), 0);
  EXPECT_EQ(scr.get_pixel(10, 22), 0);  // entry 0 put back
  // Inverting a second time restores the pixels, so the same call both sets and removes a
  // highlight.
  fp::highlight_file(s.ui, 3);
  EXPECT_EQ(scr.get_pixel(400, 50), 0);
  fp::higlight_current_file(s.ui, fp::kQuitCode);
  EXPECT_EQ(scr.get_pixel(134, 462), 15);
  EXPECT_EQ(scr.get_pixel(186, 475), 15);
}

TEST(LinkedFilePage, ShowsFortyOneTwoLetterFilesAndStartsOnTheFirst) {
  qet_test::TempDir dir("pages");
  // Index 40 is BO.MAP and index 41 BP.MAP. The page stops at 41 files, so BP, which would come
  // next to BO in the right column, must not appear.
  for (int i = 0; i < 42; ++i) put(std::string{char('A' + i / 26), char('A' + i % 26)} + ".MAP", text_bytes("M{"));
  put("LONG.MAP", text_bytes("M{"));
  Screen s("key Enter\n");
  const auto first = fp::select_linked_file(s.ui, plat::files::Dir(), fp::kLinkMaps);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->name, "AA.MAP");
  EXPECT_TRUE(s.logged("\"SELECT THE MAP FILE TO USE IN THE COPIED GAME, OR QUIT\""));
  EXPECT_TRUE(s.logged("text 60 426 7"));  // entry 40 alone in row 20
  EXPECT_FALSE(s.logged("text 379 426"));   // the 42nd is not shown
  EXPECT_FALSE(s.logged("LONG"));
  // The close-dot background in colour 1.
  EXPECT_EQ(s.p.screen().get_pixel(2, 470) ^ s.p.screen().get_pixel(3, 470), 1);

  Screen e("key End\nkey Right\nkey Enter\n");  // past entry 40: QUIT
  EXPECT_FALSE(fp::select_linked_file(e.ui, plat::files::Dir(), fp::kLinkMaps));
  Screen d("key End\nkey Enter\n");
  EXPECT_EQ(fp::select_linked_file(d.ui, plat::files::Dir(), fp::kLinkMaps)->index, 40);
}

TEST(LinkedFilePage, SetsShowTheirTitleAfterTheFactors) {
  qet_test::TempDir dir("pages");
  put("AC.SET", set_bytes(3, 15, 28, "NORTHERN FRONT{"), march_fifth());
  Screen s("key Enter\n");
  ASSERT_TRUE(fp::select_linked_file(s.ui, plat::files::Dir(), fp::kLinkSets));
  EXPECT_TRUE(s.logged("\"SELECT THE SYMBOL SET TO USE IN THE COPIED MAP, OR QUIT\""));
  EXPECT_TRUE(s.logged("text 60 26 7 \" 3/ 5/26\""));
  EXPECT_TRUE(s.logged("text 140 26 1 \"NORTHERN FRONT\""));
  // The directory holds only a set, so the same page asked for maps has nothing to list; Space
  // dismisses the message.
  Screen n("key Space\n");  // no maps at all
  EXPECT_FALSE(fp::select_linked_file(n.ui, plat::files::Dir(), fp::kLinkMaps));
  EXPECT_TRUE(n.logged("FILE NOT FOUND!"));
}

// The last entry is 40, alone in its row: Down from 38 reaches it, while Down from 39 would give
// 41 and goes to QUIT. Down from QUIT leads to entry 0 here, not to entry 1 as on the plain page.
TEST(LinkedFilePage, KeysHaveOnlyQuitAtTheFoot) {
  const PickCase cases[] = {
      {-1, "key Enter", false, false, -2},               // asked to start on -1: QUIT
      {-2, "key Right", false, false, -2},               // -1 is QUIT here
      {0, "key Left", false, false, -2},  {-2, "key Left", false, false, 40},
      {38, "key Down", false, false, 40}, {39, "key Down", false, false, -2},
      {-2, "key Down", false, false, 0},  {-2, "key Up", false, false, 40},
      {1, "key Up", false, false, -2},    {3, "key Up", false, false, 1},
      {40, "key Right", false, false, -2}, {5, "key F2", false, false, 5},
      {5, "mouse 200 470", false, false, -2},  // QUIT's pointer area 150-248
      {5, "mouse 120 470", false, false, 5},
  };
  for (const PickCase& c : cases) {
    // Merely moving the pointer onto a target highlights it; the Enter then picks it, without a
    // click.
    Screen s(std::string(c.keys) + "\nkey Enter\n");
    EXPECT_EQ(fp::get_file_selection(s.ui, 40, c.start), c.chosen) << c.start << " " << c.keys;
  }
  EXPECT_EQ(fp::link_band(40), (tk::Rect{9, 421, 310, 438}));
  EXPECT_EQ(fp::link_band(-2), (tk::Rect{104, 463, 216, 475}));
}

TEST(SetPage, ListsTwoLetterSetsWithFactorsAndName) {
  qet_test::TempDir dir("pages");
  put("AA.SET", set_bytes(3, 15, 28, "ALPHA{"));
  // The factors that are missing show as blanks between the slashes, and the set can still be
  // picked.
  put("ab.set", Bytes{5});  // damaged: one factor, no name
  put("ABC.SET", set_bytes(1, 1, 1, "NOT A SET NAME"));
  Screen s("key Right\nkey Enter\n");
  const auto choice = sp::select_set(s.ui, plat::files::Dir(), sp::kEditOrNew);
  EXPECT_EQ(choice.code, 1);
  EXPECT_EQ(choice.name, "ab.set");
  EXPECT_TRUE(s.logged("\"SELECT SYMBOL SET TO EDIT, NEW OR QUIT.  (ZOOM LEVELS PRECEED SET NAME)\""));
  EXPECT_TRUE(s.logged("text 39 26 14 \" 3/15/28\""));
  EXPECT_TRUE(s.logged("text 119 26 15 \"ALPHA\""));
  EXPECT_TRUE(s.logged("text 359 26 14 \" 5/  /  \""));
  EXPECT_TRUE(s.logged("text 436 465 7 \"ADD NEW SET\""));
  EXPECT_FALSE(s.logged("NOT A SET NAME"));
  EXPECT_EQ(s.p.screen().get_pixel(30, 24), 7);  // the entry's black box
  EXPECT_EQ(sp::set_band(1), (tk::Rect{342, 21, 616, 37}));
}

TEST(SetPage, AddNewSetIsTheBottomTargetOfKindOne) {
  qet_test::TempDir dir("pages");
  put("AA.SET", set_bytes(3, 15, 28, "ALPHA{"));
  struct Case {
    int kind;
    const char* script;
    int code;
  };
  // With a single set, Down leaves the list at once: for ADD NEW SET (-1) in kind 1, for QUIT (-2)
  // in kind 2. F2 picks ADD NEW SET without Enter in kind 1; in kind 2 it does nothing, so the
  // Enter after it takes entry 0.
  for (const Case& c : {Case{1, "key F2\n", -1}, Case{1, "key Down\nkey Enter\n", -1}, Case{1, "key Left\nkey Enter\n", -1},
                        Case{1, "key Down\nkey Left\nkey Enter\n", -2}, Case{1, "key Left\nkey Left\nkey Right\nkey Enter\n", -1},
                        Case{1, "mouse 430 470\nclick\n", -1}, Case{2, "key Down\nkey Enter\n", -2},
                        Case{2, "key F2\nkey Enter\n", 0}, Case{2, "key F1\n", -2}}) {
    Screen s(c.script);
    EXPECT_EQ(sp::select_set(s.ui, plat::files::Dir(), c.kind).code, c.code) << c.kind << " " << c.script;
  }
}

// An empty listing brings no message box here, unlike the file pages: the first Enter already acts
// on the bottom target.
TEST(SetPage, WithoutSetsItStartsOnAddNewSetOrQuit) {
  qet_test::TempDir dir("pages");
  Screen one("key Enter\n");
  EXPECT_EQ(sp::select_set(one.ui, plat::files::Dir(), sp::kEditOrNew).code, sp::kAddNewSet);
  Screen two("key Enter\n");
  EXPECT_EQ(sp::select_set(two.ui, plat::files::Dir(), sp::kCopyFrom).code, sp::kQuit);
  EXPECT_TRUE(two.logged("\"SELECT THE TERRAIN/UNIT SYMBOL SET TO COPY FROM, OR QUIT TO RETURN\""));
  EXPECT_FALSE(two.logged("ADD NEW SET"));
}

// Of 16 colours, 7 and 9 are barred, which leaves 14. Up to 14 hexagons must all differ in colour;
// from 15 on repeats cannot be avoided, but each of the 14 must have been used.
TEST(Backdrop, HexagonsAvoidTheOutlineAndPatternColoursAndRepeatOnlyWhenTheyMust) {
  int short_runs = 0, long_runs = 0;
  for (uint32_t hour = 0; hour < 24; ++hour) {
    plat::HeadlessConfig cfg;
    // Every round starts from another tick count, so that the rounds differ in the number of
    // hexagons drawn.
    cfg.start_ticks = hour * 65543 + 17;
    plat::HeadlessPlatform p(cfg);
    tk::Ui ui(p);
    const auto hexes = tk::draw_random_hexagons(ui);
    ASSERT_GE(hexes.size(), 10u);
    ASSERT_LE(hexes.size(), 19u);
    std::array<int, 16> uses{};
    for (const auto& h : hexes) {
      EXPECT_NE(h.colour, 7);
      EXPECT_NE(h.colour, 9);
      ++uses[h.colour];
      EXPECT_GE(h.w, 30);
      EXPECT_LE(h.w, 79);
      // w and h reach from the centre to the edge, so these four checks keep the whole hexagon on
      // the screen and out of its top 20 rows.
      EXPECT_GE(h.x - h.w, 0);
      EXPECT_LE(h.x + h.w, 639);
      EXPECT_GE(h.y - h.h, 20);
      EXPECT_LE(h.y + h.h, 479);
    }
    const int distinct = static_cast<int>(std::count_if(uses.begin(), uses.end(), [](int u) { return u > 0; }));
    if (hexes.size() < 15) {
      EXPECT_EQ(distinct, static_cast<int>(hexes.size()));
      ++short_runs;
    } else {
      EXPECT_EQ(distinct, 14);
      ++long_runs;
    }
    // Later hexagons may cover earlier ones, so only the last one drawn is sure to show both its
    // centre colour and its left corner.
    const auto& last = hexes.back();
    EXPECT_EQ(p.screen().get_pixel(last.x, last.y), last.colour);
    EXPECT_EQ(p.screen().get_pixel(last.x - last.w, last.y), 7);  // the outline
  }
  // Both branches above must have been taken at least once, or the test would pass without having
  // checked one of the two rules.
  EXPECT_GT(short_runs, 0);
  EXPECT_GT(long_runs, 0);
}

}  // namespace
