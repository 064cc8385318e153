// The model's operations called directly on small tables: units, hex counts and history kept together.
#include <gtest/gtest.h>

#include "formats/history.h"
#include "game/model/operations.h"

namespace zano {
namespace {

TEST(HexValue, NoHexAndTheStoredMarks) {
  formats::MapData small;
  small.maxx = 10;
  small.maxy = 10;
  formats::MapData large;
  large.maxx = 250;
  large.maxy = 250;
  struct Case {
    Hex h;
    bool valid, on_small, on_large, holds_on_large;
  };
  const Case cases[] = {
      {Hex{}, false, false, false, false},
      {Hex::at(-1), false, false, false, false},
      {Hex::at(0), true, true, true, true},
      {Hex::at(99), true, true, true, true},
      {Hex::at(100), true, false, true, true},
      // Hex 30000 of a large map is a hex; no unit can stand there, its number being a stored mark.
      {Hex::at(30000), true, false, true, false},
      {Hex::at(62499), true, false, true, false},
      {Hex::at(62500), true, false, false, false},
      // Read from a unit's loc, the marks name no hex whatever the map.
      {Hex::of_loc(kLocBeingMade), false, false, false, false},
      {Hex::of_loc(kLocOffMap), false, false, false, false},
      {Hex::of_loc(29999), true, false, true, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.h.valid(), c.valid) << c.h.index();
    EXPECT_EQ(c.h.on_map(small), c.on_small) << c.h.index();
    EXPECT_EQ(c.h.on_map(large), c.on_large) << c.h.index();
    EXPECT_EQ(c.h.holds_units(large), c.holds_on_large) << c.h.index();
  }
  EXPECT_NE(Hex{}, Hex::at(30000));
  EXPECT_EQ(Hex::of_loc(5), Hex::at(5));
}

}  // namespace
}  // namespace zano
