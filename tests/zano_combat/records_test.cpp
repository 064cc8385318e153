// The records of a combat and the combat sequence box.
#include <gtest/gtest.h>

#include <string>

#include "combat_fixture.h"
#include "game/combat/combat.h"

namespace zano {
namespace {

using testing::Battle;
using testing::put_combat;
using testing::set_list;
using testing::Table;

// The three parts share one Game, so the history and the unit flags left by one part are where the
// next one starts.
TEST(RecordCombat, SetsTheFlagsAndWritesTheRecordOrRefusesWhenFull) {
  Battle b("key x\n");
  Game& g = *b.t.g;
  set_list(g.work.defending_array, {b.d1});
  ASSERT_TRUE(record_combat(g));
  formats::History want;
  put_combat(want, {b.a1, b.a2}, {b.d1});
  want.push_back(formats::kHistEnd);
  EXPECT_EQ(g.saved.history, want);
  EXPECT_EQ(g.saved.unit_info[static_cast<size_t>(b.a1)].status, kAttacked);
  EXPECT_EQ(g.saved.unit_info[static_cast<size_t>(b.d1)].status, kDefended);

  // A copy with no defenders has no defender mark.
  set_list(g.work.defending_array, {});
  ASSERT_TRUE(record_combat_copy(g));
  // The end mark stands once, behind everything: it comes off, the second record follows the
  // first, and the mark goes back on.
  want.pop_back();
  want.insert(want.end(), {formats::kEvCombat});
  testing::put(want, b.a1);
  testing::put(want, b.a2);
  want.push_back(formats::kHistEnd);
  EXPECT_EQ(g.saved.history, want);

  // No room: nothing recorded, no flag set.
  formats::History full(formats::kHistoryMaxContent - 3, 30);
  // The filler stops three entries short of the limit, too few for an event, two attackers and a
  // defender.
  full.push_back(formats::kHistEnd);
  g.saved.history = full;
  // The first part set this flag; once cleared here, only the refused call could set it again.
  g.saved.unit_info[static_cast<size_t>(b.a1)].status = 0;
  set_list(g.work.defending_array, {b.d1});
  bool recorded = true;
  EXPECT_EQ(b.t.run([&] { recorded = record_combat(g); }), -1);
  EXPECT_FALSE(recorded);
  EXPECT_EQ(g.saved.history, full);
  EXPECT_EQ(g.saved.unit_info[static_cast<size_t>(b.a1)].status, 0);
  EXPECT_TRUE(b.t.logged_text("TURN REPLAY FULL."));
}

TEST(PickCombatSequence, PreselectsTheCurrentSequence) {
  struct Case {
    int current;
    std::string script;
    int want;
  };
  // Enter alone must give back 2 as well as 1, so the cursor starts on the current sequence, not
  // on a fixed item.
  const Case cases[] = {{2, "key Enter\n", 2}, {2, "key Up\nkey Enter\n", 1}, {1, "key Enter\n", 1}};
  for (const Case& c : cases) {
    Table t(40, 30, c.script);
    t.g->opt.attack_sequence = static_cast<uint8_t>(c.current);
    EXPECT_EQ(t.run([&] { pick_combat_sequence(*t.g); }), -1);
    EXPECT_EQ(t.g->opt.attack_sequence, c.want) << c.script;
    EXPECT_TRUE(t.logged("text 350 108 11 \"PICK COMBAT SEQUENCE\""));
  }
}

}  // namespace
}  // namespace zano
