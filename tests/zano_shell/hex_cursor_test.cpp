// The hex cursor driven by scripts, and the status panels it keeps up to date.
#include <gtest/gtest.h>

#include <string>

#include "game/core/main_screen.h"
#include "game/shell/command_loop.h"
#include "game_fixture.h"
#include "toolkit/mouse.h"

namespace zano {
namespace {

using testing::name12;
using testing::Table;

struct Pick {
  int result = -99;
  int status = 0;
};

Pick run_select(Table& t, int start, int mode, int w = 0, int h = 0) {
  Pick r;
  r.status = t.run([&] { r.result = select_hex(*t.g, start, mode, w, h); });
  return r;
}

TEST(HexCursor, KeysMoveAndEndTheSelection) {
  struct Case {
    const char* name;
    int start, mode;
    std::string script;
    int want;
  };
  const int last_row = 29 * 40;
  const Case cases[] = {
      {"lower right twice", 0, 1, "key 3\nkey 3\nkey Enter\n", 42},
      {"north and south", 85, 1, "key 8\nkey 2\nkey 2\nkey Enter\n", 125},
      {"upper left from an odd column", 41, 1, "key 7\nkey Enter\n", 40},
      {"upper right from an even column", 42, 1, "key 9\nkey Enter\n", 3},
      {"refused at the top-left corner", 0, 1, "key 8\nkey 7\nkey 1\nkey 9\nkey Enter\n", 0},
      {"refused at the last column", 39, 1, "key 9\nkey 3\nkey Enter\n", 39},
      {"refused in the last row of an odd column", last_row + 1, 1, "key 1\nkey 3\nkey 2\nkey Enter\n",
       last_row + 1},
      {"4, 6 and letters are no moves", 85, 1, "key 4\nkey 6\nkey x\nkey Enter\n", 85},
      {"F1 cancels", 85, 1, "key 3\nkey F1\n", -1},
      {"minus in the restricted cursor", 85, 4, "key 3\nkey -\n", -10},
      {"minus means nothing elsewhere", 85, 1, "key -\nkey Enter\n", 85},
      {"mode 3 is the normal cursor", 85, 3, "key 2\nkey Enter\n", 125},
      {"box cursor jumps by the scroll step", 0, 2, "key 2\nkey Enter\n", 400},
      {"box cursor stops at the edge", 25 * 40, 2, "key 2\nkey Enter\n", last_row},
  };
  for (const Case& c : cases) {
    Table t(40, 30, c.script);
    const Pick r = run_select(t, c.start, c.mode, 200, 100);
    EXPECT_EQ(r.status, -1) << c.name;
    EXPECT_EQ(r.result, c.want) << c.name;
  }
}

TEST(HexCursor, StartsInTheMiddleOfTheViewWithoutAMouse) {
  Table t(100, 100, "key Enter\n");
  EXPECT_EQ(run_select(t, -1, 1).result, 12 * 100 + 20);
  Table small(10, 8, "key Enter\n");  // the middle of the view lies off this map: its last hex instead
  EXPECT_EQ(run_select(small, -1, 1).result, 7 * 10 + 9);
}

TEST(HexCursor, LeavesTheScreenAsFoundAndClearsTheUnitsPanel) {
  Table t(40, 30, "key 3\nkey 2\nkey Enter\n");
  auto& s = t.p->screen();
  s.bar(0, 18, 639, 417, t.g->dk_gray);
  const plat::Bitmap view = s.get_image(0, 18, 639, 417);
  EXPECT_EQ(run_select(t, 0, 1).result, 41);
  EXPECT_EQ(s.get_image(0, 18, 639, 417).px, view.px);
  EXPECT_EQ(t.pixel(300, 450), 0);
  EXPECT_EQ(t.pixel(574, 476), 0);
  // The panels followed the cursor: hex 1 (column 1, row 0) and hex 41 (column 1, row 1).
  EXPECT_TRUE(t.logged("text 58 423 10 \"0100\""));
  EXPECT_TRUE(t.logged("text 58 423 10 \"0101\""));

  Table box(40, 30, "key 2\nkey 3\nkey F1\n");
  auto& bs = box.p->screen();
  bs.bar(0, 18, 639, 417, box.g->dk_gray);
  bs.bar(300, 440, 310, 450, 3);  // the units panel is not touched in box mode
  const plat::Bitmap all = bs.get_image(0, 0, 639, 479);
  EXPECT_EQ(run_select(box, 0, 2, 160, 96).result, -1);
  EXPECT_EQ(bs.get_image(0, 0, 639, 479).px, all.px);
}

TEST(HexCursor, BoxOutlineIsInvertedAndClipped) {
  Table t(40, 30);
  Game& g = *t.g;
  auto& s = t.p->screen();
  s.bar(0, 18, 639, 417, g.dk_gray);
  const int on = g.dk_gray ^ 15;
  toggle_box_cursor(g, 0, 160, 96);  // x 0-159, rows 18-113
  EXPECT_EQ(t.pixel(0, 18), on);
  EXPECT_EQ(t.pixel(159, 20), on);
  EXPECT_EQ(t.pixel(80, 20), on);
  EXPECT_EQ(t.pixel(80, 21), g.dk_gray);
  EXPECT_EQ(t.pixel(2, 60), on);
  EXPECT_EQ(t.pixel(3, 60), g.dk_gray);
  EXPECT_EQ(t.pixel(157, 60), on);
  EXPECT_EQ(t.pixel(80, 111), on);
  EXPECT_EQ(t.pixel(80, 110), g.dk_gray);
  EXPECT_EQ(t.pixel(159, 113), on);  // corners are inverted once
  toggle_box_cursor(g, 0, 160, 96);
  EXPECT_EQ(t.pixel(0, 18), g.dk_gray);
  EXPECT_EQ(t.pixel(159, 113), g.dk_gray);

  // A box reaching past the view ends at column 639 and row 417.
  s.line(0, 418, 639, 418, g.magenta);
  toggle_box_cursor(g, 20 * 40 + 30, 300, 200);
  EXPECT_EQ(t.pixel(639, 400), on);
  EXPECT_EQ(t.pixel(500, 417), on);
  EXPECT_EQ(t.pixel(500, 418), g.magenta);  // the status area is left alone
}

TEST(HexCursor, RedrawAndGotoAreRefusedInTheRestrictedCursor) {
  for (int mode : {1, 4}) {
    Table t(40, 30, "key R\nkey G\nkey Enter\n");
    t.p->screen().bar(0, 18, 639, 417, 2);
    EXPECT_EQ(run_select(t, 85, mode).result, 85);
    // R redraws the view (grey before any hex is drawn); the restricted cursor ignores it.
    EXPECT_EQ(t.pixel(300, 300), mode == 4 ? 2 : t.g->dk_gray) << mode;
  }
}

TEST(HexCursor, ArrowsScrollTheView) {
  Table t(100, 100, "key Right\nkey Down\nkey Enter\n");
  EXPECT_EQ(run_select(t, 0, 1).result, 0);
  EXPECT_EQ(t.g->view.ulhex, 10 * 100 + 10);
}

TEST(HexCursor, MousePointsAndPresses) {
  struct Case {
    const char* name;
    int mode;
    std::string script;
    int want;
  };
  const Case cases[] = {
      {"press on a hex", 1, "mouse 20 30\nclick\n", 1},
      {"the pointer leads, the press ends", 1, "mouse 56 100\nmouse 100 200\nclick\n", 11 * 40 + 6},
      {"box cursor rounds to even column and row", 2, "mouse 56 100\nclick\n", 4 * 40 + 2},
      {"the bar's right end cancels", 1, "mouse 600 8\nclick\n", -1},
      {"keys still work with a mouse", 1, "mouse 20 30\nkey 2\nkey Enter\n", 41},
      {"a press on nothing is ignored", 1, "mouse 20 30\nmouse 300 470\nclick\nkey Enter\n", 1},
  };
  for (const Case& c : cases) {
    Table t(40, 30, c.script, true);
    tk::initialize_mouse(t.g->ui);
    const Pick r = run_select(t, 85, c.mode, 160, 96);
    EXPECT_EQ(r.status, -1) << c.name;
    EXPECT_EQ(r.result, c.want) << c.name;
  }
}

TEST(HexCursor, PadBoxesLightUpAndAct) {
  Table t(100, 100, "mouse 625 445\nclick\nmouse 605 470\nclick\nmouse 20 30\nclick\n", true);
  tk::initialize_mouse(t.g->ui);
  EXPECT_EQ(run_select(t, 85, 1).result, 10 * 100 + 11);
  EXPECT_EQ(t.g->view.ulhex, 10 * 100 + 10);

  // Pointing at a pad box inverts it; leaving it restores it.
  Table lit(40, 30, "mouse 605 445\n", true);
  tk::initialize_mouse(lit.g->ui);
  draw_arrow_pad(*lit.g);
  const int before = lit.pixel(601, 442);
  run_select(lit, 85, 1);  // ends with the script: the pointer still on the R box
  EXPECT_EQ(lit.pixel(601, 442), before ^ 15);

  Table restricted(40, 30, "mouse 605 445\n", true);
  tk::initialize_mouse(restricted.g->ui);
  draw_arrow_pad(*restricted.g);
  run_select(restricted, 85, 4);
  EXPECT_EQ(restricted.pixel(601, 442), before);  // R is not offered there
}

TEST(StatusPanels, HexInformation) {
  Table t(40, 30);
  Game& g = *t.g;
  g.syms.hex_type.resize(4);
  const char* names[4] = {"CLEAR", "FOREST", "TOWN", "BRIDGE"};
  for (int i = 0; i < 4; ++i) {
    const Name12 n = name12(names[i]);
    std::copy(n.begin(), n.end(), g.syms.hex_type[i].name.begin());
  }
  g.syms.last_terrain_number = 4;
  const int h = 5 * 40 + 7;
  g.map.hex[h] = {1, 2, static_cast<uint8_t>(kHasPlacename | kHasC2)};
  g.map.cities = {city_struct{static_cast<uint16_t>(h), 3, name12("Ford Hill")}, city_struct{}};
  g.map.hex_c[1] = {c_struct{static_cast<uint16_t>(h), 3}, c_struct{}};
  g.opt.use_mapsheets = 0;
  show_hex_info(g, h);
  EXPECT_TRUE(t.logged("text 58 423 15 \"207\""));
  EXPECT_TRUE(t.logged("text 10 434 15 \"FOREST\""));
  EXPECT_TRUE(t.logged("text 10 445 15 \"TOWN\""));
  EXPECT_TRUE(t.logged("text 10 456 9 \"Ford Hill\""));
  EXPECT_TRUE(t.logged("text 10 467 9 \"BRIDGE\""));
  EXPECT_TRUE(t.logged("text 124 434 15 \"BRIDGE\""));

  // A symbol past the loaded ones writes nothing; no second terrain, no placename line.
  const size_t lines = t.log().size();
  g.map.hex[0] = {9, 0, 0};
  show_hex_info(g, 0);
  ASSERT_EQ(t.log().size(), lines + 1);
  EXPECT_EQ(t.log().back(), "text 58 423 15 \"0\"");
}

TEST(StatusPanels, UnitsInHexThreeToALineAtMostThirteen) {
  Table t(40, 30);
  Game& g = *t.g;
  g.saved.classes = {unit_class{0, name12("INFANTRY")}, unit_class{0, name12("ARMOR")}, unit_class{}};
  g.saved.unit_info.clear();
  units deleted{};
  deleted.unitnum = -1;
  deleted.loc = 9;
  g.saved.unit_info.push_back(deleted);
  for (int i = 0; i < 15; ++i) {
    units u{};
    u.unitnum = static_cast<int16_t>(i + 1);
    u.class_ = static_cast<int16_t>(i % 2);
    u.loc = 9;
    g.saved.unit_info.push_back(u);
  }
  g.saved.unit_info.push_back(units{});
  g.unit_in_hex[9] = 15;
  show_units_in_hex(g, 9);
  EXPECT_TRUE(t.logged("text 242 425 10 \"INFANTRY\""));
  EXPECT_TRUE(t.logged("text 354 425 10 \"ARMOR\""));
  EXPECT_TRUE(t.logged("text 466 425 10 \"INFANTRY\""));
  EXPECT_TRUE(t.logged("text 242 438 10 \"ARMOR\""));
  EXPECT_TRUE(t.logged("text 466 464 10 \"ARMOR\""));
  EXPECT_TRUE(t.logged("text 242 477 10 \"INFANTRY\""));
  int names = 0;
  for (const auto& l : t.log()) names += l.rfind("text ", 0) == 0;
  EXPECT_EQ(names, 13);

  // The count bounds the listing; a zero count writes nothing at all.
  const size_t lines = t.log().size();
  g.unit_in_hex[9] = 2;
  show_units_in_hex(g, 9);
  EXPECT_EQ(t.log().size(), lines + 2);
  g.unit_in_hex[9] = 0;
  show_units_in_hex(g, 9);
  EXPECT_EQ(t.log().size(), lines + 2);
  EXPECT_EQ(t.pixel(300, 450), g.white);
}

}  // namespace
}  // namespace zano
