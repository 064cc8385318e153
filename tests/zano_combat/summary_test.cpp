// The combat summary box and finding a recorded combat.
#include <gtest/gtest.h>

#include <string>

#include "combat_fixture.h"
#include "game/combat/combat.h"

namespace zano {
namespace {

using testing::Battle;
using testing::put_combat;
using testing::Table;

TEST(CombatSummary, CountsHexesAndTotalsTheChosenValues) {
  Battle b("key x\n");
  Game& g = *b.t.g;
  g.opt.sum_val = {0, 7, 20};  // the first class value, the second unit value, a slot not in use
  int r = -9;
  EXPECT_EQ(b.t.run([&] { r = show_combat_summary(g, 1, 0, kFromUnits, 0); }), -1);
  EXPECT_EQ(r, 1);
  // The labels are drawn with blanks and the numbers put in as separate texts. At 8 pixels a
  // character, 398 is 18 characters from 254, inside the six blanks before FROM.
  EXPECT_TRUE(b.t.logged("text 254 423 1 \"ATTACKING UNITS:      FROM     HEXES.\""));
  EXPECT_TRUE(b.t.logged("text 254 434 5 \"DEFENDING UNITS:       IN      HEXES.\""));
  EXPECT_TRUE(b.t.logged("text 398 423 1 \"  2\""));
  EXPECT_TRUE(b.t.logged("text 470 423 1 \"  2\""));
  // The removed unit neither counts nor adds to the totals.
  EXPECT_TRUE(b.t.logged("text 398 434 5 \"  1\""));
  EXPECT_TRUE(b.t.logged("text 470 434 5 \"  1\""));
  EXPECT_TRUE(b.t.logged("text 273 445 4 \"CLASS V1\""));
  EXPECT_TRUE(b.t.logged("text 443 445 1 \" 10\""));
  EXPECT_TRUE(b.t.logged("text 491 445 5 \"  4\""));
  EXPECT_TRUE(b.t.logged("text 273 456 4 \"UNITVAL2\""));
  EXPECT_TRUE(b.t.logged("text 443 456 1 \" 12\""));
  EXPECT_TRUE(b.t.logged("text 491 456 5 \"  5\""));
  // The value rows are 11 pixels apart, 445 and 456, so the slot not in use would have been drawn
  // at 467.
  for (const std::string& l : b.t.log()) EXPECT_EQ(l.find(" 467 "), std::string::npos) << l;
  EXPECT_TRUE(b.t.logged("text 40 4 10 \"TYPE 'R' TO REPICK UNITS, OR ANY OTHER KEY/CLICK TO CONTINUE WITH COMBAT.\""));
  EXPECT_EQ(b.t.pixel(300, 450), 0) << "the box is cleared when it closes";
}

// 30,000 + 30,000 = 60,000 is past the 32,767 of a signed 16-bit sum, which would wrap to -5,536.
// The total also takes five characters where smaller ones are padded to three.
TEST(CombatSummary, TotalsPassSixteenBits) {
  Battle b("key x\n");
  Game& g = *b.t.g;
  g.opt.sum_val = {1, 20, 20};  // 30,000 on each of the two attackers
  EXPECT_EQ(b.t.run([&] { show_combat_summary(g, 2, 3, kFromUnits, 0); }), -1);
  EXPECT_TRUE(b.t.logged("text 443 445 1 \"60000\""));
}

TEST(CombatSummary, RepickOnlyWithRInModeOne) {
  struct Case {
    int mode, base;
    std::string key;
    int want;
    std::string top;
  };
  // R repicks in mode 1 only, as a small or a capital letter. In mode 2 the same key just
  // continues, and the base picks the wording: -1 announces the next combat without a number, 4
  // leaves a gap for one.
  const Case cases[] = {
      {1, 0, "key r\n", 0, "TYPE 'R' TO REPICK UNITS, OR ANY OTHER KEY/CLICK TO CONTINUE WITH COMBAT."},
      {1, 0, "key R\n", 0, "TYPE 'R' TO REPICK UNITS, OR ANY OTHER KEY/CLICK TO CONTINUE WITH COMBAT."},
      {1, 0, "key F1\n", 1, "TYPE 'R' TO REPICK UNITS, OR ANY OTHER KEY/CLICK TO CONTINUE WITH COMBAT."},
      {2, 4, "key r\n", 1, "PROCEEDING WITH COMBAT #:     HIT A KEY OR CLICK TO CONTINUE."},
      {2, -1, "key r\n", 1, "PROCEEDING WITH NEXT COMBAT, HIT A KEY OR CLICK TO CONTINUE..."},
  };
  for (const Case& c : cases) {
    Battle b(c.key);
    int r = -9;
    EXPECT_EQ(b.t.run([&] { r = show_combat_summary(*b.t.g, c.mode, 7, kFromUnits, c.base); }), -1) << c.key;
    EXPECT_EQ(r, c.want) << c.mode << " " << c.key;
    EXPECT_TRUE(b.t.logged("text 40 4 10 \"" + c.top + "\"")) << c.top;
    // The number counts from the base, 7 - 4 = 3, and belongs to that case alone; the others must
    // not log it.
    EXPECT_EQ(b.t.logged("text 256 4 9 \"3\""), c.base == 4) << "combat 7 of a batch after combat 4";
  }
}

TEST(CombatSummary, ReplaySourceReadsThePositionTable) {
  Battle b("key x\n");
  Game& g = *b.t.g;
  g.opt.sum_val = {0, 7, 20};
  // In the replay the first attacker stands elsewhere with another class, the second is removed.
  g.work.history_array = std::vector<ha>(4);
  // The table is indexed by unit number and holds a hex and a class; -1 as the hex takes the unit
  // off the map.
  g.work.history_array[0] = {600, 1};
  g.work.history_array[1] = {-1, -1};
  g.work.history_array[2] = {501, 0};
  g.work.history_array[3] = {501, 0};
  g.work.history_array.push_back(ha{});
  EXPECT_EQ(b.t.run([&] { show_combat_summary(g, 2, 1, kFromReplay, -1); }), -1);
  EXPECT_TRUE(b.t.logged("text 398 423 1 \"  1\""));
  EXPECT_TRUE(b.t.logged("text 398 434 5 \"  2\"")) << "the second defender is on the map in the replay";
  EXPECT_TRUE(b.t.logged("text 443 445 1 \"  6\"")) << "the class the position table gives";
  // Both defenders have class 0 in the table, worth 4 each: 4 + 4 = 8, against 4 when the units'
  // own positions are used.
  EXPECT_TRUE(b.t.logged("text 491 445 5 \"  8\""));
  EXPECT_TRUE(b.t.logged("text 443 456 1 \"  0\"")) << "unit values count 0 in the replay";
}

TEST(FindCombat, LoadsTheListsAndSkipsUnitsOffTheMap) {
  Battle b("");
  Game& g = *b.t.g;
  formats::History h;
  put_combat(h, {b.a1}, {b.d1});
  h.push_back(formats::kCombatEnd);
  put_combat(h, {b.a2}, {b.gone});  // the second defender was removed by the first combat's results
  h.push_back(formats::kHistEnd);
  g.saved.history = h;

  // Combats count from 1, and the result is the index just behind the record. Each record here
  // takes six entries, so the first fills 0 to 5 and gives 6; kCombatEnd stands there, and the
  // second runs from 7 to 12 and gives 13.
  EXPECT_EQ(find_combat(g, 1, kFromUnits), 6);
  EXPECT_EQ(g.work.attacking_array[0], b.a1);
  EXPECT_EQ(g.work.attacking_array[1], -1);
  EXPECT_EQ(g.work.defending_array[0], b.d1);

  const uint16_t view = g.view.ulhex;
  EXPECT_EQ(find_combat(g, 2, kFromUnits), 13);
  EXPECT_EQ(g.work.attacking_array[0], b.a2);
  EXPECT_EQ(g.work.defending_array[0], b.gone);
  EXPECT_EQ(g.view.ulhex, view) << "a unit off the map never moves the view";

  // A search that finds no such combat still empties the attacker list, which held the second
  // combat's unit.
  EXPECT_EQ(find_combat(g, 3, kFromUnits), -1);
  EXPECT_EQ(g.work.attacking_array[0], -1);
  EXPECT_EQ(find_combat(g, 0, kFromUnits), -1);
}

}  // namespace
}  // namespace zano
