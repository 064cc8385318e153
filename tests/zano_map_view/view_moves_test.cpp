// Bringing a hex into view: the edge scroll and the centring every feature uses.
#include <gtest/gtest.h>

#include "game/core/geometry.h"
#include "game/map_view/view_moves.h"
#include "game_fixture.h"

namespace zano {
namespace {

using Table = testing::ViewTable;

TEST(ViewMoves, EdgeHexesScrollByTwoAndTheStepIsKept) {
  // 200 x 190 hexes, 16-pixel cells: 40 columns, 25 rows (24 in odd columns).
  struct Case {
    const char* name;
    int ul_col, ul_row, col, row;
    bool visible;
    int want_col, want_row;
  };
  const Case cases[] = {
      {"the middle: nothing moves", 20, 20, 40, 30, true, 20, 20},
      {"first column", 20, 20, 20, 30, true, 18, 20},
      {"last column", 20, 20, 59, 30, true, 22, 20},
      {"first row", 20, 20, 30, 20, true, 20, 18},
      {"last row of an even column", 20, 20, 30, 44, true, 20, 22},
      {"last row of an odd column", 20, 20, 31, 43, true, 20, 22},
      {"a corner scrolls both ways", 20, 20, 20, 20, true, 18, 18},
      {"the map's first column cannot scroll", 0, 20, 0, 30, true, 0, 20},
      {"outside the view", 20, 20, 100, 100, false, 20, 20},
  };
  for (const Case& c : cases) {
    Table t(200, 190);
    Game& g = *t.g;
    g.opt.scroll_jump_size = {10, 6, 4};
    g.view.ulhex = static_cast<uint16_t>(c.ul_row * 200 + c.ul_col);
    bool in = false;
    t.run([&] { in = check_hex_in_view(g, c.row * 200 + c.col, true, 1); });
    EXPECT_EQ(in, c.visible) << c.name;
    EXPECT_EQ(g.view.ulhex % 200, c.want_col) << c.name;
    EXPECT_EQ(g.view.ulhex / 200, c.want_row) << c.name;
    EXPECT_EQ(g.opt.scroll_jump_size[0], 10) << c.name;
  }
  Table t(200, 190);
  Game& g = *t.g;
  g.view.ulhex = 20 * 200 + 20;
  EXPECT_TRUE(check_hex_in_view(g, 20 * 200 + 20, false, 1));
  EXPECT_EQ(g.view.ulhex, 20 * 200 + 20);  // mode 0 only answers
  // An off-map unit's 30001 is a hex number of this map too, but never a hex to show.
  g.view.ulhex = 150 * 200;
  EXPECT_TRUE(hex_in_view(g, 30001));
  EXPECT_FALSE(check_hex_in_view(g, 30001, true, 1));
  EXPECT_EQ(g.view.ulhex, 150 * 200);
}

TEST(ViewMoves, CentringRedrawsWithTheHexInView) {
  Table t(200, 190);
  Game& g = *t.g;
  t.run([&] { centre_view_on_hex(g, 101 * 200 + 101, 1, 1); });
  EXPECT_EQ(g.view.ulhex, 88 * 200 + 80);
  EXPECT_TRUE(hex_in_view(g, 101 * 200 + 101));
  EXPECT_TRUE(t.logged_text("DRAWING MAP"));

  Table off(200, 190);
  off.g->view.ulhex = 4 * 200 + 6;
  off.run([&] { centre_view_on_hex(*off.g, 30001, 1, 1); });
  EXPECT_EQ(off.g->view.ulhex, 4 * 200 + 6);
  EXPECT_FALSE(off.logged_text("DRAWING MAP"));
}

}  // namespace
}  // namespace zano
