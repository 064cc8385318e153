// Every drop-down panel and box leaves the screen as it found it once it closes, and a highlight moves
// instead of staying behind: screens shot by the script before and after are compared pixel by pixel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/combat/combat.h"
#include "game/features/features.h"
#include "game/options/options.h"
#include "game/movement/movement.h"
#include "game/shell/command_loop.h"
#include "game/units/units.h"
#include "game_fixture.h"
#include "tests/common/png_read.h"
#include "tests/common/temp_dir.h"

namespace zano {
namespace {

using testing::Table;

// Runs the command loop on a game with one class, TANK, through script: `before` is shot first, then the
// actions run and `after` is shot. The number of pixels that differ between the two shots.
int pixels_changed(const std::string& before, const std::string& actions) {
  qet_test::TempDir dir("screen_restore");
  Table t(40, 30, before + "shot a.png\n" + actions + "shot b.png\n");
  Game& g = *t.g;
  unit_class tank;
  tank.sym = 0;
  tank.name = testing::name12("TANK");
  g.saved.classes.insert(g.saved.classes.begin(), tank);
  register_units(g);
  register_movement(g);
  register_combat(g);
  register_options(g);
  register_features(g);
  EXPECT_EQ(t.run([&] { command_loop(g); }), 3);
  qet_test::PngData a, b;
  if (!qet_test::read_png("a.png", a) || !qet_test::read_png("b.png", b)) {
    ADD_FAILURE() << "no shots";
    return -1;
  }
  int n = 0;
  for (size_t i = 0; i < a.px.size() && i < b.px.size(); ++i) n += a.px[i] != b.px[i];
  return n;
}

TEST(ScreenRestore, EachDropDownLeavesTheScreenAsItFoundIt) {
  const struct {
    int item;  // the command's item on the bar, current before and after
    const char* actions;
  } cases[] = {
      {1, "key U\nkey Enter\n"},                       // UNITS: DONE is current
      {2, "key C\nkey Up\nkey Enter\n"},               // COMBAT: up from the first item to DONE
      {3, "key M\nkey Up\nkey Enter\n"},               // MOVE UNITS
      {4, "key F\nkey Enter\n"},                       // FEATURES: DONE is current
      {5, "key G\nkey Enter\ntype 9999\nkey Enter\nkey Space\n"},  // GOTO: no such hex, the error box
      {6, "key O\nkey Up\nkey Enter\n"},               // OPTIONS
      {7, "key Z\nkey Enter\n"},                       // ZOOM: the level in use
      // The dice box: two dice rolled, then down from ROLL DIE to DONE.
      {2, "key C\nkey Down\nkey Down\nkey Enter\nkey Up\nkey Enter\nkey Backspace\ntype 2\nkey Enter\n"
          "key Enter\nkey Space\nkey Down\nkey Down\nkey Down\nkey Down\nkey Enter\n"},
  };
  for (const auto& c : cases) {
    std::string to_item;  // the pad moves the highlight without running anything
    for (int i = 1; i < c.item; ++i) to_item += "key 6\n";
    EXPECT_EQ(pixels_changed(to_item, c.actions), 0) << c.actions;
  }
}

TEST(ScreenRestore, AnEditedFieldLeavesOnlyItsTextAndTheHighlightMovesOn) {
  // Each case: a box showing an item current, then a field edited to its old value, after which the
  // highlight comes to that same item again.
  const std::string dice = "key C\nkey Down\nkey Down\nkey Enter\n";  // ROLL DIE: ROLL NOW is current
  const std::string record = "key U\nkey Down\nkey Enter\nkey Enter\n";  // TANK's record: its name current
  const struct {
    std::string before, actions;
  } cases[] = {
      {dice, "key Up\nkey Enter\nkey Enter\n"},                  // NUMBER OF DICE, then ROLL NOW
      {dice + "key Up\n", "key Up\nkey Enter\nkey Enter\n"},     // NUMBER OF SIDES, then NUMBER OF DICE
      {record + "key Down\n", "key Up\nkey Enter\nkey Enter\n"},  // CLASS NAME, then MAP SYMBOL
  };
  for (const auto& c : cases) EXPECT_EQ(pixels_changed(c.before, c.actions), 0) << c.before << c.actions;
}

}  // namespace
}  // namespace zano
