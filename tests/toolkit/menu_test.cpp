#include <gtest/gtest.h>

#include <string>

#include "platform/headless/headless_platform.h"
#include "recording_platform.h"
#include "toolkit/menu.h"
#include "toolkit/mouse.h"

namespace {

plat::HeadlessConfig scripted(const std::string& script) {
  plat::HeadlessConfig cfg;
  cfg.script_text = script;
  return cfg;
}

// Three items 20 rows apart at rows 100, 120, 140 in a box 200 wide at x 100: the pointer maps over
// x 110-290 and y 97-150.
constexpr int kX = 100, kWidth = 200, kFirstY = 100, kStep = 20, kPicks = 3;

struct Menu {
  plat::HeadlessPlatform p;
  tk::Ui ui;
  explicit Menu(const std::string& script) : p(scripted(script)), ui(p) { tk::initialize_mouse(ui); }
  int run(int curpick, const tk::MenuForm& form = {}) {
    return tk::generic_menu_block(ui, kX, 80, kWidth, kFirstY, kPicks, curpick, kStep, form);
  }
};

struct KeyCase {
  int curpick;
  const char* script;
  int chosen;
};

TEST(GenericMenu, KeysMoveTheHighlightAndWrapBothWays) {
  const KeyCase cases[] = {
      {3, "key Down\nkey Enter\n", 1},
      {1, "key Up\nkey Enter\n", 3},
      {1, "key Right\nkey Right\nkey Enter\n", 3},
      {3, "key Left\nkey Enter\n", 2},
      {1, "key Down\nkey Down\nkey Down\nkey Down\nkey Enter\n", 2},
      // The bytes are compared as they come: capital P, H, M, K are the arrows' scan codes.
      {1, "key P\nkey Enter\n", 2},
      {2, "key H\nkey Enter\n", 1},
      {2, "key M\nkey Enter\n", 3},
      {2, "key K\nkey Enter\n", 1},
      {1, "key p\nkey h\nkey Enter\n", 1},
      // F1 is 0, 59: neither byte moves; Esc means nothing in this form.
      {2, "key F1\nkey Esc\nkey Enter\n", 2},
  };
  for (const KeyCase& c : cases) {
    Menu m(c.script);
    EXPECT_EQ(m.run(c.curpick), c.chosen) << c.script;
  }
}

TEST(GenericMenu, EscReturnsMinus27InTheFileManagersForm) {
  Menu m("key Down\nkey Esc\n");
  tk::MenuForm form;
  form.esc_returns = true;
  EXPECT_EQ(m.run(1, form), -27);
}

struct PointCase {
  int curpick, px, py, chosen;
};

TEST(GenericMenu, ThePointerPicksTheNearestRowInsideTheMargins) {
  const PointCase cases[] = {
      {3, 200, 100, 1}, {3, 200, 113, 1},  // between items 1 and 2: the nearer one
      {3, 200, 114, 2}, {1, 200, 133, 2}, {1, 200, 134, 3},
      {3, 200, 97, 1},  {3, 200, 96, 3},   // top edge of the first row
      {1, 200, 150, 3}, {1, 200, 151, 1},  // bottom edge of the last row
      {3, 110, 100, 1}, {3, 109, 100, 3},  // 10 pixels in from either side of the box
      {3, 290, 100, 1}, {3, 291, 100, 3},
  };
  for (const PointCase& c : cases) {
    Menu m("mouse " + std::to_string(c.px) + " " + std::to_string(c.py) + "\nkey Enter\n");
    EXPECT_EQ(m.run(c.curpick), c.chosen) << c.px << "," << c.py;
  }
}

TEST(GenericMenu, AClickAnywhereChoosesTheHighlightedItem) {
  Menu outside("key Down\nmouse 5 5\nclick R\n");
  EXPECT_EQ(outside.run(1), 2);
  Menu on_item("mouse 200 140\nclick\n");
  EXPECT_EQ(on_item.run(1), 3);
}

TEST(GenericMenu, OnlyTheChosenItemStaysHighlighted) {
  Menu m("key Down\nkey Down\nkey Up\nkey Enter\n");
  ASSERT_EQ(m.run(1), 2);
  const plat::Screen& s = m.p.screen();
  // Item 2's rectangle runs (105,118)-(295,130), inverted from 0 to 15; nothing around it changed.
  EXPECT_EQ(s.get_pixel(105, 118), 15);
  EXPECT_EQ(s.get_pixel(295, 130), 15);
  EXPECT_EQ(s.get_pixel(104, 118), 0);
  EXPECT_EQ(s.get_pixel(296, 130), 0);
  EXPECT_EQ(s.get_pixel(105, 117), 0);
  EXPECT_EQ(s.get_pixel(105, 131), 0);
  EXPECT_EQ(s.get_pixel(200, 100), 0);  // item 1
  EXPECT_EQ(s.get_pixel(200, 140), 0);  // item 3
}

TEST(GenericMenu, TheGameFormDiscardsWaitingKeysAndRunsItsHookOnEveryPass) {
  for (bool flush : {false, true}) {
    Menu m("key Down\nkey Enter\n");
    while (!m.p.key_waiting()) {
    }
    int passes = 0;
    tk::MenuForm form;
    form.flush_first = flush;
    form.each_pass = [&passes] { ++passes; };
    EXPECT_EQ(m.run(1, form), flush ? 1 : 2);
    EXPECT_GE(passes, flush ? 1 : 3);  // without the flush: Down, a pass finding nothing, Enter
  }
}

TEST(GenericMenu, NothingIsDrawnWhileThePointerShowsAndItIsHiddenOnReturn) {
  tktest::RecordingPlatform p;
  tk::Ui ui(p);
  tk::initialize_mouse(ui);
  p.pointer = {200, 120, 0};  // resting over item 2 as the menu opens: the highlight stays on item 1
  p.quiet_polls = 5;
  // After a few quiet polls the pointer moves to another spot over item 2: now it takes the highlight.
  p.on_key_test = [&p] {
    if (p.quiet_polls == 2) p.pointer = {210, 121, 0};
  };
  p.keys = {0, 80, 'H', 'x', 13};
  const int chosen = tk::generic_menu_block(ui, kX, 80, kWidth, kFirstY, kPicks, 1, kStep);
  EXPECT_EQ(chosen, 2);  // moved to 2 by the pointer, down to 3, up to 2
  EXPECT_FALSE(p.drew_under_pointer);
  EXPECT_EQ(p.shown, -1);
}

TEST(GenericMenu, APointerRestingOverAnItemDoesNotUndoTheArrowKeys) {
  // The pointer moves over item 2 and stays there; Down then moves on to item 3 and Enter takes it.
  Menu m("mouse 200 120\nkey Down\nkey Enter\n");
  EXPECT_EQ(m.run(1), 3);
}

TEST(GenericMenu, WorksByKeyboardAloneWithoutAMouse) {
  plat::HeadlessConfig cfg = scripted("key Down\nkey Enter\n");
  cfg.mouse = false;
  plat::HeadlessPlatform p(cfg);
  tk::Ui ui(p);
  tk::initialize_mouse(ui);
  EXPECT_EQ(tk::generic_menu_block(ui, kX, 80, kWidth, kFirstY, kPicks, 1, kStep), 2);
}

TEST(GenericMenu, DegenerateShapesNeitherCrashNorMove) {
  Menu zero_step("mouse 200 100\nkey Down\nkey Enter\n");
  EXPECT_EQ(tk::generic_menu_block(zero_step.ui, kX, 80, kWidth, kFirstY, 3, 1, 0), 2);
  Menu no_items("key Down\nkey Enter\n");
  EXPECT_EQ(tk::generic_menu_block(no_items.ui, kX, 80, kWidth, kFirstY, 0, 1, kStep), 1);
}

}  // namespace
