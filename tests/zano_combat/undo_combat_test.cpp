// Undo and redo of a combat with its results, entered from the bar, through the keys.
#include <gtest/gtest.h>

#include <string>

#include "combat_fixture.h"
#include "game/combat/combat.h"
#include "game/shell/command_loop.h"
#include "game/shell/saved_game_copy.h"

namespace zano {
namespace {

using testing::add_class;
using testing::add_unit;
using testing::Table;

using testing::save_of;

// COMBAT from the bar: one attacker on hex 500, one defender on 501, a die rolled, a comment, the
// defender removed in the results, then DONE; `after` follows at the bar.
struct Battle {
  Table t;
  int attacker = -1, defender = -1;
  explicit Battle(const std::string& after)
      : t(40, 30,
          "key C\nkey Enter\n"
          "key Enter\nkey F2\nkey F1\n"
          "key 3\nkey Enter\nkey F2\nkey F1\nkey x\n"
          "key Enter\nkey x\ntype HELD\nkey Enter\n"
          "key Down\nkey Enter\nkey 3\nkey Enter\nkey Enter\n"
          "key Up\nkey Enter\n" + after) {
    const int c = add_class(*t.g, "INFANTRY");
    attacker = add_unit(*t.g, 500, c);
    defender = add_unit(*t.g, 501, c);
    t.g->opt.attack_sequence = 1;
    register_combat(*t.g);
  }
  int run() { return t.run([&] { command_loop(*t.g); }); }
};

TEST(UndoCombat, ACombatWithResultsUndoneAndRedone) {
  Battle before("");
  const auto bytes_before = save_of(*before.t.g);
  Battle fought("");
  EXPECT_EQ(fought.run(), 3);
  ASSERT_EQ(fought.t.g->saved.unit_info[static_cast<size_t>(fought.defender)].unitnum, -1) << "the script removes the defender";
  const auto bytes_after = save_of(*fought.t.g);

  Battle undone("key Ctrl+Z\n");
  EXPECT_EQ(undone.run(), 3);
  EXPECT_EQ(save_of(*undone.t.g), bytes_before);
  EXPECT_EQ(undone.t.g->unit_in_hex[501], 1);
  EXPECT_TRUE(undone.t.logged("text 40 4 10 \"UNDONE: COMBAT.  CTRL+Y TO REDO.\""));

  Battle redone("key Ctrl+Z\nkey Ctrl+Y\n");
  EXPECT_EQ(redone.run(), 3);
  EXPECT_EQ(save_of(*redone.t.g), bytes_after);
  EXPECT_EQ(redone.t.g->unit_in_hex[501], 0);
}

}  // namespace
}  // namespace zano
