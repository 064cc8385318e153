// The platform with nobody at it: the programs' own drawing in memory, keys only as pressed, and a
// clear end wherever a program would wait for a person.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/offscreen.h"

namespace plat {
namespace {

TEST(Offscreen, WaitingForAPersonEndsTheProgram) {
  {
    OffscreenPlatform p;
    const uint8_t keys[] = {'A', 0, 59};
    p.press(keys);
    EXPECT_TRUE(p.key_waiting());
    EXPECT_EQ(p.read_key(), 'A');
    EXPECT_EQ(p.read_key(), 0);
    EXPECT_EQ(p.read_key(), 59);
    try {
      p.read_key();
      FAIL() << "a key read with no key pressed must end the program";
    } catch (const ProgramExit& e) {
      EXPECT_EQ(e.status, 3);
    }
  }
  // A polling loop with no pause ends too (keyboard and mouse alike, two polls a turn here), and a
  // pause puts off its end.
  OffscreenPlatform p;
  int polls = 0;
  try {
    for (;; ++polls) {
      if (polls == OffscreenPlatform::kIdlePolls / 4) p.pause_ms(10);
      if (p.key_waiting() || p.mouse_presses(kLeft).count > 0) break;
    }
    FAIL();
  } catch (const ProgramExit& e) {
    EXPECT_EQ(e.status, 3);
  }
  EXPECT_GT(polls, OffscreenPlatform::kIdlePolls / 2);
  EXPECT_LT(polls, OffscreenPlatform::kIdlePolls);
}

TEST(Offscreen, ClockMovesByPausesAndTonesAndTheTextsAreKept) {
  OffscreenPlatform p;
  std::vector<int> paused;
  p.set_pause_observer([&](int ms) { paused.push_back(ms); });
  const uint32_t t0 = p.ticks();
  p.pause_ms(1000);
  p.tone(440, 100);
  EXPECT_EQ(p.now_ms(), 1100u);
  EXPECT_EQ(p.ticks() - t0, 20u);  // 18.2 a second
  EXPECT_EQ(paused, (std::vector<int>{1000, 100}));
  // A clock read in a loop on its own still moves.
  const uint32_t before = p.ticks();
  for (int i = 0; i < 3 * OffscreenPlatform::kIdlePolls && p.ticks() == before; ++i) {
  }
  EXPECT_NE(p.ticks(), before);

  p.screen().text(10, 20, 5, "AB");
  p.screen().text(26, 20, 5, "C");
  ASSERT_EQ(p.log().size(), 2u);
  EXPECT_EQ(p.log()[0], "tone 440 100");
  EXPECT_EQ(p.log()[1], "text 10 20 5 \"ABC\"");
  EXPECT_FALSE(p.printer_ready());
  EXPECT_FALSE(p.print("x"));
  EXPECT_FALSE(p.can_start("hublan"));
}

}  // namespace
}  // namespace plat
