// The combat results menu: units sent to a force pool, and a move that keeps the open combat.
#include <gtest/gtest.h>

#include <string>

#include "combat_fixture.h"
#include "game/combat/combat.h"

namespace zano {
namespace {

using testing::add_class;
using testing::add_unit;
using testing::name12;
using testing::put;
using testing::Table;

// REMOVE UNIT TO A POOL (item 2, two down from DONE), the unit on the middle hex, the first pool, DONE.
TEST(CombatResults, UnitsGoToAPoolWhileItHasRoom) {
  struct Case {
    int held;           // of the unit's class in the pool before
    bool removed;
  };
  for (const Case c : {Case{3, true}, Case{250, false}}) {
    Table t(40, 30, "key Down\nkey Down\nkey Enter\nkey Enter\nkey Enter\nkey x\nkey Enter\n");
    Game& g = *t.g;
    const int cls = add_class(g, "CAVALRY");
    const int u = add_unit(g, 500, cls);
    g.saved.pools = {pool{name12("RESERVE"), static_cast<int16_t>(c.held)}, pool{}};
    g.saved.units_in_pool = {static_cast<uint8_t>(c.held), 0, formats::kEndPoolMatrix};
    EXPECT_EQ(t.run([&] { apply_combat_results(g); }), -1) << c.held;

    const units& rec = g.saved.unit_info[static_cast<size_t>(u)];
    formats::History want;
    if (c.removed) {
      want.push_back(formats::kEvRemoved);
      put(want, u);
    }
    want.push_back(formats::kHistEnd);
    EXPECT_EQ(g.saved.history, want) << c.held;
    EXPECT_EQ(rec.loc, c.removed ? kOffMap : 500) << c.held;
    EXPECT_EQ(g.saved.units_in_pool[0], c.removed ? c.held + 1 : 250) << "never past 250";
    EXPECT_EQ(g.saved.pools[0].qty_in_pool, c.removed ? c.held + 1 : 250);
    EXPECT_EQ(t.logged_text("POOL FULL: THE POOL HOLDS 250 CAVALRY."), !c.removed);
  }
}

}  // namespace
}  // namespace zano
