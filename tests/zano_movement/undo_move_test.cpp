// Undo and redo of a real command through the keys: a strategic move entered from the bar.
#include <gtest/gtest.h>

#include "game/movement/movement.h"
#include "game/shell/command_loop.h"
#include "game/shell/saved_game_copy.h"
#include "turn_fixture.h"

namespace zano {
namespace {

using testing::pick_hex;
using testing::Turn;

using testing::save_of;

// MOVE UNITS, STRATEGIC: both units of hex 23 to hex 88, then back at the bar; `after` follows.
std::string move_then(const std::string& after) {
  return "key M\nkey Down\nkey Enter\n" + pick_hex(23) + "key F2\n" + pick_hex(88) +
         "key F1\nkey Down\nkey Down\nkey Enter\n" + after;
}

struct LoopTurn : Turn {
  int a = -1, b = -1;
  explicit LoopTurn(const std::string& script) : Turn(script) {
    a = add_unit(0, 23);
    b = add_unit(1, 23);
    clear_turn();
    register_movement(*g);
  }
  int run_loop() { return run([&] { command_loop(*g); }); }
};

TEST(UndoMove, AMoveUndoneAndRedoneGivesTheSavedBytesOfBeforeAndAfter) {
  LoopTurn before("");
  const auto bytes_before = save_of(*before.g);
  LoopTurn moved(move_then(""));
  EXPECT_EQ(moved.run_loop(), 3);

  ASSERT_EQ(moved.unit(moved.a).loc, 88) << "the script moves the units";
  const auto bytes_after = save_of(*moved.g);

  LoopTurn undone(move_then("key Ctrl+Z\n"));
  EXPECT_EQ(undone.run_loop(), 3);
  EXPECT_EQ(save_of(*undone.g), bytes_before);
  EXPECT_TRUE(undone.events().empty()) << "the move's events are gone from the turn";
  EXPECT_EQ(undone.g->unit_in_hex[23], 2);
  EXPECT_EQ(undone.g->unit_in_hex[88], 0);
  EXPECT_TRUE(undone.logged("text 40 4 10 \"UNDONE: MOVE UNITS.  CTRL+Y TO REDO.\""));

  LoopTurn redone(move_then("key Ctrl+Z\nkey Ctrl+Y\n"));
  EXPECT_EQ(redone.run_loop(), 3);
  EXPECT_EQ(save_of(*redone.g), bytes_after);
  EXPECT_EQ(redone.g->unit_in_hex[88], 2);
}

}  // namespace
}  // namespace zano
