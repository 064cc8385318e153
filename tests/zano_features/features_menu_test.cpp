// The FEATURES items: summary slots, status masks, the game turn, unit facing, the memory screen,
// stack symbol limits and a replay that cannot be cleared.
#include <gtest/gtest.h>

#include <string>

#include "game/features/features.h"
#include "game_fixture.h"

namespace zano {
namespace {

using testing::name12;
using testing::Table;

void units_with_status(Game& g, std::initializer_list<int8_t> status) {
  g.saved.unit_info.clear();
  for (int8_t s : status) {
    units u;
    u.unitnum = 1;
    u.loc = 5;
    u.status = s;
    u.values = {3, 4, 5, 6, 7, 8};
    g.saved.unit_info.push_back(u);
  }
  g.saved.unit_info.push_back(units{});
}

TEST(SummaryValues, SlotRules) {
  Table t;
  Game& g = *t.g;
  g.opt.sum_val = {0, 1, 2};
  choose_summary_value(g, 9);
  EXPECT_EQ(g.opt.sum_val, (std::array<uint8_t, 3>{9, 20, 20}));
  choose_summary_value(g, 4);
  EXPECT_EQ(g.opt.sum_val, (std::array<uint8_t, 3>{9, 4, 20}));
  choose_summary_value(g, 4);  // a value already chosen takes a further slot
  EXPECT_EQ(g.opt.sum_val, (std::array<uint8_t, 3>{9, 4, 4}));
}

TEST(SummaryValues, PointedWithTheArrows) {
  // From DONE: Right to unit value 6, Up twice to unit value 4 (v 9), Enter; Left to class value 4,
  // Down to class value 5 (v 4), Enter; Down twice to DONE.
  Table t(40, 30, "key Right\nkey Up\nkey Up\nkey Enter\nkey Left\nkey Down\nkey Enter\nkey Down\nkey Down\nkey Enter\n");
  Game& g = *t.g;
  g.saved.unitval.fill('U');
  g.saved.classval.fill('C');
  g.opt.sum_val = {0, 1, 2};
  set_summary_values(g);
  EXPECT_EQ(g.opt.sum_val, (std::array<uint8_t, 3>{9, 4, 20}));
  EXPECT_TRUE(t.logged("text 419 145 11 \"UUUUUUUU\""));  // unit value 4 drawn as chosen
  EXPECT_TRUE(t.logged("text 325 85 10 \"CCCCCCCC\""));   // class value 1 drawn again unchosen
}

TEST(UnitStatus, MasksAndTurn) {
  struct Case {
    int which;
    int8_t after;
  };
  for (const Case c : {Case{0, 0}, Case{1, 3}, Case{2, 4}}) {
    Table t;
    units_with_status(*t.g, {7, 7});
    reset_unit_status(*t.g, c.which);
    EXPECT_EQ(t.g->saved.unit_info[0].status, c.after) << c.which;
    EXPECT_EQ(t.g->saved.unit_info[1].status, c.after) << c.which;
  }
  // RESET UNIT STATUS, MOVEMENT (from BOTH, one up).
  Table t(40, 30, "key Up\nkey Enter\n");
  units_with_status(*t.g, {7, 5});
  choose_status_reset(*t.g);
  EXPECT_EQ(t.g->saved.unit_info[0].status, 3);
  EXPECT_EQ(t.g->saved.unit_info[1].status, 1);

  // GAME TURN, ADVANCE TURN, NO: one turn on, the flags stay; the count stops at 9999.
  Table t2(40, 30, "key Enter\nkey Down\nkey Enter\nkey Enter\nkey Enter\n");
  units_with_status(*t2.g, {7});
  t2.g->saved.current_turn = 12;
  set_game_turn(*t2.g);
  EXPECT_EQ(t2.g->saved.current_turn, 13);
  EXPECT_EQ(t2.g->saved.unit_info[0].status, 7);
  EXPECT_TRUE(t2.logged("text 371 60 10 \" 12\""));
  t2.g->saved.current_turn = kMaxTurn;
  set_game_turn(*t2.g);  // ADVANCE, YES
  EXPECT_EQ(t2.g->saved.current_turn, kMaxTurn);
  EXPECT_EQ(t2.g->saved.unit_info[0].status, 0);
}

TEST(UnitFacing, OnAndOff) {
  // TURN ON, the third colour.
  Table t(40, 30, "key Up\nkey Enter\nkey Down\nkey Down\nkey Enter\n");
  Game& g = *t.g;
  units_with_status(g, {0, 0});
  set_unit_facing(g);
  EXPECT_EQ(g.saved.unit_facing, 2);
  EXPECT_EQ(std::string(g.saved.unitval.begin(), g.saved.unitval.begin() + 8), std::string("FACING\0\0", 8));
  EXPECT_TRUE(t.logged_text("SELECT THE COLOR TO USE FOR THE UNIT FACING HIGHLIGHT ON THE MAP."));

  // TURN OFF, NO: the name goes, the values stay; TURN OFF, YES: the first values go too.
  for (const bool yes : {false, true}) {
    Table t2(40, 30, yes ? "key Up\nkey Enter\nkey Up\nkey Enter\n" : "key Up\nkey Enter\nkey Enter\n");
    Game& g2 = *t2.g;
    units_with_status(g2, {0, 0});
    g2.saved.unit_facing = 4;
    g2.saved.unitval = g.saved.unitval;
    set_unit_facing(g2);
    EXPECT_EQ(g2.saved.unit_facing, -1);
    EXPECT_EQ(std::string(g2.saved.unitval.begin(), g2.saved.unitval.begin() + 8), std::string(8, '\0'));
    EXPECT_EQ(g2.saved.unit_info[1].values[0], yes ? 0 : 3);
    EXPECT_EQ(g2.saved.unit_info[1].values[1], 4);
    EXPECT_TRUE(t2.logged_text("CLEAR UNIT VALUES?"));
  }
}

TEST(MemoryScreen, Figures) {
  Table t(40, 30, "key Space\n");
  Game& g = *t.g;
  g.saved.history.assign(2500, 30);
  g.saved.history.push_back(254);
  g.base_mem = 0;  // less than what is used: the program's share shows 0, not a wrapped number
  show_memory_use(g);
  EXPECT_TRUE(t.logged("text 225 215 15 \"PLAYBACK FILE\""));
  EXPECT_TRUE(t.logged("text 365 215 15 \"   2\""));
  EXPECT_TRUE(t.logged("text 365 140 15 \"   0\""));
  EXPECT_TRUE(t.logged_text("ALWAYS KEEP 100K RAM FREE FOR PROGRAM EXECUTION.  HIT ANY KEY TO CONTINUE."));
  EXPECT_TRUE(t.logged("text 226 245 10 \"AVAILABLE\""));
}

TEST(FeaturesMenu, StackLimitAndClearReplay) {
  // CLEAR REPLAY with more units than a snapshot can hold: said so, the turn kept.
  std::string script;
  for (int i = 0; i < 9; ++i) script += "key Up\n";
  script += "key Enter\nkey Space\n";
  // SET STACK SYMBOLS with 20 definitions: NEW says so; DONE.
  script += "key Down\nkey Down\nkey Enter\nkey F2\nkey Space\nkey F1\n";
  for (int i = 0; i < 7; ++i) script += "key Down\n";
  script += "key Enter\n";
  Table t(40, 30, script);
  Game& g = *t.g;
  g.saved.unit_info.assign(20000, units{});
  for (auto& u : g.saved.unit_info) u.loc = kOffMap;
  g.saved.unit_info.back().loc = kEndLoc;
  const std::vector<uint8_t> turn = {6, 21, 254};
  g.saved.history = turn;
  stk s;
  s.sym = 0;
  g.saved.stack.assign(20, s);
  g.saved.stack.push_back(stk{});
  features_menu(g);
  EXPECT_TRUE(t.logged_text("THE TURN REPLAY CAN NOT BE CLEARED."));
  EXPECT_EQ(g.saved.history, turn);
  EXPECT_TRUE(t.logged_text("THE GAME ALREADY HAS 20 STACK SYMBOLS."));
  EXPECT_EQ(g.saved.stack.size(), 21u);
}

}  // namespace
}  // namespace zano
