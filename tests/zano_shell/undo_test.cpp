// Undo and redo of the bar's commands: the steps kept, their limits, and the keys in the command loop.
#include "game/shell/undo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/commands.h"
#include "game/model/operations.h"
#include "game/shell/command_loop.h"
#include "game/shell/saved_game_copy.h"
#include "game_fixture.h"

namespace zano {
namespace {

using testing::Table;

using testing::save_of;

// A unit of class 0 at hex h, appended before the end record, counted on its hex.
void add_unit(Game& g, int h) {
  auto& ui = g.saved.unit_info;
  units u{};
  u.unitnum = static_cast<int16_t>(ui.size());
  u.loc = u.startloc = static_cast<uint16_t>(h);
  ui.insert(ui.end() - 1, u);
  ++g.unit_in_hex[h];
}

TEST(UndoHistory, StepsGiveBackTheSavedBytesOfBeforeAndAfter) {
  Table t;
  Game& g = *t.g;
  UndoHistory h;
  std::vector<std::vector<uint8_t>> states{save_of(g)};
  for (int hex : {5, 7, 9}) {
    h.begin(g);
    add_unit(g, hex);
    ++g.saved.current_turn;
    EXPECT_TRUE(h.end(g, "UNITS"));
    states.push_back(save_of(g));
  }
  h.begin(g);
  EXPECT_FALSE(h.end(g, "ZOOM")) << "a command that changed nothing makes no step";
  EXPECT_EQ(h.undo_steps(), 3u);

  for (int i = 2; i >= 0; --i) {
    EXPECT_EQ(h.undo(g), "UNITS");
    EXPECT_EQ(save_of(g), states[i]) << i;
  }
  EXPECT_EQ(h.undo(g), std::nullopt);
  EXPECT_EQ(g.unit_in_hex[5], 0) << "the counts follow the restored units";
  for (int i = 1; i <= 2; ++i) {
    EXPECT_EQ(h.redo(g), "UNITS");
    EXPECT_EQ(save_of(g), states[i]) << i;
  }
  EXPECT_EQ(g.unit_in_hex[7], 1);
  EXPECT_EQ(g.unit_in_hex[9], 0);

  // A new change clears what could be redone.
  h.begin(g);
  g.saved.current_turn = 40;
  EXPECT_TRUE(h.end(g, "OPTIONS"));
  EXPECT_EQ(h.redo(g), std::nullopt);
  EXPECT_EQ(h.undo(g), "OPTIONS");
  EXPECT_EQ(save_of(g), states[2]);
}

TEST(UndoHistory, TheModelsOperationsUndoneOneByOne) {
  // A placement, a pool change, a move, and a combat with a roll and a removal, each one step.
  Table t;
  Game& g = *t.g;
  ASSERT_GE(add_class_record(g).index, 0);
  UndoHistory h;
  std::vector<std::vector<uint8_t>> states{save_of(g)};
  auto step = [&](const char* name, auto&& op) {
    h.begin(g);
    op();
    ASSERT_TRUE(h.end(g, name)) << name;
    states.push_back(save_of(g));
  };
  int a = -1, b = -1;
  step("UNITS", [&] {
    for (int* u : {&a, &b}) {
      const NewUnit n = start_unit(g, 0, Hex::at(44));
      ASSERT_TRUE(n.ok());
      ASSERT_TRUE(finish_unit(g, n.unit).ok());
      *u = n.unit;
    }
  });
  step("UNITS", [&] {
    const int p = add_pool_record(g);
    ASSERT_GE(p, 0);
    EXPECT_EQ(add_to_pool(g, p, 0, 7), 7);
  });
  step("MOVE UNITS", [&] {
    const int16_t list[] = {static_cast<int16_t>(a), -1};
    ASSERT_TRUE(move_units(g, MoveKind::Strategic, list, Hex::at(44), {}, Hex::at(45)).ok());
  });
  step("COMBAT", [&] {
    const int16_t att[] = {static_cast<int16_t>(a), -1}, def[] = {static_cast<int16_t>(b), -1};
    ASSERT_TRUE(record_combat_event(g, att, def).ok());
    const int dice[] = {4};
    ASSERT_TRUE(record_die_roll(g, dice).ok());
    ASSERT_TRUE(remove_unit(g, b).ok());
    ASSERT_TRUE(record_combat_end(g).ok());
  });
  for (size_t i = states.size() - 1; i-- > 0;) {
    ASSERT_TRUE(h.undo(g).has_value());
    EXPECT_EQ(save_of(g), states[i]) << "after undoing step " << i + 1;
  }
  EXPECT_EQ(g.unit_in_hex[44], 0);
  for (size_t i = 1; i < states.size(); ++i) {
    ASSERT_TRUE(h.redo(g).has_value());
    EXPECT_EQ(save_of(g), states[i]) << "after redoing step " << i;
  }
  EXPECT_EQ(g.unit_in_hex[45], 1);
  EXPECT_EQ(g.unit_in_hex[44], 0);
}

TEST(UndoHistory, TheStepLimitDropsTheOldest) {
  Table t;
  Game& g = *t.g;
  UndoHistory h(3);
  for (int turn = 2; turn <= 6; ++turn) {
    h.begin(g);
    g.saved.current_turn = static_cast<int16_t>(turn);
    h.end(g, "T" + std::to_string(turn));
  }
  EXPECT_EQ(h.undo_steps(), 3u);
  EXPECT_EQ(h.undo(g), "T6");
  EXPECT_EQ(h.undo(g), "T5");
  EXPECT_EQ(h.undo(g), "T4");
  EXPECT_EQ(g.saved.current_turn, 3);
  EXPECT_EQ(h.undo(g), std::nullopt);

  // A byte limit smaller than two copies of the tables keeps one step.
  UndoHistory small(100, 1);
  for (int turn = 2; turn <= 4; ++turn) {
    small.begin(g);
    g.saved.current_turn = static_cast<int16_t>(turn);
    small.end(g, "T");
  }
  EXPECT_EQ(small.undo_steps(), 1u);
}

// The command loop with a command under U that adds a unit on hex 3.
int run_loop(Table& t) {
  register_command(*t.g, 'U', [](Game& g) {
    add_unit(g, 3);
    return false;
  });
  register_command(*t.g, 'O', [](Game&) { return false; });  // changes nothing
  return t.run([&] { command_loop(*t.g); });
}

TEST(UndoKeys, CtrlZUndoesTheLastCommandAndCtrlYRedoesIt) {
  Table before;
  const auto bytes_before = save_of(*before.g);
  Table after(40, 30, "key U\n");
  run_loop(after);
  const auto bytes_after = save_of(*after.g);
  ASSERT_NE(bytes_before, bytes_after);

  Table undone(40, 30, "key U\nkey O\nkey Ctrl+Z\n");
  EXPECT_EQ(run_loop(undone), 3);
  EXPECT_EQ(save_of(*undone.g), bytes_before);
  EXPECT_EQ(undone.g->unit_in_hex[3], 0);
  EXPECT_TRUE(undone.logged("text 40 4 10 \"UNDONE: UNITS.  CTRL+Y TO REDO.\""));

  Table redone(40, 30, "key U\nkey Ctrl+Z\nkey Ctrl+Y\n");
  EXPECT_EQ(run_loop(redone), 3);
  EXPECT_EQ(save_of(*redone.g), bytes_after);
  EXPECT_TRUE(redone.logged("text 40 4 10 \"REDONE: UNITS.  CTRL+Z TO UNDO.\""));
}

TEST(UndoKeys, NothingToUndoOrRedoSaysSoWithTheErrorTone) {
  Table t(40, 30, "key Ctrl+Z\nkey Ctrl+Y\n");
  EXPECT_EQ(run_loop(t), 3);
  EXPECT_TRUE(t.logged("text 40 4 10 \"NOTHING TO UNDO.\""));
  EXPECT_TRUE(t.logged("text 40 4 10 \"NOTHING TO REDO.\""));
  EXPECT_EQ(std::count(t.log().begin(), t.log().end(), "tone 300 150"), 2);
}

TEST(UndoKeys, TheBarComesBackAtTheNextCommand) {
  // The message replaces the bar; the next key brings back the bar with one highlight, as a run
  // without the undo leaves it.
  Table plain(40, 30, "key 6\n");
  run_loop(plain);
  Table t(40, 30, "key Ctrl+Z\nkey 6\n");
  run_loop(t);
  EXPECT_EQ(t.p->screen().get_image(0, 0, 639, 17).px, plain.p->screen().get_image(0, 0, 639, 17).px);
}

}  // namespace
}  // namespace zano
