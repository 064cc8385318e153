// The COMBAT menu and its two sequences, driven by scripts through the hex cursor and the unit lists.
#include <gtest/gtest.h>

#include <string>

#include "combat_fixture.h"
#include "game/combat/combat.h"
#include "game/core/commands.h"

namespace zano {
namespace {

using testing::add_class;
using testing::add_unit;
using testing::put;
using testing::put_combat;
using testing::Table;

// The cursor starts in the middle of the view, hex 500 (column 20, row 12); 3 steps to the lower right,
// 2 down, 8 up. One unit stands on each of these hexes.
constexpr int kHexes[] = {500, 501, 540, 541, 460, 461};

struct Field {
  Table t;
  int u[6] = {};
  explicit Field(std::string script) : t(40, 30, std::move(script)) {
    const int c = add_class(*t.g, "INFANTRY");
    for (int i = 0; i < 6; ++i) u[i] = add_unit(*t.g, kHexes[i], c);
  }
};

// A hex reached with the cursor keys, all its units taken (ALL), then F1 to end that side.
std::string side(const std::string& keys) { return keys + "key Enter\nkey F2\nkey F1\n"; }
// One roll of one die, an empty comment, DONE in the results.
const std::string kResolve = "key Enter\nkey x\nkey Enter\nkey Enter\n";
// From item 1 of the COMBAT menu up to DONE.
const std::string kDone = "key Up\nkey Enter\n";

std::vector<int> die_bytes(const formats::History& h) {
  std::vector<int> at;
  for (size_t i = 0; i < h.size(); ++i)
    if (h[i] == formats::kEvDieRoll) at.push_back(static_cast<int>(i));
  return at;
}

TEST(CombatRoutine, IdentifyAllThenResolveLeavesTheBatchAndItsCopies) {
  const std::string script = "key Enter\n" +                               // BASIC COMBAT ROUTINE
                             side("") + side("key 3\n") + "key x\nkey Enter\n" +  // combat 1, YES
                             side("key 2\n") + side("key 2\nkey 3\n") + "key x\nkey Enter\n" +
                             side("key 8\n") + side("key 8\nkey 3\n") + "key x\nkey Down\nkey Enter\n" +  // NO-DONE
                             "key x\n" + kResolve + "key x\n" + kResolve + "key x\n" + kResolve + kDone;
  Field f(script);
  Game& g = *f.t.g;
  ASSERT_EQ(g.opt.attack_sequence, 2);
  EXPECT_EQ(f.t.run([&] { combat_routine(g); }), -1);

  formats::History want;
  put_combat(want, {f.u[0]}, {f.u[1]});
  put_combat(want, {f.u[2]}, {f.u[3]});
  put_combat(want, {f.u[4]}, {f.u[5]});
  want.push_back(formats::kCombatEnd);
  for (int k = 0; k < 3; ++k) {
    put_combat(want, {f.u[2 * k]}, {f.u[2 * k + 1]});
    want.push_back(formats::kEvDieRoll);
    want.push_back(0);  // the die result, checked below
    want.push_back(formats::kCombatEnd);
  }
  want.push_back(formats::kHistEnd);
  formats::History got = g.saved.history;
  const auto dice = die_bytes(got);
  ASSERT_EQ(dice.size(), 3u);
  for (int i : dice) {
    EXPECT_GE(got[static_cast<size_t>(i) + 1], 21);
    EXPECT_LE(got[static_cast<size_t>(i) + 1], 26);
    got[static_cast<size_t>(i) + 1] = 0;
  }
  EXPECT_EQ(got, want);
  for (const char* n : {"1", "2", "3"})
    EXPECT_TRUE(f.t.logged(std::string("text 256 4 9 \"") + n + "\"")) << "PROCEEDING WITH COMBAT #: " << n;
  EXPECT_TRUE(f.t.logged("text 250 100 11 \"SET UP ANOTHER ATTACK?\""));
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(g.saved.unit_info[static_cast<size_t>(f.u[i])].status, i % 2 == 0 ? kAttacked : kDefended);
}

TEST(CombatRoutine, OneAtATimeRollsCommentsAndApplies) {
  // The defender is removed in the results: REMOVE UNIT FROM MAP, its hex to the lower right.
  const std::string script = "key Enter\n" + side("") + side("key 3\n") + "key x\n" +
                             "key Enter\nkey x\n" + "type HELD\nkey Enter\n" +
                             "key Down\nkey Enter\nkey 3\nkey Enter\n" + "key Enter\n" + kDone;
  Field f(script);
  Game& g = *f.t.g;
  g.opt.attack_sequence = 1;
  EXPECT_EQ(f.t.run([&] { combat_routine(g); }), -1);

  formats::History got = g.saved.history;
  const auto dice = die_bytes(got);
  ASSERT_EQ(dice.size(), 1u);
  got[static_cast<size_t>(dice[0]) + 1] = 0;
  formats::History want;
  put_combat(want, {f.u[0]}, {f.u[1]});
  want.insert(want.end(), {formats::kEvDieRoll, 0, formats::kEvComment, 'H', 'E', 'L', 'D', formats::kEvRemoved});
  put(want, f.u[1]);
  want.insert(want.end(), {formats::kCombatEnd, formats::kHistEnd});
  EXPECT_EQ(got, want);
  const units& gone = g.saved.unit_info[static_cast<size_t>(f.u[1])];
  EXPECT_EQ(gone.unitnum, -1);
  EXPECT_EQ(gone.loc, kOffMap);
  EXPECT_EQ(g.unit_in_hex[501], 0);
}

TEST(CombatRoutine, PickedUnitsStayOpenUntilRecapOrDone) {
  // PICK INVOLVED UNITS; R at the summary starts again; the second pick has attackers only.
  // Then RECAP ALL ATTACKS (item 6, reached from the remembered item 2) and DONE.
  const std::string script = "key Down\nkey Enter\n" + side("") + side("key 3\n") + "key r\n" +
                             side("key 2\n") + "key F1\n" + "key x\n" +
                             "key Down\nkey Down\nkey Down\nkey Down\nkey Enter\n" + "key Down\nkey Enter\n";
  Field f(script);
  Game& g = *f.t.g;
  formats::History at_recap;
  int form = 0;
  g.hooks().replay_history = [&](Game& gm, int fm) {
    at_recap = gm.saved.history;
    form = fm;
  };
  EXPECT_EQ(f.t.run([&] { combat_routine(g); }), -1);

  formats::History want;
  put_combat(want, {f.u[2]}, {});
  want.insert(want.end(), {formats::kCombatEnd, formats::kHistEnd});
  EXPECT_EQ(form, 2);
  EXPECT_EQ(at_recap, want) << "the open combat is closed before the recap";
  EXPECT_EQ(g.saved.history, want) << "DONE adds nothing once it is closed";
  EXPECT_EQ(g.saved.unit_info[static_cast<size_t>(f.u[0])].status, 0) << "the first pick was dropped";
  EXPECT_EQ(g.saved.unit_info[static_cast<size_t>(f.u[2])].status, kAttacked);
  // APPLY COMBAT RESULTS is dimmed until a combat is open.
  EXPECT_TRUE(f.t.logged("text 103 110 7 \"APPLY COMBAT RESULTS\""));
  EXPECT_TRUE(f.t.logged("text 103 110 10 \"APPLY COMBAT RESULTS\""));
}

TEST(CombatRoutine, AMoveInTheResultsKeepsTheOpenCombat) {
  // COMBAT from the command bar; PICK INVOLVED UNITS; APPLY COMBAT RESULTS; MOVE UNITS: the attacker
  // moves one hex up, then F1 twice; DONE in the results and in the menu.
  const std::string script = "key Down\nkey Enter\n" + side("") + side("key 3\n") + "key x\n" +
                             "key Down\nkey Down\nkey Down\nkey Enter\n" + "key Up\nkey Up\nkey Enter\n" +
                             "key Enter\nkey F2\nkey 8\nkey Enter\nkey F1\nkey F1\n" + "key Enter\n" +
                             "key Down\nkey Down\nkey Enter\n";
  Field f(script);
  Game& g = *f.t.g;
  register_combat(g);
  EXPECT_EQ(f.t.run([&] { run_command(g, 'C'); }), -1);

  formats::History want;
  put_combat(want, {f.u[0]}, {f.u[1]});
  want.push_back(formats::kEvTacticalMove);
  put(want, f.u[0]);
  want.push_back(formats::kPathMark);
  put(want, 500);
  want.insert(want.end(), {formats::kPathMark, formats::kDirNorth, formats::kPathMark});
  put(want, 460);
  want.insert(want.end(), {formats::kCombatEnd, formats::kHistEnd});
  EXPECT_EQ(g.saved.history, want);
  EXPECT_EQ(g.saved.unit_info[static_cast<size_t>(f.u[0])].loc, 460);
  // The combat's lists are those of the combat, not of the move.
  EXPECT_EQ(g.work.attacking_array[0], f.u[0]);
  EXPECT_EQ(g.work.attacking_array[1], -1);
  EXPECT_EQ(g.work.defending_array[0], f.u[1]);
}

TEST(PickCombatUnits, ASideHoldsAtMost46Units) {
  // ALL on a hex of 50 units, then again on a second hex of 3.
  Table t(40, 30, "key Enter\nkey F2\nkey 3\nkey Enter\nkey F2\nkey F1\nkey F1\n");
  Game& g = *t.g;
  const int c = add_class(g, "INFANTRY");
  for (int i = 0; i < 50; ++i) add_unit(g, 500, c);
  for (int i = 0; i < 3; ++i) add_unit(g, 501, c);
  EXPECT_EQ(t.run([&] { pick_combat_units(g, true); }), -1);
  for (int i = 0; i < 46; ++i) EXPECT_EQ(g.work.attacking_array[static_cast<size_t>(i)], i);
  EXPECT_EQ(g.work.attacking_array[46], -1);
  EXPECT_EQ(g.work.defending_array[0], -1);
}

}  // namespace
}  // namespace zano
