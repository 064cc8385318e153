// The command loop driven by scripts: item moves, Enter and letters, redraw, scrolls, the mouse, DONE,
// and the zoom change it runs.
#include "game/shell/command_loop.h"

#include <gtest/gtest.h>

#include <string>

#include "game/core/main_screen.h"
#include "game_fixture.h"
#include "toolkit/mouse.h"

namespace zano {
namespace {

using testing::Table;

// The item whose highlight box shows inverted, 0 for none, -1 for more than one.
int lit_item(const Table& t) {
  int found = 0;
  for (int i = 1; i <= 8; ++i) {
    if (t.pixel(item_box(i).x1 + 1, 2) == (t.g->white ^ 15)) found = found == 0 ? i : -1;
  }
  return found;
}

int run_loop(Table& t) {
  return t.run([&] { command_loop(*t.g); });
}

TEST(CommandLoop, NumericPadMovesTheItemWithWrap) {
  struct Case {
    std::string script;
    int want;
  };
  const Case cases[] = {
      {"", 1},
      {"key 4\n", 8},                 // before 1 comes 8
      {"key 4\nkey 6\n", 1},          // after 8 comes 1
      {"key 6\nkey 6\nkey 6\n", 4},
      {"key 2\n", 2},
      {"key 8\nkey 8\n", 7},
      {"key 4\nkey 2\nkey 2\n", 2},
  };
  for (const Case& c : cases) {
    Table t(40, 30, c.script);
    EXPECT_EQ(run_loop(t), 3) << c.script;
    EXPECT_EQ(lit_item(t), c.want) << c.script;
    EXPECT_EQ(t.g->current_item, c.want) << c.script;
  }
}

TEST(CommandLoop, LettersThatAreNoCommandDoNothing) {
  Table quiet(40, 30, "");
  Table typed(40, 30, "key E\nkey X\nkey e\nkey 5\nkey Tab\n");
  EXPECT_EQ(run_loop(quiet), 3);
  EXPECT_EQ(run_loop(typed), 3);
  EXPECT_EQ(typed.log(), quiet.log());
  EXPECT_EQ(typed.p->screen().get_image(0, 0, 639, 479).px, quiet.p->screen().get_image(0, 0, 639, 479).px);
  EXPECT_EQ(lit_item(typed), 1);
}

TEST(CommandLoop, EnterAndLettersRunTheirCommand) {
  // ZOOM shows its level panel: Enter on item 7, or Z in either case.
  for (const std::string script : {"key 4\nkey 4\nkey Enter\n", "key z\n", "key Z\n"}) {
    Table t(40, 30, script);
    EXPECT_EQ(run_loop(t), 3) << script;
    EXPECT_TRUE(t.logged("text 417 30 10 \"ZOOM LEVEL 1\"")) << script;
    EXPECT_EQ(lit_item(t), 7) << script;
  }
  // A letter makes its item current; the commands not built yet return at once.
  for (const char* letter : {"U", "c", "M", "F", "g", "O"}) {
    Table t(40, 30, std::string("key ") + letter + "\n");
    EXPECT_EQ(run_loop(t), 3) << letter;
    EXPECT_EQ(lit_item(t), letter_item(static_cast<char>(std::toupper(letter[0])))) << letter;
  }
}

TEST(CommandLoop, MainScreenLayout) {
  Table t(40, 30, "");
  run_loop(t);
  Game& g = *t.g;
  EXPECT_TRUE(t.logged(
      "text 16 4 8 \"UNITS    COMBAT    MOVE UNITS    FEATURES    GOTO    OPTIONS    ZOOM    DONE\""));
  EXPECT_TRUE(t.logged("text 16 4 10 \"U        C         M             F           G       O          Z       D\""));
  EXPECT_TRUE(t.logged("text 604 446 9 \"R\""));
  EXPECT_TRUE(t.logged("text 585 427 9 \"G\""));
  for (int y : {16, 17, 418, 419}) EXPECT_EQ(t.pixel(300, y), g.magenta) << y;
  for (int y : {477, 478}) EXPECT_EQ(t.pixel(400, y), g.magenta) << y;
  EXPECT_EQ(t.pixel(400, 450), g.white);   // units panel
  EXPECT_EQ(t.pixel(581, 441), g.black);   // left arrow box frame
  EXPECT_EQ(t.pixel(590, 449), g.black);   // its shaft
  EXPECT_EQ(t.pixel(600, 441), g.red);     // R box frame
  EXPECT_EQ(t.pixel(575, 470), g.magenta); // pad frame
  EXPECT_EQ(t.pixel(639, 478), g.magenta);
}

int count_text(const Table& t, const std::string& s) {
  int n = 0;
  for (const auto& l : t.log()) n += l.find("\"" + s + "\"") != std::string::npos;
  return n;
}

TEST(CommandLoop, RedrawsAndScrolls) {
  Table quiet(40, 30, "");
  run_loop(quiet);
  const int at_start = count_text(quiet, "DRAWING MAP");
  EXPECT_GE(at_start, 1);
  for (const char* key : {"R", "r"}) {
    Table t(40, 30, std::string("key ") + key + "\n");
    EXPECT_EQ(run_loop(t), 3);
    EXPECT_EQ(count_text(t, "DRAWING MAP"), at_start + 1) << key;
  }
  Table s(100, 100, "key Right\nkey Down\nkey Down\nkey Left\nkey Up\n");
  run_loop(s);
  EXPECT_EQ(s.g->view.ulhex, 10 * 100);
  EXPECT_EQ(count_text(s, "DRAWING MAP"), at_start);  // scrolls draw only the uncovered hexes
}

TEST(CommandLoop, MouseTracksTheBarAndAPressRunsTheItem) {
  Table t(40, 30, "mouse 300 8\n", true);
  tk::initialize_mouse(t.g->ui);
  run_loop(t);
  EXPECT_EQ(lit_item(t), 4);

  Table keys(40, 30, "mouse 300 8\nkey 6\n", true);
  tk::initialize_mouse(keys.g->ui);
  run_loop(keys);
  EXPECT_EQ(lit_item(keys), 5);  // the pad moves on while the pointer rests

  Table press(40, 30, "mouse 540 8\nclick\n", true);
  tk::initialize_mouse(press.g->ui);
  run_loop(press);
  EXPECT_TRUE(press.logged("text 417 30 10 \"ZOOM LEVEL 1\""));

  Table below(40, 30, "mouse 540 100\nclick\n", true);  // off the bar: the press runs item 1
  tk::initialize_mouse(below.g->ui);
  run_loop(below);
  EXPECT_EQ(lit_item(below), 1);
  EXPECT_FALSE(below.logged("text 417 30 10 \"ZOOM LEVEL 1\""));
}

TEST(CommandLoop, APressOnThePadScrollsInsteadOfRunningTheItem) {
  // ZOOM current, then a press on the pad's down arrow: the view moves and no command runs.
  Table t(40, 60, "mouse 540 8\nmouse 608 470\nclick\n", true);
  tk::initialize_mouse(t.g->ui);
  run_loop(t);
  EXPECT_EQ(t.g->view.ulhex, 10 * 40);
  EXPECT_FALSE(t.logged("text 417 30 10 \"ZOOM LEVEL 1\""));
  EXPECT_EQ(lit_item(t), 7);

  Table right(100, 30, "mouse 627 449\nclick\n", true);
  tk::initialize_mouse(right.g->ui);
  run_loop(right);
  EXPECT_EQ(right.g->view.ulhex, 10);
}

TEST(CommandLoop, DoneAsksToSaveThenToLeave) {
  // Without the save, then NO - RETURN: the loop goes on with the screen as it was.
  Table back(40, 30, "key D\nkey Down\nkey Enter\nkey Down\nkey Enter\n");
  EXPECT_EQ(run_loop(back), 3);
  EXPECT_TRUE(back.logged("text 488 30 11 \"SAVE GAME TO DISK\""));
  EXPECT_TRUE(back.logged("text 488 30 11 \"EXIT THE GAME NOW\""));
  EXPECT_TRUE(back.logged("text 516 45 10 \"YES - QUIT\""));
  EXPECT_TRUE(back.logged("text 512 65 10 \"NO - RETURN\""));
  EXPECT_EQ(back.pixel(500, 50), back.g->dk_gray);  // the box is gone
  EXPECT_EQ(lit_item(back), 8);

  // YES - QUIT ends the loop.
  Table quit(40, 30, "key D\nkey Down\nkey Enter\nkey Enter\n");
  EXPECT_EQ(run_loop(quit), -1);
}

TEST(Zoom, InWithTheBoxCursorOnAnEvenCorner) {
  // Level 3 from level 1, the box placed with the pointer near the lower-right corner.
  Table t(100, 100, "key Down\nkey Down\nkey Enter\nmouse 600 400\nclick\n", true);
  Game& g = *t.g;
  tk::initialize_mouse(g.ui);
  EXPECT_EQ(t.run([&] { change_zoom(g, 1); }), -1);
  EXPECT_EQ(g.view.current_zoom, 3);
  EXPECT_EQ(g.view.ulhex, 22 * 100 + 36);  // column 37, row 23 under the pointer

  // By keys: the box starts on the view's corner and jumps by the zoom 1 step.
  Table k(100, 100, "key Down\nkey Enter\nkey 2\nkey 3\nkey Enter\n");
  EXPECT_EQ(k.run([&] { change_zoom(*k.g, 1); }), -1);
  EXPECT_EQ(k.g->view.current_zoom, 2);
  EXPECT_EQ(k.g->view.ulhex % 100 % 2, 0);
  EXPECT_EQ(k.g->view.ulhex / 100 % 2, 0);
  EXPECT_EQ(k.g->view.ulhex, 14 * 100 + 10);

  // Cancelling the box only asks again.
  Table again(100, 100, "key Down\nkey Enter\nkey F1\nkey 2\nkey Enter\n");
  EXPECT_EQ(again.run([&] { change_zoom(*again.g, 1); }), -1);
  EXPECT_EQ(again.g->view.ulhex, 10 * 100);
}

TEST(Zoom, OutCentresAndOtherModesLeaveTheView) {
  Table t(100, 100, "key Up\nkey Up\nkey Enter\n");
  Game& g = *t.g;
  g.view.current_zoom = 3;
  g.view.ulhex = 50 * 100 + 50;
  EXPECT_EQ(t.run([&] { change_zoom(g, 1); }), -1);
  EXPECT_EQ(g.view.current_zoom, 1);
  EXPECT_EQ(g.view.ulhex, 40 * 100 + 36);
  EXPECT_TRUE(t.logged("text 417 70 10 \"ZOOM LEVEL 3\""));
  EXPECT_EQ(t.pixel(540, 16), 0);  // the panel's tab is gone with it

  // Mode 2 zooms in without a box and keeps the corner.
  Table r(100, 100, "key Down\nkey Enter\n");
  r.g->view.ulhex = 4 * 100 + 6;
  EXPECT_EQ(r.run([&] { change_zoom(*r.g, 2); }), -1);
  EXPECT_EQ(r.g->view.current_zoom, 2);
  EXPECT_EQ(r.g->view.ulhex, 4 * 100 + 6);

  // The same level changes nothing.
  Table same(100, 100, "key Enter\n");
  same.g->view.ulhex = 4 * 100 + 6;
  EXPECT_EQ(same.run([&] { change_zoom(*same.g, 1); }), -1);
  EXPECT_EQ(same.g->view.current_zoom, 1);
  EXPECT_EQ(same.g->view.ulhex, 4 * 100 + 6);
}

}  // namespace
}  // namespace zano
