// The helpers every feature uses: the message delay and its setting, and the key-or-click wait.
#include <gtest/gtest.h>

#include "game/core/message_delay.h"
#include "game/core/waits.h"
#include "core_fixture.h"

namespace zano {
namespace {

using Table = testing::CoreTable;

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

}  // namespace
}  // namespace zano
