/*
 * Drives the mouse routines against a recording platform whose driver state each test sets by
 * hand. The tests then check the returned letters, the values left in ui.out and the exact
 * sequence of driver calls. initialize_mouse has to run first, because it resets the driver and
 * leaves 'Y' or 'N' in ui.mouse. With no driver present, the later calls add nothing to the log.
 */
#include <gtest/gtest.h>

#include "recording_platform.h"
#include "toolkit/mouse.h"

namespace {

using tktest::RecordingPlatform;

TEST(MouseRoutines, WithoutADriverEverythingIsHarmless) {
  RecordingPlatform p;
  p.present = false;
  tk::Ui ui(p);
  tk::initialize_mouse(ui);
  EXPECT_EQ(ui.mouse, 'N');

  // Nonzero values are planted so that the zeros checked below must come from mouse_click and not
  // from the initial state.
  ui.out.cx = 123;
  ui.out.dx = 45;
  EXPECT_EQ(tk::mouse_click(ui, 'A'), 'N');
  EXPECT_EQ(ui.out.cx, 0);
  EXPECT_EQ(ui.out.dx, 0);
  EXPECT_EQ(tk::draw_mouse_cursor(ui), 'N');
  tk::erase_mouse_cursor(ui);
  tk::set_mouse_position(ui, 10, 10);
  tk::get_mouse_position(ui);
  EXPECT_EQ(ui.out.cx, 0);
  EXPECT_EQ(ui.out.dx, 0);
  EXPECT_EQ(p.driver_calls(), std::vector<std::string>{"reset"});  // no limits either
}

TEST(MouseRoutines, ResetSetsTheLimitsAndTheRestTalkToTheDriver) {
  RecordingPlatform p;
  // The third value is the button state. Moving the pointer replaces 300, 200 with 17, 29 but
  // leaves the 1, which comes back in bx.
  p.pointer = {300, 200, 1};
  tk::Ui ui(p);
  tk::initialize_mouse(ui);
  EXPECT_EQ(ui.mouse, 'Y');
  EXPECT_EQ(tk::draw_mouse_cursor(ui), 'Y');
  tk::erase_mouse_cursor(ui);
  tk::set_mouse_position(ui, 17, 29);
  tk::get_mouse_position(ui);
  EXPECT_EQ(ui.out.cx, 17);
  EXPECT_EQ(ui.out.dx, 29);
  EXPECT_EQ(ui.out.bx, 1);
  const std::vector<std::string> want{"reset", "limits_x 0 635", "limits_y 0 475", "show", "hide", "move 17 29",
                                      "position"};
  EXPECT_EQ(p.driver_calls(), want);
}

struct ClickCase {
  int letter;
  std::array<int, 3> counts;  // by driver button: left 0, right 1, middle 2
  int answer;
  std::vector<std::string> queries;
};

TEST(MouseRoutines, ClickAsksTheNamedButtonsLeftMiddleRightAndStopsAtTheFirstPress) {
  // Driver numbers put right before middle, so 'A' queries 0, 2, 1. Letters are case-sensitive:
  // 'X' and 'l' answer 'N' without a query, although every button has a press waiting.
  const std::vector<ClickCase> cases{
      {'A', {0, 0, 0}, 'N', {"presses 0", "presses 2", "presses 1"}},
      {'A', {1, 1, 1}, 'Y', {"presses 0"}},
      {'A', {0, 1, 0}, 'Y', {"presses 0", "presses 2", "presses 1"}},
      {'A', {0, 0, 1}, 'Y', {"presses 0", "presses 2"}},
      {'L', {0, 1, 1}, 'N', {"presses 0"}},
      {'M', {1, 0, 1}, 'Y', {"presses 2"}},
      {'R', {1, 0, 1}, 'N', {"presses 1"}},
      {'R', {0, 3, 0}, 'Y', {"presses 1"}},
      {'X', {1, 1, 1}, 'N', {}},
      {'l', {1, 1, 1}, 'N', {}},
  };
  for (const ClickCase& c : cases) {
    RecordingPlatform p;
    tk::Ui ui(p);
    tk::initialize_mouse(ui);
    for (int b = 0; b < 3; ++b) p.presses[b] = {c.counts[b], 40 + b, 50 + b};
    // Drops the reset and limits calls logged by initialize_mouse, leaving only the queries made
    // by mouse_click.
    p.calls.clear();
    EXPECT_EQ(tk::mouse_click(ui, c.letter), c.answer) << char(c.letter);
    EXPECT_EQ(p.driver_calls(), c.queries) << char(c.letter);
  }
}

TEST(MouseRoutines, TwoPressesBetweenQueriesAnswerOnceWithThePositionOfTheLastPress) {
  RecordingPlatform p;
  tk::Ui ui(p);
  tk::initialize_mouse(ui);
  p.presses[plat::kLeft] = {2, 120, 340};
  EXPECT_EQ(tk::mouse_click(ui, 'L'), 'Y');
  EXPECT_EQ(ui.out.bx, 2);
  EXPECT_EQ(ui.out.cx, 120);
  EXPECT_EQ(ui.out.dx, 340);
  // The first query used up both presses, so neither 'L' nor 'A' finds one now.
  EXPECT_EQ(tk::mouse_click(ui, 'L'), 'N');
  EXPECT_EQ(tk::mouse_click(ui, 'A'), 'N');
}

TEST(MouseRoutines, WaitInputReleasedDiscardsKeysThenWaitsForTheButtons) {
  RecordingPlatform p;
  tk::Ui ui(p);
  tk::initialize_mouse(ui);
  // A plain key, then an extended key as two bytes, 0 and its scan code; both bytes must go.
  p.keys = {'a', 0, 72};
  p.held_polls = 3;
  tk::wait_input_released(ui);
  EXPECT_TRUE(p.keys.empty());
  EXPECT_EQ(p.held_polls, 0);
  int positions = 0;
  for (const auto& c : p.calls) positions += c == "position";
  EXPECT_EQ(positions, 4);  // three reads with the button held, one without
}

TEST(MouseRoutines, WaitInputReleasedWithoutAMouseOnlyDiscardsKeys) {
  RecordingPlatform p;
  p.present = false;
  tk::Ui ui(p);
  tk::initialize_mouse(ui);
  p.keys = {'a', 'b'};
  tk::wait_input_released(ui);
  EXPECT_TRUE(p.keys.empty());
  EXPECT_EQ(p.driver_calls(), std::vector<std::string>{"reset"});
}

}  // namespace
