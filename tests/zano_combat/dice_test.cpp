// The dice box and the comment box, driven by scripts on a fresh headless game.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "combat_fixture.h"
#include "game/combat/combat.h"

namespace zano {
namespace {

using testing::Table;

struct Shown {
  int x, value;
};

// The die results the box wrote (white, row 160), in order.
std::vector<Shown> results_shown(const Table& t) {
  std::vector<Shown> out;
  const std::regex re("text (\\d+) 160 1 \" ?(\\d+)\"");
  for (const std::string& l : t.log()) {
    std::smatch m;
    if (std::regex_match(l, m, re)) out.push_back({std::stoi(m[1]), std::stoi(m[2])});
  }
  return out;
}

TEST(RollDice, ResultsStandInRowsOfFiveAndAreRecorded) {
  struct Case {
    int dice, sides;
    std::string script;  // Enter rolls (ROLL NOW is preselected), then the waits
    std::vector<int> xs;
  };
  const Case cases[] = {
      {3, 6, "key Enter\nkey x\n", {279, 311, 343}},
      {7, 6, "key Enter\nkey x\nkey x\n", {247, 279, 311, 343, 375, 295, 327}},
      {10, 1, "key Enter\nkey x\nkey x\n", {247, 279, 311, 343, 375, 247, 279, 311, 343, 375}},
      {0, 6, "key Enter\nkey x\n", {}},
  };
  for (const Case& c : cases) {
    Table t(40, 30, c.script);
    t.g->opt.num_dice_to_roll = static_cast<uint8_t>(c.dice);
    t.g->opt.diesides = static_cast<uint8_t>(c.sides);
    const auto screen_before = t.p->screen().get_image(0, 18, 639, 479).px;
    EXPECT_EQ(t.run([&] { roll_dice(*t.g, true); }), -1) << c.dice;

    const auto shown = results_shown(t);
    ASSERT_EQ(shown.size(), c.xs.size()) << c.dice;
    const auto& h = t.g->saved.history;
    ASSERT_EQ(h.size(), static_cast<size_t>(c.dice) + 2) << c.dice;
    EXPECT_EQ(h[0], formats::kEvDieRoll);
    EXPECT_EQ(h.back(), formats::kHistEnd);
    for (size_t i = 0; i < shown.size(); ++i) {
      EXPECT_EQ(shown[i].x, c.xs[i]) << c.dice << " die " << i;
      EXPECT_GE(shown[i].value, 1);
      EXPECT_LE(shown[i].value, c.sides);
      EXPECT_EQ(h[i + 1], shown[i].value + 20) << "the event holds what was shown";
    }
    // The row waits for a key only when more results follow it.
    EXPECT_EQ(t.logged_text("PLEASE HIT ANY KEY OR CLICK MOUSE TO CONTINUE ROLLS ..."), c.dice > 5) << c.dice;
    EXPECT_TRUE(t.logged("text 40 4 10 \"ROLLING COMPLETED.  PLEASE HIT ANY KEY/CLICK MOUSE TO CONTINUE...\""));
    EXPECT_EQ(t.p->screen().get_image(0, 18, 639, 479).px, screen_before) << "the box restores the screen";
  }
}

TEST(RollDice, NumbersAreTypedOverTheOldOnes) {
  // Up to NUMBER OF DICE: "1" erased, 12 typed; then NUMBER OF SIDES is reached by Up twice from
  // ROLL NOW (the item after the dice), emptied (an empty entry counts as 1); then the roll.
  Table t(40, 30,
          "key Up\nkey Enter\nkey Backspace\ntype 12\nkey Enter\n"
          "key Up\nkey Up\nkey Enter\nkey Backspace\nkey Enter\n"
          "key Down\nkey Enter\nkey x\nkey x\nkey x\n");
  EXPECT_EQ(t.run([&] { roll_dice(*t.g, true); }), -1);
  EXPECT_EQ(t.g->opt.num_dice_to_roll, 12);
  EXPECT_EQ(t.g->opt.diesides, 1);
  EXPECT_TRUE(t.logged("text 379 120 10 \"12\""));
  EXPECT_TRUE(t.logged("text 379 100 10 \" 1\""));
  const auto& h = t.g->saved.history;
  ASSERT_EQ(h.size(), 14u);
  for (size_t i = 1; i <= 12; ++i) EXPECT_EQ(h[i], 21) << "one side gives 1 on every die";
}

TEST(RollDice, UnrecordedRollLeavesTheHistory) {
  Table t(40, 30, "key Enter\nkey x\n");
  t.g->opt.num_dice_to_roll = 2;
  EXPECT_EQ(t.run([&] { roll_dice(*t.g, false); }), -1);
  EXPECT_EQ(results_shown(t).size(), 2u);
  EXPECT_EQ(t.g->saved.history, formats::History{formats::kHistEnd});
}

TEST(AddComment, TypedCharactersAreRecordedNothingTypedIsNot) {
  Table typed(40, 30, "type ATTACK REPULSED, 2 LOST\nkey Enter\n");
  EXPECT_EQ(typed.run([&] { add_comment(*typed.g); }), -1);
  formats::History want{formats::kEvComment};
  for (char c : std::string("ATTACK REPULSED, 2 LOST")) want.push_back(static_cast<uint8_t>(c));
  want.push_back(formats::kHistEnd);
  EXPECT_EQ(typed.g->saved.history, want);
  EXPECT_TRUE(typed.logged("text 175 100 11 \"ADD A COMMENT:  HIT ENTER WHEN DONE.\""));

  Table empty(40, 30, "key Enter\n");
  EXPECT_EQ(empty.run([&] { add_comment(*empty.g); }), -1);
  EXPECT_EQ(empty.g->saved.history, formats::History{formats::kHistEnd});

  // The field takes 50 characters; the rest of a longer line is not typed in.
  Table longer(40, 30, "type " + std::string(60, 'X') + "\nkey Enter\n");
  EXPECT_EQ(longer.run([&] { add_comment(*longer.g); }), -1);
  EXPECT_EQ(longer.g->saved.history.size(), 52u);
}

// A history one byte short of its limit takes no roll and no comment, and says why.
TEST(CombatSteps, FullHistoryRefusesBeforeAnythingChanges) {
  auto nearly_full = [] {
    formats::History h(formats::kHistoryMaxContent - 2, 30);
    h.push_back(formats::kHistEnd);
    return h;
  };
  Table dice(40, 30, "key Enter\nkey x\n");
  dice.g->saved.history = nearly_full();
  dice.g->opt.num_dice_to_roll = 3;
  EXPECT_EQ(dice.run([&] { roll_dice(*dice.g, true); }), -1);
  EXPECT_EQ(dice.g->saved.history, nearly_full());
  EXPECT_TRUE(dice.logged_text("TURN REPLAY FULL."));
  EXPECT_TRUE(results_shown(dice).empty());

  Table comment(40, 30, "type HELD\nkey Enter\nkey x\n");
  comment.g->saved.history = nearly_full();
  EXPECT_EQ(comment.run([&] { add_comment(*comment.g); }), -1);
  EXPECT_EQ(comment.g->saved.history, nearly_full());
  EXPECT_TRUE(comment.logged_text("TURN REPLAY FULL."));
}

}  // namespace
}  // namespace zano
