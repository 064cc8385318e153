// Hex numbering, neighbours, distance and the view's geometry, as plain values.
#include "game/core/hex_grid.h"

#include <gtest/gtest.h>

namespace zano {
namespace {

TEST(HexGrid, NeighboursFollowTheColumnStagger) {
  const HexGrid g{4, 3};
  struct Case {
    int h;
    Dir d;
    int want;
  };
  const Case cases[] = {
      {5, Dir::N, 1}, {5, Dir::S, 9}, {5, Dir::UpperLeft, 4}, {5, Dir::UpperRight, 6},  // odd column
      {5, Dir::LowerLeft, 8}, {5, Dir::LowerRight, 10},
      {6, Dir::UpperLeft, 1}, {6, Dir::UpperRight, 3}, {6, Dir::LowerLeft, 5}, {6, Dir::LowerRight, 7},
      {0, Dir::N, -1}, {0, Dir::UpperLeft, -1}, {0, Dir::UpperRight, -1}, {0, Dir::LowerRight, 1},
      {3, Dir::UpperRight, -1}, {7, Dir::LowerRight, -1},  // the row's last hex has no right neighbours
      {9, Dir::S, -1}, {9, Dir::LowerLeft, -1}, {10, Dir::LowerLeft, 9},
      {12, Dir::N, -1}, {-1, Dir::S, -1}, {30001, Dir::N, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(g.neighbour(c.h, c.d), c.want) << c.h << " " << int(c.d);
  EXPECT_EQ((HexGrid{0, 0}.neighbour(0, Dir::S)), -1);
}

TEST(HexGrid, DirectionAdjacencyAndDistance) {
  const HexGrid g{10, 10};
  for (int h = 0; h < g.count(); ++h)
    for (Dir d : kDirs) {
      const int n = g.neighbour(h, d);
      if (n < 0) continue;
      EXPECT_EQ(g.direction(h, n), d) << h;
      EXPECT_TRUE(g.adjacent(n, h));
      EXPECT_EQ(g.distance(h, n), 1);
    }
  EXPECT_FALSE(g.adjacent(0, 2));
  EXPECT_FALSE(g.adjacent(0, 0));
  EXPECT_FALSE(g.direction(9, 10).has_value());  // the next row's first hex is not beside the last column
  struct Case {
    int a, b, want;
  };
  const Case cases[] = {
      {0, 0, 0}, {0, 2, 2}, {0, 90, 9}, {0, 99, 14}, {g.hex(1, 0), g.hex(3, 1), 2}, {g.hex(2, 5), g.hex(5, 2), 4},
      {g.hex(3, 3), g.hex(3, 0), 3}, {0, 100, -1}, {-1, 0, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(g.distance(c.a, c.b), c.want) << c.a << "-" << c.b;
    EXPECT_EQ(g.distance(c.b, c.a), c.want);
  }
}

TEST(HexGrid, EvenCorner) {
  const HexGrid g{40, 30};
  EXPECT_EQ(g.even_corner(g.hex(3, 5)), g.hex(2, 4));
  EXPECT_EQ(g.even_corner(g.hex(4, 6)), g.hex(4, 6));
  EXPECT_EQ(g.even_corner(g.hex(1, 0)), 0);
}

TEST(ViewGeometry, CellsOnTheScreen) {
  const ViewGeometry v{{60, 40}, 0, 16};
  EXPECT_EQ(v.x(0), 0);
  EXPECT_EQ(v.y(0), 18);
  EXPECT_EQ(v.y(1), 26);  // odd columns half a cell lower
  EXPECT_EQ(v.x(60 * 2 + 3), 48);
  EXPECT_EQ(v.y(60 * 2 + 3), 18 + 32 + 8);
  EXPECT_EQ(v.columns(), 40);
  EXPECT_EQ(v.rows_in_column(0), 25);
  EXPECT_EQ(v.rows_in_column(1), 24);
  EXPECT_TRUE(v.in_view(24 * 60));
  EXPECT_FALSE(v.in_view(24 * 60 + 1));
  EXPECT_FALSE(v.in_view(40));
  EXPECT_FALSE(v.in_view(30001));
  EXPECT_FALSE(v.cell_drawable(v.x(24 * 60 + 1), v.y(24 * 60 + 1)));
  EXPECT_FALSE(v.cell_drawable(v.x(24 * 60), v.y(24 * 60)));  // in view, but its cell reaches row 417
  EXPECT_TRUE(v.cell_drawable(v.x(23 * 60), v.y(23 * 60)));

  // Another rectangle: a whole-map picture of its own size.
  const ViewGeometry p{{10, 10}, 0, 6, 0, 0, 60, 63};
  EXPECT_EQ(p.y(1), 3);
  EXPECT_TRUE(p.cell_drawable(p.x(9 * 10 + 8), p.y(9 * 10 + 8)));
  EXPECT_EQ(p.hex_at(55, 2), -1);
  EXPECT_EQ(p.hex_at(50, 2), 8);
}

TEST(ViewGeometry, HexUnderAPoint) {
  const ViewGeometry v{{40, 30}, 0, 16};
  struct Case {
    int x, y, want;
  };
  const Case cases[] = {
      {5, 18, 0}, {20, 30, 1}, {20, 24, -1}, {5, 400, 23 * 40}, {5, 402, -1}, {20, 398, 23 * 40 + 1},
      {20, 410, -1}, {100, 417, -1}, {300, 17, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(v.hex_at(c.x, c.y), c.want) << c.x << "," << c.y;
  const ViewGeometry moved{{40, 30}, 4 * 40 + 2, 16};
  EXPECT_EQ(moved.hex_at(5, 18), 4 * 40 + 2);
  EXPECT_EQ(moved.hex_at(20, 30), 4 * 40 + 3);
}

TEST(ViewGeometry, CentredOnAHex) {
  // 16-pixel cells: 40 columns, 25 rows in even columns and 24 in odd ones.
  struct Case {
    const char* name;
    int maxx, maxy, ul, col, row, want_col, want_row;
  };
  const Case cases[] = {
      {"the middle of a large map", 200, 190, 0, 100, 100, 80, 88},
      {"odd column and row round down to even", 200, 190, 0, 101, 101, 80, 88},
      {"near the top-left corner", 200, 190, 0, 5, 3, 0, 0},
      {"the last column and row: the view ends with the map", 200, 190, 0, 199, 189, 160, 166},
      {"an even column near the bottom", 200, 190, 0, 198, 188, 160, 164},
      {"a map smaller than the view", 20, 10, 0, 19, 9, 0, 0},
  };
  for (const Case& c : cases) {
    const ViewGeometry v{{c.maxx, c.maxy}, c.ul, 16};
    const int ul = v.centred_on(v.grid.hex(c.col, c.row));
    EXPECT_EQ(v.grid.col(ul), c.want_col) << c.name;
    EXPECT_EQ(v.grid.row(ul), c.want_row) << c.name;
    const ViewGeometry after{v.grid, ul, 16};
    EXPECT_TRUE(after.in_view(v.grid.hex(c.col, c.row))) << c.name;
  }
  // Where rounding down to even would leave the hex outside: the next even column.
  const ViewGeometry wide{{100, 100}, 0, 160};  // 4 columns, 2 rows in even columns
  const int ul = wide.centred_on(wide.grid.hex(99, 50));
  EXPECT_EQ(wide.grid.col(ul), 96);
  EXPECT_TRUE((ViewGeometry{wide.grid, ul, 160}.in_view(wide.grid.hex(99, 50))));
  // A value that is no hex keeps the view.
  const ViewGeometry v{{40, 30}, 4 * 40 + 2, 16};
  EXPECT_EQ(v.centred_on(30001), 4 * 40 + 2);
  EXPECT_EQ(v.centred_on(-1), 4 * 40 + 2);
}

}  // namespace
}  // namespace zano
