// Mouse picking, scroll steps and the picture they move, zoom-out centring, the hex highlight.
#include <gtest/gtest.h>

#include "game/core/geometry.h"
#include "game/core/main_screen.h"
#include "game/map_view/map_drawing.h"
#include "game/shell/command_loop.h"
#include "game_fixture.h"
#include "toolkit/mouse.h"

namespace zano {
namespace {

using testing::Table;

TEST(MousePick, PadBarAndHexRegions) {
  Table t(40, 30);
  Game& g = *t.g;  // zoom 1: S = 16
  struct Case {
    int x, y, want;
  };
  const Case cases[] = {
      {580, 445, -2}, {595, 440, -2}, {620, 445, -3}, {605, 445, -6}, {605, 425, -4}, {605, 470, -5},
      {598, 439, -4}, {618, 459, -5}, {585, 425, -8}, {578, 425, -1}, {590, 470, -1}, {577, 420, -1},
      {560, 5, -7}, {555, 13, -7}, {639, 0, -7}, {554, 5, -1}, {560, 14, -1}, {300, 17, -1},
      {5, 18, 0},            // top-left hex
      {20, 30, 1},           // odd column, below its half-hex offset
      {20, 24, -1},          // odd column, in the half hex above its first cell
      {5, 400, 23 * 40},     // last whole row of an even column
      {5, 402, -1},          // the cell that would reach the view's bottom
      {20, 398, 23 * 40 + 1},
      {20, 410, -1},
      {100, 417, -1},
      {570, 100, 4 * 40 + 35},  // right of x 555 is still map below the bar
  };
  for (const Case& c : cases) EXPECT_EQ(pick_at(g, c.x, c.y), c.want) << c.x << "," << c.y;

  g.view.ulhex = 4 * 40 + 2;  // view from column 2, row 4
  EXPECT_EQ(pick_at(g, 5, 18), 4 * 40 + 2);
  EXPECT_EQ(pick_at(g, 20, 30), 4 * 40 + 3);

  Table small(10, 10);
  EXPECT_EQ(pick_at(*small.g, 200, 30), -1);  // column 12 of a 10-column map
  EXPECT_EQ(pick_at(*small.g, 5, 200), -1);   // row 11 of a 10-row map
  EXPECT_EQ(pick_at(*small.g, 150, 30), 9);
}

TEST(MousePick, FollowsThePointer) {
  Table t(40, 30, "mouse 20 30\n", true);
  Game& g = *t.g;
  tk::initialize_mouse(g.ui);
  int got = -99;
  // The script moves the pointer once the program has found the keyboard empty, as a loop would.
  for (int i = 0; i < 3 && got != 1; ++i) {
    t.p->key_waiting();
    got = mouse_pick(g);
  }
  EXPECT_EQ(got, 1);
}

TEST(Scrolling, StepsAndClamps) {
  struct Case {
    int maxx, maxy, zoom3, zoom, step, col, row;
    ScrollDir d;
    int want;
  };
  const Case cases[] = {
      {100, 100, 28, 1, 10, 2, 0, ScrollDir::Left, 2},    // left from column 2 with a step of 10
      {100, 100, 28, 1, 10, 0, 0, ScrollDir::Left, 0},
      {100, 100, 28, 1, 7, 20, 0, ScrollDir::Left, 6},    // the left step is made even first
      {100, 100, 28, 1, 10, 0, 0, ScrollDir::Right, 10},
      {100, 100, 28, 1, 10, 60, 0, ScrollDir::Right, 10},
      {100, 100, 28, 1, 10, 62, 0, ScrollDir::Right, 0},  // the view already passes the last column
      {9, 20, 40, 3, 10, 0, 0, ScrollDir::Right, 8},      // clamped to 9 columns, then made even
      {12, 20, 40, 3, 10, 0, 0, ScrollDir::Right, 10},
      {10, 20, 40, 3, 10, 0, 0, ScrollDir::Right, 8},     // a step of a whole view keeps a map column
      {100, 30, 28, 1, 10, 0, 0, ScrollDir::Down, 10},
      {100, 30, 28, 1, 10, 0, 6, ScrollDir::Down, 0},     // the last row shows
      {20, 10, 40, 3, 10, 0, 0, ScrollDir::Down, 8},      // clamped to 9 rows, then made even
      {100, 100, 28, 1, 10, 0, 0, ScrollDir::Up, 0},
      {100, 100, 28, 1, 10, 0, 1, ScrollDir::Up, 0},
      {100, 100, 28, 1, 10, 0, 4, ScrollDir::Up, 4},
      {100, 100, 28, 1, 10, 0, 3, ScrollDir::Up, 2},
      {100, 100, 28, 1, 10, 0, 20, ScrollDir::Up, 10},
  };
  for (const Case& c : cases) {
    Table t(c.maxx, c.maxy);
    Game& g = *t.g;
    g.syms.zoom3 = static_cast<int16_t>(c.zoom3);
    g.view.current_zoom = static_cast<uint8_t>(c.zoom);
    g.opt.scroll_jump_size[c.zoom - 1] = static_cast<uint8_t>(c.step);
    g.view.ulhex = static_cast<uint16_t>(c.row * c.maxx + c.col);
    EXPECT_EQ(scroll_amount(g, c.d), c.want)
        << "map " << c.maxx << "x" << c.maxy << " at " << c.col << "," << c.row << " dir " << int(c.d);
  }
}

TEST(Scrolling, MovesThePictureAndGreysTheUncoveredStrip) {
  Table t(100, 100);
  Game& g = *t.g;  // S = 16, steps of 10: the picture moves 160 pixels
  auto& s = t.p->screen();
  s.bar(0, 18, 639, 417, g.dk_gray);
  // Away from the view's edges, which a scroll draws again as a whole draw leaves them.
  s.put_pixel(300, 100, 3);
  s.put_pixel(500, 300, 4);

  scroll_map_right(g, 1);
  EXPECT_EQ(g.view.ulhex, 10);
  EXPECT_EQ(t.pixel(140, 100), 3);
  EXPECT_EQ(t.pixel(300, 100), g.dk_gray);
  EXPECT_EQ(t.pixel(340, 300), 4);
  EXPECT_EQ(t.pixel(500, 300), g.dk_gray);  // in the uncovered strip
  EXPECT_EQ(t.pixel(300, 418), g.magenta);
  EXPECT_EQ(t.pixel(300, 419), g.magenta);
  EXPECT_TRUE(t.logged("tone 1000 50"));

  scroll_map_down(g, 1);
  EXPECT_EQ(g.view.ulhex, 10 + 10 * 100);
  EXPECT_EQ(t.pixel(140, 100), g.dk_gray);
  EXPECT_EQ(t.pixel(340, 140), 4);

  scroll_map_up(g, 1);
  scroll_map_left(g, 1);
  EXPECT_EQ(g.view.ulhex, 0);
  EXPECT_EQ(t.pixel(500, 300), 4);  // back where it was
  EXPECT_EQ(t.pixel(300, 100), g.dk_gray);  // it went out of view on the way

  g.ui.sound_on = 0;
  const size_t lines = t.log().size();
  scroll_map_right(g, 1);
  EXPECT_EQ(t.log().size(), lines);  // no tone
}

TEST(Scrolling, EveryStepLeavesTheViewAsAFullDrawWould) {
  // Four terrain symbols with a pattern each, scattered over the map, so a cell copied to the wrong
  // place, a cell left out or a cut cell all show against a full draw of the same view.
  for (int half : {3, 7, 8, 12, 15, 28, 60}) {
    Table t(120, 120);
    Game& g = *t.g;
    g.syms.zoom1 = static_cast<int16_t>(half);
    const int S = 2 * half;
    g.syms.last_terrain_number = 4;
    for (int k = 0; k < 4; ++k) {
      plat::Bitmap bm{S, S, std::vector<uint8_t>(static_cast<size_t>(S * S))};
      for (int i = 0; i < S * S; ++i) bm.px[static_cast<size_t>(i)] = static_cast<uint8_t>(2 + k + (i % S + i / S) % 3);
      g.syms.terrain_window[static_cast<size_t>(k)].zoom1 = bm;
    }
    for (size_t h = 0; h < g.map.hex.size(); ++h) g.map.hex[h].ter = static_cast<uint8_t>((h * 7 + h / 120) % 4);
    g.opt.scroll_jump_size[0] = static_cast<uint8_t>(S >= 56 ? 2 : 10);
    draw_map(g, 1, 2);
    using Step = void (*)(Game&, int);
    const Step steps[] = {scroll_map_down, scroll_map_right, scroll_map_down, scroll_map_left,
                          scroll_map_up,   scroll_map_right, scroll_map_up,   scroll_map_left};
    int i = 0;
    for (Step step : steps) {
      step(g, 1);
      const plat::Bitmap scrolled = t.p->screen().get_image(0, 18, 639, 417);
      draw_map(g, 1, 2);
      EXPECT_EQ(scrolled.px, t.p->screen().get_image(0, 18, 639, 417).px) << "S " << S << " step " << i;
      ++i;
    }
  }
}

TEST(Scrolling, ATooLargeShiftRedrawsTheWholeView) {
  Table t(100, 100);
  Game& g = *t.g;
  g.view.current_zoom = 3;  // S = 56: 8 rows leave less than a cell
  g.opt.scroll_jump_size[2] = 8;
  t.p->screen().bar(0, 18, 639, 417, 2);
  scroll_map_down(g, 1);
  EXPECT_EQ(g.view.ulhex, 800);
  for (int y : {20, 200, 400}) EXPECT_EQ(t.pixel(300, y), g.dk_gray) << y;
}

TEST(Scrolling, NothingWhenTheViewCannotMove) {
  Table t(30, 20);
  Game& g = *t.g;  // the whole map shows at zoom 1
  t.p->screen().put_pixel(100, 100, 3);
  scroll_map_down(g, 1);
  scroll_map_right(g, 1);
  scroll_map_up(g, 1);
  scroll_map_left(g, 1);
  EXPECT_EQ(g.view.ulhex, 0);
  EXPECT_EQ(t.pixel(100, 100), 3);
  EXPECT_FALSE(t.logged("tone 1000 50"));
}

TEST(Zoom, ZoomingOutCentresOnTheOldView) {
  Table t(100, 100);
  Game& g = *t.g;
  struct Case {
    int col, row, want_col, want_row;
  };
  // From zoom 3 (S 56: 11 x 7 cells) to zoom 1 (S 16: 39 x 25): 14 columns and 9 rows each side.
  const Case cases[] = {
      {50, 50, 36, 40},  // 41 rounded up to an even row
      {90, 95, 60, 74},  // against the far edges: the last columns and rows fill the view
      {4, 2, 0, 0},      // never before the first column and row
  };
  for (const Case& c : cases) {
    g.view.ulhex = static_cast<uint16_t>(c.row * 100 + c.col);
    EXPECT_EQ(zoom_out_ulhex(g, 56, 16), c.want_row * 100 + c.want_col) << c.col << "," << c.row;
  }
  Table narrow(30, 100);
  narrow.g->view.ulhex = 50 * 30 + 20;
  EXPECT_EQ(zoom_out_ulhex(*narrow.g, 56, 16), 40 * 30);  // the map is narrower than the view
}

TEST(HexHighlight, CentredSquareAndTheBottomRule) {
  Table t(60, 40);
  Game& g = *t.g;
  auto& s = t.p->screen();
  s.bar(0, 18, 639, 417, g.dk_gray);
  highlight_hex(g, 0);
  EXPECT_EQ(t.pixel(0, 18), g.dk_gray ^ 15);
  EXPECT_EQ(t.pixel(15, 33), g.dk_gray ^ 15);
  EXPECT_EQ(t.pixel(16, 18), g.dk_gray);
  highlight_hex(g, 0);
  EXPECT_EQ(t.pixel(0, 18), g.dk_gray);

  // At zoom 3 the square is 20 pixels, centred in the 56-pixel cell.
  g.view.current_zoom = 3;
  highlight_hex(g, 0);
  EXPECT_EQ(t.pixel(17, 35), g.dk_gray);
  EXPECT_EQ(t.pixel(18, 36), g.dk_gray ^ 15);
  EXPECT_EQ(t.pixel(37, 55), g.dk_gray ^ 15);
  EXPECT_EQ(t.pixel(38, 56), g.dk_gray);
  highlight_hex(g, 0);
  g.view.current_zoom = 1;

  // Even column row 24 (y 402) and odd column row 24 (y 410) are still marked; row 25 and column 39
  // are not.
  highlight_hex(g, 24 * 60);
  EXPECT_EQ(t.pixel(0, 402), g.dk_gray ^ 15);
  highlight_hex(g, 24 * 60 + 1);
  EXPECT_EQ(t.pixel(16, 410), g.dk_gray ^ 15);
  const plat::Bitmap before = s.get_image(0, 0, 639, 479);
  highlight_hex(g, 25 * 60);
  highlight_hex(g, 39);
  highlight_hex(g, -1);
  highlight_hex(g, 60 * 40);
  EXPECT_EQ(s.get_image(0, 0, 639, 479).px, before.px);
}

}  // namespace
}  // namespace zano
