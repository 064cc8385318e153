// Stepping back and forth through the full replay: where each key leads, the screens of the stops
// against the forward replay's, playing on and quitting from a stop, and a game left as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "formats/history.h"
#include "formats/saved_game.h"
#include "formats/turn_walker.h"
#include "game/core/geometry.h"
#include "png_read.h"
#include "game/shell/saved_game_copy.h"
#include "game/replay/replay.h"
#include "game/replay/replay_walk.h"
#include "tools/sample/sample.h"
#include "turn_fixture.h"

namespace zano {
namespace {

using testing::Turn;
namespace fs = std::filesystem;

constexpr int kLeft = 256 + 75, kRight = 256 + 77, kPgUp = 256 + 73, kPgDn = 256 + 81, kHome = 256 + 71,
              kEnd = 256 + 79;

// The sample game's turn on its 108 x 68 map: moves that scroll the view, an identification batch of two
// combats, their resolutions with dice, a comment, a removal and a value change.
std::unique_ptr<Turn> sample_turn(const std::string& script, int delay) {
  const auto map = sample::make_map({108, 68, 1234u, false, "SAMPLE"});
  auto t = std::make_unique<Turn>(script, map.maxx, map.maxy);
  Game& g = *t->g;
  g.saved = sample::make_game(map, "AA.MAP", "SAMPLE", 160, 7u);
  sample::record_sample_turn(g.saved, map.maxx, map.maxy);
  std::fill(g.unit_in_hex.begin(), g.unit_in_hex.end(), 0);
  for (size_t i = 0; i + 1 < g.saved.unit_info.size(); ++i)
    if (g.saved.unit_info[i].unitnum != -1) ++g.unit_in_hex[g.saved.unit_info[i].loc];
  g.opt.history_delay = static_cast<uint8_t>(delay);
  return t;
}

// The replay's zoom, then a click through the first move's start (see below).
const std::string kStart = "key Enter\nclick\n";

std::string clicks(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += "click\n";
  return s;
}

std::vector<uint8_t> screen_of(const Turn& t) {
  const uint8_t* px = t.p->screen().pixels();
  return {px, px + 640 * 480};
}

using testing::save_of;

// The events and combat starts of a turn, counted by a walker of the test's own.
struct Counted {
  size_t events = 0;
  std::vector<ReplayStop> combats;
};
Counted count(const Game& g) {
  std::vector<ha> table;
  formats::TurnWalker w(g.saved.history, hex_count(g), table);
  Counted c;
  while (const auto s = w.next()) {
    if (s->kind == formats::TurnStep::Kind::Event) ++c.events;
    if (s->kind == formats::TurnStep::Kind::CombatStart) c.combats.push_back({c.events, s->combat});
  }
  return c;
}

std::string step_line(size_t k, size_t n) {
  return "EVENT " + std::to_string(k) + " OF " + std::to_string(n) + ":  LEFT/RIGHT STEP  PGUP/PGDN COMBAT  P PLAY  Q QUIT";
}

// Screenshots of one test, in a folder of their own.
struct Shots {
  fs::path dir;
  explicit Shots(const std::string& name) : dir(fs::temp_directory_path() / ("qet_stepping_" + name)) {
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  ~Shots() { fs::remove_all(dir); }
  std::string line(const std::string& name) const { return "shot " + (dir / (name + ".png")).string() + "\n"; }
  std::vector<uint8_t> pixels(const std::string& name) const {
    qet_test::PngData png;
    if (!qet_test::read_png((dir / (name + ".png")).string(), png)) return {};
    return png.px;
  }
};

// Two screens alike, or where they differ: a readable failure instead of 300,000 bytes.
::testing::AssertionResult same_screen(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  if (a.size() != 640 * 480 || b.size() != 640 * 480) return ::testing::AssertionFailure() << "no screen";
  size_t differ = 0, first = 0;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i] && differ++ == 0) first = i;
  if (differ == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << differ << " pixels differ, the first at (" << first % 640 << ", " << first / 640
                                       << ")";
}

TEST(ReplayStepping, EachKeyLeadsToItsStop) {
  // Seven events; combats start after two (two of them), after two again and after five.
  const std::vector<ReplayStop> combats = {{2, 1}, {2, 2}, {2, 3}, {5, 4}};
  const struct {
    ReplayStop at;
    int key;
    ReplayStop to;
  } cases[] = {
      {{3, 0}, kLeft, {2, 0}},   {{3, 0}, 8, {2, 0}},       {{0, 0}, kLeft, {0, 0}},   {{2, 2}, kLeft, {2, 0}},
      {{2, 1}, kRight, {3, 0}},  {{6, 0}, kRight, {7, 0}},  {{7, 0}, kRight, {7, 0}},  {{5, 0}, kHome, {0, 0}},
      {{1, 0}, kEnd, {7, 0}},    {{0, 0}, kPgDn, {2, 1}},   {{2, 0}, kPgDn, {2, 1}},   {{2, 1}, kPgDn, {2, 2}},
      {{5, 4}, kPgDn, {5, 4}},   {{3, 0}, kPgUp, {2, 3}},   {{2, 1}, kPgUp, {2, 1}},   {{7, 0}, kPgUp, {5, 4}},
      {{2, 3}, kPgUp, {2, 2}},   {{4, 0}, 'X', {4, 0}},
  };
  for (const auto& c : cases) {
    const ReplayStop to = ReplayWalk::step_target(c.at, c.key, 7, combats);
    EXPECT_EQ(to, c.to) << "from " << c.at.events << "/" << c.at.combat << " key " << c.key;
  }
  for (int key : {kLeft, kRight, kPgUp, kPgDn, kHome, kEnd, 8}) EXPECT_TRUE(ReplayWalk::is_step_key(key)) << key;
  for (int key : {int{'P'}, int{'Q'}, int{' '}, 13, 256 + 72}) EXPECT_FALSE(ReplayWalk::is_step_key(key)) << key;
}

TEST(ReplayStepping, EndThenPlayEndsOnTheForwardReplaysScreen) {
  auto forward = sample_turn("key Enter\n" + clicks(60), 0);
  ASSERT_EQ(forward->run([&] { replay_history(*forward->g, kFullReplay); }), -1);

  // The message delay waits for a key or a click: the click passes the first move's start, whose keys
  // typed ahead are dropped, and End at its first path step begins stepping; P plays on from the end.
  auto stepped = sample_turn(kStart + "key End\nkey P\n" + clicks(60), 10);
  Game& g = *stepped->g;
  const auto saved = save_of(g);
  const Counted turn = count(g);
  ASSERT_EQ(stepped->run([&] { replay_history(g, kFullReplay); }), -1);
  EXPECT_TRUE(stepped->logged_text(step_line(turn.events, turn.events)));
  EXPECT_TRUE(same_screen(screen_of(*stepped), screen_of(*forward)));
  EXPECT_EQ(g.work.history_array, forward->g->work.history_array);
  EXPECT_EQ(g.unit_in_hex, forward->g->unit_in_hex);
  EXPECT_EQ(g.view.ulhex, forward->g->view.ulhex);  // the view the forward replay's scrolls left
  EXPECT_EQ(save_of(g), saved);
}

TEST(ReplayStepping, HomeThenEndIsEndAndLeftThenRightComesBack) {
  Shots shots("back_and_forth");
  auto t = sample_turn(kStart + "key End\n" + shots.line("end") + "key Home\n" + shots.line("home") + "key End\n" +
                           shots.line("end_again") + "key Left\n" + shots.line("before") + "key Left\nkey Right\n" +
                           shots.line("after") + "key Backspace\n" + shots.line("back") + "key Q\n",
                       10);
  Game& g = *t->g;
  const auto saved = save_of(g);
  const Counted turn = count(g);
  const size_t n = turn.events;
  ASSERT_GE(n, 3u);
  ASSERT_EQ(t->run([&] { replay_history(g, kFullReplay); }), -1);
  for (size_t k : {n, size_t{0}, n - 1, n - 2}) EXPECT_TRUE(t->logged_text(step_line(k, n))) << k;
  EXPECT_TRUE(same_screen(shots.pixels("end_again"), shots.pixels("end")));
  EXPECT_TRUE(same_screen(shots.pixels("after"), shots.pixels("before")));
  // The stops differ from each other: each key showed something of its own.
  EXPECT_FALSE(same_screen(shots.pixels("home"), shots.pixels("end")));
  EXPECT_FALSE(same_screen(shots.pixels("before"), shots.pixels("end")));
  EXPECT_FALSE(same_screen(shots.pixels("back"), shots.pixels("before")));
  // Q quits as between events: the map redrawn with the units' own positions, the game untouched.
  EXPECT_TRUE(t->logged_text("REPLAY COMPLETED."));
  EXPECT_TRUE(t->logged_text("                    REDRAWING GAME MAP WITH CURRENT UNIT POSITIONS."));
  EXPECT_EQ(save_of(g), saved);
  for (size_t i = 0; i + 1 < g.saved.unit_info.size(); ++i) {
    const units& u = g.saved.unit_info[i];
    if (u.unitnum != -1) {
      EXPECT_GE(g.unit_in_hex[u.loc], 1) << "unit " << i;
    }
  }
  EXPECT_EQ(g.work.attacking_array[0], -1);
}

TEST(ReplayStepping, PgDnStopsAtACombatsStart) {
  auto t = sample_turn(kStart + "key Home\nkey PgDn\nkey Q\n", 10);
  Game& g = *t->g;
  const Counted turn = count(g);
  ASSERT_FALSE(turn.combats.empty());
  const ReplayStop first = turn.combats.front();
  // Where the replay stands when Q is typed: the table after the events before the combat.
  std::vector<ha> expected;
  formats::TurnWalker w(g.saved.history, hex_count(g), expected);
  w.run(first.events);

  ASSERT_EQ(t->run([&] { replay_history(g, kFullReplay); }), -1);
  const auto& log = t->log();
  const auto line = std::find(log.begin(), log.end(),
                              "text 40 4 " + std::to_string(g.blue) + " \"" + step_line(first.events, turn.events) + "\"");
  ASSERT_NE(line, log.end());
  // The combat's summary in the box, drawn with the stop, before its top line.
  const auto summary = std::find_if(std::make_reverse_iterator(line), log.rend(), [](const std::string& l) {
    return l.find("ATTACKING UNITS:      FROM     HEXES.") != std::string::npos;
  });
  ASSERT_NE(summary, log.rend());
  EXPECT_TRUE(std::none_of(summary.base(), line, [](const std::string& l) { return l.find("EVENT ") != std::string::npos; }));
  EXPECT_EQ(g.work.history_array, expected);
}

TEST(ReplayStepping, AKeyDuringAnEventsScreenStepsAndPPlaysOn) {
  // A removal, then a strategic move; Left during the removal's screen goes back to the snapshot,
  // Right shows the removal again, P plays the rest with its delays.
  Turn t("key Enter\nkey Left\nkey Right\nkey P\n");
  Game& g = *t.g;
  g.opt.history_delay = 5;
  t.add_unit(0, 23);
  t.add_unit(1, 55);
  t.clear_turn();
  formats::write_unit_removed(g.saved.history, 0);
  const int16_t second[] = {1, -1};
  formats::write_strategic_move(g.saved.history, second, 55, 56);
  const auto saved = save_of(g);

  ASSERT_EQ(t.run([&] { replay_history(g, kFullReplay); }), -1);
  EXPECT_TRUE(t.logged_text(step_line(0, 2)));
  EXPECT_TRUE(t.logged_text(step_line(1, 2)));
  EXPECT_EQ(std::count(t.log().begin(), t.log().end(), "text 254 450 " + std::to_string(g.white) + " \"REMOVING\""), 2);
  EXPECT_TRUE(t.logged_text("STRATEGIC"));
  EXPECT_TRUE(t.logged_text("DESTINATION HEX HIGHLIGHTED.  THE MOVING UNITS APPEAR NORMAL COLORED."));
  EXPECT_FALSE(t.logged_text("REPLAY COMPLETED."));
  EXPECT_EQ(g.work.history_array[0].loc, -1);
  EXPECT_EQ(g.work.history_array[1].loc, 56);
  EXPECT_EQ(g.unit_in_hex[23], 1);  // the units' own counts again
  EXPECT_EQ(save_of(g), saved);
}

TEST(ReplayStepping, AKeyAtACombatSummaryStepsFromThatCombat) {
  // One combat with a die roll in it; PgUp at its summary finds no earlier combat and stays there, in
  // stepping; Right shows the roll.
  Turn t("key Enter\nkey PgUp\nkey Right\nkey Q\n");
  Game& g = *t.g;
  t.add_unit(0, 23);
  t.add_unit(1, 24);
  t.clear_turn();
  const int16_t att[] = {0, -1}, def[] = {1, -1};
  const int dice[] = {4, 6};
  formats::record_combat(g.saved.history, att, def);
  formats::write_die_roll(g.saved.history, dice);
  formats::write_combat_end(g.saved.history);

  ASSERT_EQ(t.run([&] { replay_history(g, kFullReplay); }), -1);
  const auto& log = t.log();
  const auto first = std::find(log.begin(), log.end(), "text 40 4 " + std::to_string(g.blue) + " \"" + step_line(0, 1) + "\"");
  ASSERT_NE(first, log.end());
  const auto is_summary = [](const std::string& l) { return l.find("ATTACKING UNITS:") != std::string::npos; };
  // The summary twice: the forward replay's, then the stop's.
  EXPECT_EQ(std::count_if(log.begin(), first, is_summary), 2);
  const auto roll = std::find(first, log.end(), "text 40 4 " + std::to_string(g.blue) + " \"" + step_line(1, 1) + "\"");
  ASSERT_NE(roll, log.end());
  EXPECT_TRUE(std::any_of(first, roll, [](const std::string& l) { return l.find("DIE ROLL RESULTS:") != std::string::npos; }));
  EXPECT_TRUE(t.logged_text("REPLAY COMPLETED."));
  EXPECT_EQ(g.work.attacking_array[0], -1);  // the quit inside the block leaves no list loaded
}

TEST(ReplayStepping, TheRecapTakesNoSteppingKeys) {
  Turn t("key Enter\nkey Left\nkey Home\n");
  Game& g = *t.g;
  g.opt.history_delay = 5;
  t.add_unit(0, 23);
  t.clear_turn();
  const int16_t first[] = {0, -1};
  formats::write_strategic_move(g.saved.history, first, 23, 24);
  formats::write_strategic_move(g.saved.history, first, 24, 25);
  ASSERT_EQ(t.run([&] { replay_history(g, kRecap); }), -1);
  for (const auto& l : t.log()) EXPECT_EQ(l.find("EVENT "), std::string::npos) << l;
  EXPECT_EQ(g.work.history_array[0].loc, 25);
}

}  // namespace
}  // namespace zano
