// The helpers every feature uses: the message delay and its setting, the key-or-click wait, and
// bringing a hex into view.
#include <gtest/gtest.h>

#include "game/core/geometry.h"
#include "game/core/message_delay.h"
#include "game/core/view_moves.h"
#include "game/core/waits.h"
#include "game_fixture.h"

namespace zano {
namespace {

using testing::Table;

TEST(MessageDelay, HundredMillisecondsAStepEndedByAKeyOrAClick) {
  struct Case {
    int delay;
    std::string script;
    bool mouse;
    uint64_t want_ms;
    DelayEnd want;
    bool key_left;
  };
  // A key or a click cuts the 900 ms of setting 9 short, here at 200 and 400. The key is only
  // noticed, not read, so it is still waiting for the caller.
  const Case cases[] = {
      {0, "", false, 0, DelayEnd::Elapsed, false},
      {3, "", false, 300, DelayEnd::Elapsed, false},
      {9, "", false, 900, DelayEnd::Elapsed, false},
      {9, "wait 200\nkey x\n", false, 200, DelayEnd::Key, true},
      {9, "wait 400\nclick\n", true, 400, DelayEnd::Click, false},
  };
  for (const Case& c : cases) {
    Table t(40, 30, c.script, c.mouse);
    Game& g = *t.g;
    // This test does not run tk::initialize_mouse, so it marks the mouse as present itself.
    if (c.mouse) g.ui.mouse = 'Y';
    g.opt.history_delay = static_cast<uint8_t>(c.delay);
    const uint64_t start = t.p->now_ms();
    DelayEnd end{};
    t.run([&] { end = message_delay(g); });
    EXPECT_EQ(end, c.want) << c.delay << " " << c.script;
    EXPECT_NEAR(static_cast<double>(t.p->now_ms() - start), static_cast<double>(c.want_ms), 10.0) << c.script;
    EXPECT_EQ(t.p->key_waiting(), c.key_left) << c.script;
  }
}

TEST(MessageDelay, TenWaitsForAKeyOrClickOnTheTopLine) {
  Table t(40, 30, "key a\nkey b\n");
  Game& g = *t.g;
  auto& s = t.p->screen();
  // The strip is filled first, so a message line that was merely blanked afterwards would differ
  // from the saved picture.
  s.bar(0, 0, 639, 18, 3);
  const plat::Bitmap before = s.get_image(0, 0, 639, 18);
  g.opt.history_delay = 10;
  DelayEnd end{};
  t.run([&] { end = message_delay(g); });
  EXPECT_EQ(end, DelayEnd::Waited);
  EXPECT_TRUE(t.logged_text("HIT ANY KEY OR CLICK MOUSE TO CONTINUE..."));
  EXPECT_TRUE(t.logged("text 155 4 10 \"HIT ANY KEY OR CLICK MOUSE TO CONTINUE...\""));
  EXPECT_EQ(s.get_image(0, 0, 639, 18).px, before.px);  // the top line is back
  EXPECT_EQ(t.p->read_key(), 'b');                      // only the first key was taken

  // The click is the whole script, so a wait that ignored it would run out of input and end with
  // an exit status, not -1.
  Table m(40, 30, "click\n", true);
  m.g->ui.mouse = 'Y';
  EXPECT_EQ(m.run([&] { wait_key_or_click(*m.g); }), -1);  // the click ended it
}

TEST(MessageDelay, TheSettingBoxPicksZeroToTen) {
  struct Case {
    int start;
    std::string script;
    int want;
  };
  // The cursor starts on the current value, so Enter alone keeps 5 or 10, and two Downs from 5
  // give 7. The list wraps: Up from 0 lands on 10.
  const Case cases[] = {
      {5, "key Enter\n", 5},
      {5, "key Down\nkey Down\nkey Enter\n", 7},
      {0, "key Up\nkey Enter\n", 10},
      {10, "key Enter\n", 10},
  };
  for (const Case& c : cases) {
    Table t(40, 30, c.script);
    Game& g = *t.g;
    g.opt.history_delay = static_cast<uint8_t>(c.start);
    const plat::Bitmap before = t.p->screen().get_image(0, 0, 639, 479);
    EXPECT_EQ(t.run([&] { set_message_delay(g); }), -1) << c.script;
    EXPECT_EQ(g.opt.history_delay, c.want) << c.script;
    EXPECT_TRUE(t.logged("text 410 60 11 \"SET MESSAGE DELAY\""));
    EXPECT_TRUE(t.logged("text 470 240 10 \"10\""));
    EXPECT_EQ(t.p->screen().get_image(0, 0, 639, 479).px, before.px) << "the box is removed";
  }
}

TEST(ViewMoves, EdgeHexesScrollByTwoAndTheStepIsKept) {
  // 200 x 190 hexes, 16-pixel cells: 40 columns, 25 rows (24 in odd columns).
  struct Case {
    const char* name;
    int ul_col, ul_row, col, row;
    bool visible;
    int want_col, want_row;
  };
  // With its corner at column 20, row 20, the view covers columns 20 to 59 and rows 20 to 44, or
  // to 43 in odd columns. A hex on the rim moves the corner two hexes its way: column 20 takes it
  // to 18, column 59 to 22. A hex outside gets the answer false and no scroll.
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
    // The step of 10 differs from the two-hex edge scroll, so the check after the call shows
    // whether the scroll left its own step behind in the options.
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
  // 30001 is 150 * 200 + 1, one column from the corner, so by position alone it is in view.
  // check_hex_in_view has to refuse the number itself.
  EXPECT_TRUE(hex_in_view(g, 30001));
  EXPECT_FALSE(check_hex_in_view(g, 30001, true, 1));
  EXPECT_EQ(g.view.ulhex, 150 * 200);
}

TEST(ViewMoves, CentringRedrawsWithTheHexInView) {
  Table t(200, 190);
  Game& g = *t.g;
  t.run([&] { centre_view_on_hex(g, 101 * 200 + 101, 1, 1); });
  // Half of the 40 columns and 25 rows back from 101 gives column 81 and row 89; the corner goes
  // to the even ones before them, 80 and 88.
  EXPECT_EQ(g.view.ulhex, 88 * 200 + 80);
  EXPECT_TRUE(hex_in_view(g, 101 * 200 + 101));
  EXPECT_TRUE(t.logged_text("DRAWING MAP"));

  Table off(200, 190);
  off.g->view.ulhex = 4 * 200 + 6;
  // As a plain hex number 30001 lies in row 150, far from this view, so centring on it would show
  // both as a move and as a redraw.
  off.run([&] { centre_view_on_hex(*off.g, 30001, 1, 1); });
  EXPECT_EQ(off.g->view.ulhex, 4 * 200 + 6);
  EXPECT_FALSE(off.logged_text("DRAWING MAP"));
}

}  // namespace
}  // namespace zano
