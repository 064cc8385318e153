// Move entry driven by scripts: the recorded events, the units' positions, counts and flags, ERASE MOVE.
#include <gtest/gtest.h>

#include "formats/history.h"
#include "game/core/geometry.h"
#include "game/map_view/map_drawing.h"
#include "game/movement/movement.h"
#include "turn_fixture.h"

namespace zano {
namespace {

using formats::encode_coded;
using testing::pick_hex;
using testing::Turn;

std::vector<uint8_t> coded(int n) {
  const auto c = encode_coded(n);
  return {c[0], c[1]};
}

// Concatenates byte lists.
std::vector<uint8_t> bytes(std::initializer_list<std::vector<uint8_t>> parts) {
  std::vector<uint8_t> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

TEST(HexDirection, OnATenColumnMap) {
  Turn t("");
  const Game& g = *t.g;
  struct Case {
    int from, to, code;
  };
  const Case cases[] = {
      {23, 13, 10}, {23, 24, 11}, {23, 34, 12}, {23, 33, 13}, {23, 32, 14}, {23, 22, 15},  // odd column
      {24, 14, 10}, {24, 15, 11}, {24, 25, 12}, {24, 34, 13}, {24, 23, 14}, {24, 13, 15},  // even column
      {20, 19, -1}, {29, 30, -1}, {23, 45, -1}, {23, 23, -1}, {5, -5, -1},  // across the edges, not adjacent
  };
  for (const Case& c : cases) {
    EXPECT_EQ(hex_direction(g, c.from, c.to), c.code) << c.from << " -> " << c.to;
    if (c.code > 0) {
      EXPECT_EQ(step_in_direction(g, c.from, c.code), c.to) << c.from << " by " << c.code;
    }
  }
  EXPECT_EQ(step_in_direction(g, 3, 10), -1);  // off the top
  EXPECT_EQ(step_in_direction(g, 95, 13), -1);  // off the bottom
}

TEST(TacticalMove, RecordsThePathStepByStep) {
  // One of two units moves 23 -> 33 -> 43 -> 54, after a hex that is not connected and a minus.
  Turn t(pick_hex(23) + "key Enter\nkey F1\n"  // the start hex, the first unit of its list
         "key 9\nkey Enter\n"                  // 24, north-east
         "key 3\nkey 3\nkey Enter\nkey Space\n"  // 36: not connected, the box waits
         "key -\n"                              // back to 23
         "key 2\nkey Enter\nkey 2\nkey Enter\nkey 3\nkey Enter\nkey F1\nkey F1\n");
  t.g->ui.sound_on = 1;
  const int a = t.add_unit(0, 23), b = t.add_unit(1, 23);
  t.clear_turn();
  EXPECT_EQ(t.run([&] { enter_tactical_move(*t.g); }), -1);

  EXPECT_EQ(t.events(), bytes({{0}, coded(a), {16}, coded(23), {16, 13, 13, 12, 16}, coded(54)}));
  EXPECT_EQ(t.unit(a).loc, 54);
  EXPECT_EQ(t.unit(a).status & kMoved, kMoved);
  EXPECT_EQ(t.unit(b).loc, 23);
  EXPECT_EQ(t.unit(b).status, 0);
  EXPECT_EQ(t.g->unit_in_hex[23], 1);
  EXPECT_EQ(t.g->unit_in_hex[54], 1);
  EXPECT_TRUE(t.logged_text("HEX NOT CONNECTED TO PATH."));
  EXPECT_TRUE(t.logged("tone 130 30") && t.logged("tone 65 30") && t.logged("tone 260 30"));
  EXPECT_TRUE(t.logged("tone 900 125") && t.logged("tone 700 125"));
  EXPECT_EQ(t.g->work.attacking_array[0], -1);
  EXPECT_TRUE(t.g->work.movement_path.empty());
}

TEST(TacticalMove, MinusWithoutAStepAndAPathBackToItsStart) {
  // First pass: minus with no step, then F1: nothing. Second pass: 23 -> 33 -> 23, both units.
  Turn t(pick_hex(23) + "key F2\nkey -\nkey F1\n" + pick_hex(23) +
         "key F2\nkey 2\nkey Enter\nkey 8\nkey Enter\nkey F1\nkey F1\n");
  const int a = t.add_unit(0, 23), b = t.add_unit(1, 23);
  t.clear_turn();
  // An open combat's lists, as when the move is entered from the combat results.
  t.g->work.attacking_array[0] = 7;
  t.g->work.defending_array[0] = 8;
  EXPECT_EQ(t.run([&] { enter_tactical_move(*t.g); }), -1);

  EXPECT_EQ(t.events(), bytes({{0}, coded(a), coded(b), {16}, coded(23), {16, 13, 10, 16}, coded(23)}));
  for (int u : {a, b}) {
    EXPECT_EQ(t.unit(u).loc, 23);
    EXPECT_EQ(t.unit(u).status, kMoved);
  }
  EXPECT_EQ(t.g->unit_in_hex[23], 2);
  EXPECT_EQ(t.g->work.attacking_array[0], 7);
  EXPECT_EQ(t.g->work.defending_array[0], 8);
}

TEST(TacticalMove, PathMarksSurviveScrollsDuringTheCursorSession) {
  // Keys only (a pointer would take the cursor along when the map moves under it): from the view's
  // middle hex 980 (column 20, row 12) -> 1060 -> 1140 -> 1141 on an 80 x 40 map, then view changes while
  // the cursor still waits for the next step; the script ends there, with the screen as the cursor has it.
  const int path[] = {980, 1060, 1140};  // the cursor stands on 1141 and blinks: not checked
  const std::string steps = "key Enter\nkey Enter\nkey F1\nkey 2\nkey Enter\nkey 2\nkey Enter\nkey 3\nkey Enter\n";
  struct Run {
    std::vector<std::string> texts;
    std::vector<uint8_t> view;  // the map's rows 18-417
    std::vector<int> inverted;  // per path hex: its pixels that are the complement of an unmarked cell's
    uint16_t ulhex;
  };
  const auto run = [&](const std::string& more) {
    Turn t(steps + more, 80, 40, false);
    t.add_unit(0, 980);
    t.add_unit(1, 980);
    t.clear_turn();
    // One terrain of stripes on every hex, so a hex drawn afresh loses its marks.
    auto& tw = t.g->syms.terrain_window[0].zoom1;
    tw = plat::Bitmap{16, 16, std::vector<uint8_t>(256)};
    for (int i = 0; i < 256; ++i) tw.px[static_cast<size_t>(i)] = static_cast<uint8_t>(2 + (i % 16 + i / 16) % 3);
    t.g->syms.last_terrain_number = 1;
    draw_map(*t.g, 1, 2);
    EXPECT_EQ(t.run([&] { enter_tactical_move(*t.g); }), 3);
    Run r;
    for (const auto& l : t.log())
      if (l.rfind("text ", 0) == 0) r.texts.push_back(l);
    for (int y = 18; y < 418; ++y)
      for (int x = 0; x < 640; ++x) r.view.push_back(static_cast<uint8_t>(t.pixel(x, y)));
    const Game& g = *t.g;
    const int S = hex_pixel_size(g);
    for (int h : path) {
      const int ref = h + 4 * 80;  // the same column four rows down, never marked
      const int x = hex_screen_xy(g, h, Axis::X), y = hex_screen_xy(g, h, Axis::Y);
      const int rx = hex_screen_xy(g, ref, Axis::X), ry = hex_screen_xy(g, ref, Axis::Y);
      int complement = 0;
      for (int dy = 0; dy < S; ++dy)
        for (int dx = 0; dx < S; ++dx) complement += t.pixel(x + dx, y + dy) == (t.pixel(rx + dx, ry + dy) ^ 15);
      r.inverted.push_back(complement);
    }
    r.ulhex = g.view.ulhex;
    return r;
  };
  const Run plain = run("");
  // The start hex carries its units' drawing as well; the steps are wholly inverted.
  EXPECT_GT(plain.inverted[0], 0);
  EXPECT_EQ(plain.inverted[1], 256);
  EXPECT_EQ(plain.inverted[2], 256);

  struct Case {
    const char* keys;
    uint16_t ulhex;
  };
  const Case cases[] = {
      {"key Right\nkey R\n", 10},                    // the picture moved sideways (R does nothing here)
      {"key Right\nkey R\nkey Left\n", 0},           // and back: the view as if never scrolled
      {"key Down\nkey R\nkey Right\nkey Up\n", 10},  // through the uncovered strip at the top
      {"key Down\n", 800},                          // the path at the view's top edge
  };
  for (const Case& c : cases) {
    const Run r = run(c.keys);
    EXPECT_EQ(r.ulhex, c.ulhex) << c.keys;
    EXPECT_EQ(r.texts, plain.texts) << c.keys;
    EXPECT_EQ(r.inverted, plain.inverted) << c.keys;
    if (c.ulhex == 0) {
      EXPECT_TRUE(r.view == plain.view) << c.keys;
    }
  }
}

TEST(StrategicMove, AnyDestinationTheStartIncluded) {
  Turn t(pick_hex(23) + "key F2\nkey Enter\n" + pick_hex(23) + "key Enter\nkey F1\n" + pick_hex(88) + "key F1\n");
  const int a = t.add_unit(0, 23), b = t.add_unit(1, 23);
  t.clear_turn();
  EXPECT_EQ(t.run([&] { enter_strategic_move(*t.g); }), -1);
  // Both units stay on 23 (recorded and flagged), then the first goes to 88 alone.
  EXPECT_EQ(t.events(), bytes({{9}, coded(a), coded(b), {16}, coded(23), {16}, coded(23),  //
                               {9}, coded(a), {16}, coded(23), {16}, coded(88)}));
  EXPECT_EQ(t.unit(a).loc, 88);
  EXPECT_EQ(t.unit(b).loc, 23);
  EXPECT_EQ(t.unit(b).status, kMoved);
  EXPECT_EQ(t.g->unit_in_hex[23], 1);
  EXPECT_EQ(t.g->unit_in_hex[88], 1);
}

TEST(EraseMove, TakesBackOneMoveAtATime) {
  // Units 0 and 1 went 23 -> 55 together, then unit 0 went on 55 -> 56.
  Turn t(pick_hex(56) + "key Enter\nkey F1\n" +  // unit 0 back to 55: its strategic move still names it
         pick_hex(55) + "key Enter\nkey F1\n" +  // unit 0 (first of 55's list) back to 23
         pick_hex(55) + "key Enter\nkey F1\n" +  // unit 1 back to 23: the record goes
         pick_hex(55) + "key F1\n");             // nobody left there: the notice, then done
  const int a = t.add_unit(0, 23), b = t.add_unit(1, 23);
  t.clear_turn();
  auto& g = *t.g;
  const int16_t both[] = {static_cast<int16_t>(a), static_cast<int16_t>(b), -1};
  const int16_t first[] = {static_cast<int16_t>(a), -1};
  const uint8_t east[] = {12};
  ASSERT_TRUE(formats::write_strategic_move(g.saved.history, both, 23, 55));
  apply_move(g, both, 55);
  ASSERT_TRUE(formats::write_tactical_move(g.saved.history, first, 55, east, 56));
  apply_move(g, first, 56);

  // After the first erase: the strategic record unchanged, the tactical one gone.
  EXPECT_EQ(t.run([&] { erase_move(g); }), 3);  // the script ends at the empty hex's notice
  EXPECT_TRUE(t.events().empty());
  for (int u : {a, b}) {
    EXPECT_EQ(t.unit(u).loc, 23);
    EXPECT_EQ(t.unit(u).status, 0);
  }
  EXPECT_EQ(g.unit_in_hex[23], 2);
  EXPECT_EQ(g.unit_in_hex[55], 0);
  EXPECT_EQ(g.unit_in_hex[56], 0);
  EXPECT_TRUE(t.logged_text("UNIT RETURNED TO ORIGINAL STARTING HEX."));
  EXPECT_TRUE(t.logged_text("THERE ARE NO UNITS IN"));
}

TEST(EraseMove, OneOfTwoUnitsLeavesTheOtherInTheRecord) {
  Turn t(pick_hex(55) + "key Enter\nkey F1\n" + "key F1\n");
  const int a = t.add_unit(0, 23), b = t.add_unit(1, 23);
  t.clear_turn();
  auto& g = *t.g;
  const int16_t both[] = {static_cast<int16_t>(a), static_cast<int16_t>(b), -1};
  ASSERT_TRUE(formats::write_strategic_move(g.saved.history, both, 23, 55));
  apply_move(g, both, 55);
  EXPECT_EQ(t.run([&] { erase_move(g); }), -1);
  EXPECT_EQ(t.events(), bytes({{9}, coded(b), {16}, coded(23), {16}, coded(55)}));
  EXPECT_EQ(t.unit(a).loc, 23);
  EXPECT_EQ(t.unit(a).status, 0);
  EXPECT_EQ(t.unit(b).loc, 55);
  EXPECT_EQ(t.unit(b).status, kMoved);
}

TEST(MoveEntry, RefusesWhatCannotBeRecordedOrStoodOn) {
  // A full history: the move is refused whole.
  {
    Turn t(pick_hex(23) + "key Enter\nkey F1\nkey 2\nkey Enter\nkey F1\nkey Space\nkey F1\n");
    const int a = t.add_unit(0, 23);
    t.clear_turn();
    auto& h = t.g->saved.history;
    h.insert(h.end() - 1, formats::kHistoryMaxContent - h.size() - 5, uint8_t{30});
    const auto before = h;
    EXPECT_EQ(t.run([&] { enter_tactical_move(*t.g); }), -1);
    EXPECT_EQ(h, before);
    EXPECT_EQ(t.unit(a).loc, 23);
    EXPECT_EQ(t.unit(a).status, 0);
    EXPECT_TRUE(t.logged_text("TURN REPLAY FULL."));
  }
  // A step onto hex 30000 of a large map: the notice, and the step is asked again.
  {
    const int start = 149 * 200;  // row 149, column 0, the view's second row
    Turn t("mouse 8 42\nkey Enter\nkey Enter\nkey F1\nkey 2\nkey Enter\nkey Space\nkey 9\nkey Enter\nkey F1\nkey F1\n",
           200, 160);
    const int a = t.add_unit(0, start);
    t.clear_turn();
    t.g->view.ulhex = 148 * 200;
    EXPECT_EQ(t.run([&] { enter_tactical_move(*t.g); }), -1);
    EXPECT_TRUE(t.logged_text("UNITS CAN NOT STAND ON THIS HEX.  PLEASE HIT ANY KEY..."));
    EXPECT_EQ(t.events(), bytes({{0}, coded(a), {16}, coded(start), {16, 11, 16}, coded(start - 199)}));
    EXPECT_EQ(t.unit(a).loc, start - 199);
  }
}

}  // namespace
}  // namespace zano
