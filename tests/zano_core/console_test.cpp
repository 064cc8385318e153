// Console text over the graphics screen: readable over a drawing, and scrolling at the bottom.
#include <gtest/gtest.h>

#include "game/core/messages.h"
#include "core_fixture.h"

namespace zano {
namespace {

TEST(Console, CellsAreClearedAndTheBottomLineScrollsTheScreenUp) {
  testing::CoreTable t;
  Game& g = *t.g;
  g.scr().bar(0, 0, 639, 479, g.red);
  console_print(g, "AB");
  // The two character cells are cleared to colour 0 under the text; the rest stays red.
  EXPECT_EQ(g.scr().get_pixel(15, 15), 0);
  EXPECT_EQ(g.scr().get_pixel(16, 0), g.red);

  console_home(g);
  g.scr().clear(0);
  console_print(g, "FIRST");
  for (int i = 0; i < 30; ++i) console_print(g, "\n\rLINE");
  // Thirty new lines from the top row: the first one has scrolled off, the last stands on row 29.
  EXPECT_EQ(g.console_row, 29);
  bool black_on_last_row = false, black_on_first_row = false;
  for (int x = 0; x < 40; ++x)
    for (int y = 0; y < 8; ++y) {
      black_on_last_row |= g.scr().get_pixel(x, 29 * 16 + y) == g.black;
      black_on_first_row |= g.scr().get_pixel(x, y) == g.black;
    }
  EXPECT_TRUE(black_on_last_row);
  EXPECT_TRUE(black_on_first_row);  // "LINE" of the second print, moved up
  EXPECT_NE(t.log().back().find("LINE"), std::string::npos);
}

}  // namespace
}  // namespace zano
