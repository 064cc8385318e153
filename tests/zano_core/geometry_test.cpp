#include "game/core/geometry.h"
#include "game/core/hex_label.h"

#include <gtest/gtest.h>

#include <string>

#include "core_fixture.h"

namespace zano {
namespace {

using Table = testing::CoreTable;

std::string label_of(Game& g, int h) {
  return hex_label(g, h).text();
}

TEST(Neighbours, FollowTheColumnStagger) {
  Table t(4, 3);
  Game& g = *t.g;
  struct Case {
    int h;
    Dir d;
    int want;
  };
  // Hex 5 in an odd column sits half a cell low, so its upper-left neighbour is 4 in the same row
  // and its lower-left is 8 in the next. For hex 6 in an even column they are 1, a row up, and 5.
  const Case cases[] = {
      // hex 5: column 1 (odd), row 1
      {5, Dir::N, 1}, {5, Dir::S, 9}, {5, Dir::UpperLeft, 4}, {5, Dir::UpperRight, 6},
      {5, Dir::LowerLeft, 8}, {5, Dir::LowerRight, 10},
      // hex 6: column 2 (even)
      {6, Dir::UpperLeft, 1}, {6, Dir::UpperRight, 3}, {6, Dir::LowerLeft, 5}, {6, Dir::LowerRight, 7},
      // hex 0 has nothing above or to its left
      {0, Dir::N, -1}, {0, Dir::UpperLeft, -1}, {0, Dir::LowerLeft, -1}, {0, Dir::S, 4},
      {0, Dir::UpperRight, -1}, {0, Dir::LowerRight, 1},
      // the last hex of a row has no right neighbours, even where the number would exist
      {3, Dir::UpperRight, -1}, {3, Dir::LowerRight, -1}, {7, Dir::UpperRight, -1}, {7, Dir::LowerRight, -1},
      // off the bottom
      {9, Dir::S, -1}, {9, Dir::LowerLeft, -1}, {9, Dir::LowerRight, -1}, {10, Dir::LowerLeft, 9},
      // not a hex at all
      {12, Dir::N, -1}, {-1, Dir::S, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(neighbour(g, c.h, c.d), c.want) << "hex " << c.h << " dir " << int(c.d);
}

TEST(HexLabel, GridSheetAndPlainForms) {
  struct Case {
    int maxx, maxy, orientation, xoff, yoff, use_sheets;
    int col, row;
    const char* want;
    int kind;
  };
  const Case cases[] = {
      {40, 30, 1, 1, 1, 1, 0, 0, "0101", 1},
      {40, 30, 4, 40, 30, 1, 0, 0, "4030", 1},
      {40, 30, 2, 40, 1, 1, 3, 2, "3703", 1},
      {40, 30, 3, 1, 30, 1, 3, 2, "0428", 1},
      {120, 30, 1, 0, 0, 1, 104, 7, "104007", 1},
      // 90 columns with an offset of 11 passes 100: three digits each
      {90, 30, 1, 11, 1, 1, 5, 6, "016007", 1},
      {40, 30, 1, 1, 1, 0, 3, 2, "83", 0},
  };
  for (const Case& c : cases) {
    Table t(c.maxx, c.maxy);
    Game& g = *t.g;
    g.map.mapsheet_orientation = static_cast<uint8_t>(c.orientation);
    g.map.xoffset = static_cast<int8_t>(c.xoff);
    g.map.yoffset = static_cast<int8_t>(c.yoff);
    g.opt.use_mapsheets = static_cast<uint8_t>(c.use_sheets);
    const int h = c.row * c.maxx + c.col;
    EXPECT_EQ(label_of(g, h), c.want) << "case " << c.want;
    EXPECT_EQ(hex_label(g, h).sheet_form, c.kind) << "case " << c.want;
  }
}

TEST(HexLabel, MapsheetsAndOffmap) {
  Table t(40, 30);
  Game& g = *t.g;
  mapsheet_struct a{{'A', ' '}, 0, 10, 0, 10};
  mapsheet_struct b{{'B', '1'}, 10, 10, 0, 10};
  g.map.mapsheets = {a, b, mapsheet_struct{}};
  g.map.xoffset = 1;
  g.map.yoffset = 1;
  EXPECT_EQ(label_of(g, 2 * 40 + 3), "A 0403");
  EXPECT_EQ(label_of(g, 4 * 40 + 12), "B10305");
  EXPECT_EQ(hex_label(g, 4 * 40 + 12).sheet_form, 1);
  EXPECT_EQ(label_of(g, 20 * 40 + 5), "OFFMAP");
  EXPECT_EQ(hex_label(g, 20 * 40 + 5).sheet_form, 0);

  // Only the first ten records are searched.
  g.map.mapsheets.assign(10, mapsheet_struct{{'Z', 'Z'}, 30, 1, 29, 1});
  g.map.mapsheets.push_back(mapsheet_struct{{'Y', 'Y'}, 0, 10, 0, 10});
  g.map.mapsheets.push_back(mapsheet_struct{});
  EXPECT_EQ(label_of(g, 0), "OFFMAP");
}

TEST(HexLabel, PrintedOneCharacterAtATimeSkippingZeros) {
  Table t(40, 30);
  Game& g = *t.g;
  g.map.xoffset = 1;
  g.map.yoffset = 1;
  print_hex_label(g, 0, 58, 423, g.blue);
  EXPECT_TRUE(t.logged("text 58 423 10 \"0101\""));
  g.opt.use_mapsheets = 0;
  print_hex_label(g, 7, 100, 200, g.black);
  EXPECT_TRUE(t.logged("text 100 200 15 \"7\""));
}

TEST(CellGeometry, OddColumnsSitHalfLowerAndNoPartialCells) {
  Table t(60, 40);
  Game& g = *t.g;
  g.view.current_zoom = 1;  // S = 16
  ASSERT_EQ(hex_pixel_size(g), 16);
  EXPECT_EQ(hex_screen_xy(g, 0, Axis::X), 0);
  EXPECT_EQ(hex_screen_xy(g, 0, Axis::Y), 18);
  EXPECT_EQ(hex_screen_xy(g, 1, Axis::Y), 26);
  EXPECT_EQ(hex_screen_xy(g, 60 * 2 + 3, Axis::X), 48);
  EXPECT_EQ(hex_screen_xy(g, 60 * 2 + 3, Axis::Y), 18 + 32 + 8);

  // View row 24 ends on row 417 and view column 39 on column 639: neither is drawn.
  const int row24 = 24 * 60, col39 = 39;
  EXPECT_FALSE(cell_drawable(g, hex_screen_xy(g, row24, Axis::X), hex_screen_xy(g, row24, Axis::Y)));
  EXPECT_FALSE(cell_drawable(g, hex_screen_xy(g, col39, Axis::X), hex_screen_xy(g, col39, Axis::Y)));
  EXPECT_TRUE(cell_drawable(g, hex_screen_xy(g, 23 * 60 + 38, Axis::X), hex_screen_xy(g, 23 * 60 + 38, Axis::Y)));

  // The map area has room for 400 / 16 = 25 rows, so row 24 counts as in view though its cell is
  // not drawn.
  EXPECT_EQ(hex_in_view(g, 24 * 60), 1);
  EXPECT_EQ(hex_in_view(g, 25 * 60), 0);
  EXPECT_EQ(hex_in_view(g, 24 * 60 + 1), 0);  // odd column: 392 / 16 rows
  EXPECT_EQ(hex_in_view(g, 40), 0);

  g.view.ulhex = 60 * 4 + 2;  // the view starts at column 2, row 4
  EXPECT_EQ(hex_screen_xy(g, 60 * 4 + 2, Axis::Y), 18);
  EXPECT_EQ(hex_screen_xy(g, 60 * 4 + 3, Axis::Y), 26);
  // Left of the view the position goes negative, (0 - 2) * 16, and is not clamped.
  EXPECT_EQ(hex_screen_xy(g, 0, Axis::X), -32);
  EXPECT_EQ(hex_in_view(g, 0), 0);
}

}  // namespace
}  // namespace zano
