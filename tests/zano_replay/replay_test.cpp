// The turn replay driven by scripts: positions played from the snapshot, the event screens, P and Q,
// damaged histories, and the start-up offers.
#include <gtest/gtest.h>

#include <string>

#include "formats/history.h"
#include "game/core/commands.h"
#include "game/movement/movement.h"
#include "game/replay/replay.h"
#include "game/units/units.h"
#include "tools/sample/sample.h"
#include "turn_fixture.h"

namespace zano {
namespace {

using formats::encode_coded;
using testing::pick_hex;
using testing::Turn;

void append(formats::History& h, std::initializer_list<int> bytes) {
  h.pop_back();
  for (int b : bytes) h.push_back(static_cast<uint8_t>(b));
  h.push_back(formats::kHistEnd);
}

void append_coded(formats::History& h, int n) {
  const auto c = encode_coded(n);
  append(h, {c[0], c[1]});
}

int16_t table_loc(const Turn& t, int u) { return t.g->work.history_array.at(u).loc; }

TEST(Replay, ASnapshotAloneShowsItsPositionsAndEnds) {
  Turn t("key Enter\n");  // the zoom level
  t.add_unit(0, 23);
  t.add_unit(1, 55);
  t.clear_turn();
  EXPECT_EQ(t.run([&] { replay_history(*t.g, kFullReplay); }), -1);
  ASSERT_EQ(t.g->work.history_array.size(), 3u);
  EXPECT_EQ(table_loc(t, 0), 23);
  EXPECT_EQ(table_loc(t, 1), 55);
  EXPECT_TRUE(t.logged_text("SELECT THE ZOOM LEVEL FOR REPLAY OF STORED MOVES"));
  EXPECT_TRUE(t.logged_text("HIT 'P' TO PAUSE, 'Q' TO QUIT, OR ANY OTHER KEY TO SKIP DELAY.."));
  EXPECT_FALSE(t.logged_text("REPLAY COMPLETED."));
  EXPECT_EQ(t.g->unit_in_hex[23], 1);
  EXPECT_EQ(t.g->unit_in_hex[55], 1);
}

TEST(Replay, QDuringARemovalEndsBeforeTheNextEvent) {
  Turn t("key Enter\nkey Q\n");
  t.g->opt.history_delay = 5;
  t.add_unit(0, 23);
  t.add_unit(1, 55);
  t.clear_turn();
  auto& h = t.g->saved.history;
  formats::write_unit_removed(h, 0);
  const int16_t second[] = {1, -1};
  formats::write_strategic_move(h, second, 55, 56);
  const auto units_before = t.g->saved.unit_info;
  const auto history_before = h;

  EXPECT_EQ(t.run([&] { replay_history(*t.g, kFullReplay); }), -1);
  EXPECT_TRUE(t.logged_text("REMOVING"));
  EXPECT_TRUE(t.logged_text("FROM MAP"));
  EXPECT_TRUE(t.logged("text 326 430 5 \"BLUE\""));
  EXPECT_TRUE(t.logged_text("REPLAY COMPLETED."));
  EXPECT_TRUE(t.logged_text("                    REDRAWING GAME MAP WITH CURRENT UNIT POSITIONS."));
  EXPECT_FALSE(t.logged_text("STRATEGIC"));
  EXPECT_EQ(table_loc(t, 0), -1);
  EXPECT_EQ(table_loc(t, 1), 55);
  // Nothing of the game changed; the counts are the units' own again.
  EXPECT_EQ(h, history_before);
  EXPECT_EQ(t.g->saved.unit_info.size(), units_before.size());
  EXPECT_EQ(t.g->saved.unit_info[0].loc, 23);
  EXPECT_EQ(t.g->unit_in_hex[23], 1);
  EXPECT_EQ(t.g->unit_in_hex[56], 0);
}

TEST(Replay, ARecapOfMovesShowsOnlyTheFinalPositions) {
  Turn t("key Enter\n");
  t.add_unit(0, 23);
  t.add_unit(1, 55);
  t.clear_turn();
  auto& h = t.g->saved.history;
  const int16_t first[] = {0, -1}, both[] = {0, 1, -1};
  const uint8_t south[] = {13, 13};
  formats::write_tactical_move(h, first, 23, south, 43);
  formats::write_strategic_move(h, both, 43, 77);
  EXPECT_EQ(t.run([&] { replay_history(*t.g, kRecap); }), -1);
  EXPECT_EQ(table_loc(t, 0), 77);
  EXPECT_EQ(table_loc(t, 1), 77);
  for (const char* s : {"TACTICAL", "STRATEGIC", "MOVEMENT COMPLETED:", "PLAYER"}) EXPECT_FALSE(t.logged_text(s)) << s;
}

TEST(Replay, AFullMoveScreen) {
  Turn t("key Enter\n");
  t.g->ui.sound_on = 1;
  t.add_unit(1, 23);
  t.clear_turn();
  const int16_t first[] = {0, -1};
  const uint8_t path[] = {13, 12};
  formats::write_tactical_move(t.g->saved.history, first, 23, path, 44);
  EXPECT_EQ(t.run([&] { replay_history(*t.g, kFullReplay); }), -1);
  for (const char* s : {"TACTICAL", "MOVE TO HEX:", "UNITS IN HEX:", "STARTING HEX HIGHLIGHTED.  THE MOVING UNITS APPEAR NORMAL COLORED.",
                        "HIGHLIGHTING MOVEMENT PATH:  'P' TO PAUSE;  ANY OTHER KEY- NO DELAY.", "MOVEMENT COMPLETED:"})
    EXPECT_TRUE(t.logged_text(s)) << s;
  EXPECT_TRUE(t.logged("text 326 425 5 \"RED\""));
  EXPECT_TRUE(t.logged("text 306 440 5 \" 1\""));
  EXPECT_TRUE(t.logged("text 450 440 5 \"23\""));
  EXPECT_TRUE(t.logged("text 474 460 5 \"44\""));
  EXPECT_TRUE(t.logged("tone 900 125"));
  EXPECT_EQ(table_loc(t, 0), 44);
  // The box is cleared after the last move and the unit's new hex holds it.
  EXPECT_EQ(t.pixel(300, 450), 0);
}

TEST(Replay, DamagedHistoriesPlayWithinTheirTables) {
  // Snapshot: unit 0 at 23, a free slot (30001), unit 2 at 3. Events: a move without units, a removal of
  // an unknown unit, a path north off the map from hex 3, a unit added far beyond the table, a comment
  // of 60 characters, twelve die results.
  Turn t("key Enter\nclick\n");  // a click ends the comment's wait: a key would be taken between events
  t.add_unit(0, 23);
  t.add_unit(0, 30);
  t.add_unit(1, 3);
  t.g->saved.unit_info[1].unitnum = -1;
  t.g->saved.unit_info[1].loc = kOffMap;
  t.g->unit_in_hex[30] = 0;
  t.clear_turn();
  auto& h = t.g->saved.history;
  append(h, {9, 16});
  append_coded(h, 23);
  append(h, {16});
  append_coded(h, 24);
  append(h, {2});
  append_coded(h, 40);
  append(h, {0});
  append_coded(h, 2);
  append(h, {16});
  append_coded(h, 3);
  append(h, {16, 10, 10, 16});
  append_coded(h, 4);
  append(h, {3});
  append_coded(h, 7);
  append_coded(h, 60);
  append_coded(h, 1);
  formats::History comment = {7};
  for (int i = 0; i < 60; ++i) comment.push_back(static_cast<uint8_t>('A' + i % 26));
  h.pop_back();
  h.insert(h.end(), comment.begin(), comment.end());
  h.push_back(formats::kHistEnd);
  std::vector<int> dice;
  for (int i = 1; i <= 12; ++i) dice.push_back(i);
  formats::write_die_roll(h, dice);

  EXPECT_EQ(t.run([&] { replay_history(*t.g, kFullReplay); }), -1);
  const auto& table = t.g->work.history_array;
  ASSERT_EQ(table.size(), 9u);  // grown with empty records up to unit 7
  EXPECT_EQ(table_loc(t, 0), 23);
  EXPECT_EQ(table_loc(t, 1), static_cast<int16_t>(kOffMap));
  EXPECT_EQ(table_loc(t, 2), 4);
  for (int u : {3, 4, 5, 6}) EXPECT_EQ(table_loc(t, u), -1);
  EXPECT_EQ(table_loc(t, 7), 60);
  EXPECT_EQ(table.back().loc, static_cast<int16_t>(kEndLoc));
  // 50 characters of the comment at most, 25 on each line.
  EXPECT_TRUE(t.logged("text 302 445 5 \"ABCDEFGHIJKLMNOPQRSTUVWXY\""));
  EXPECT_TRUE(t.logged("text 302 460 5 \"ZABCDEFGHIJKLMNOPQRSTUVWX\""));
  EXPECT_TRUE(t.logged_text("REPLAY PAUSED AT COMMENT.  PLEASE HIT ANY KEY TO CONTINUE."));
  // Die results in rows of ten, the second row replacing the first.
  EXPECT_TRUE(t.logged("text 250 450 5 \" 1\""));
  EXPECT_TRUE(t.logged("text 538 450 5 \"10\""));
  EXPECT_TRUE(t.logged("text 378 450 5 \"11\""));
  EXPECT_TRUE(t.logged("text 410 450 5 \"12\""));
  EXPECT_EQ(t.g->unit_in_hex[23], 1);  // rebuilt from the units
  EXPECT_EQ(t.g->unit_in_hex[3], 1);
}

TEST(Replay, ARecordedTurnReplaysToTheUnitsPositions) {
  // A tactical move of both units, a strategic move of one, an erase, a removal: then the replay.
  Turn t(pick_hex(23) + "key F2\nkey 2\nkey Enter\nkey 3\nkey Enter\nkey F1\nkey F1\n" +  // 23 -> 33 -> 44
         pick_hex(44) + "key Enter\nkey F1\n" + pick_hex(88) + "key F1\n" +         // first unit 44 -> 88
         pick_hex(44) + "key Enter\nkey F1\nkey F1\n" +                              // erase: second back to 23
         "key Enter\n");                                                              // the replay's zoom
  const int a = t.add_unit(0, 23), b = t.add_unit(1, 23), c = t.add_unit(1, 70);
  t.clear_turn();
  auto& g = *t.g;
  ASSERT_EQ(t.run([&] { enter_tactical_move(g); }), -1);
  ASSERT_EQ(t.run([&] { enter_strategic_move(g); }), -1);
  ASSERT_EQ(t.run([&] { erase_move(g); }), -1);
  remove_unit_from_map(g, c);
  ASSERT_EQ(t.unit(a).loc, 88);
  ASSERT_EQ(t.unit(b).loc, 23);
  const auto counts = g.unit_in_hex;

  EXPECT_EQ(t.run([&] { replay_history(g, kFullReplay); }), -1);
  EXPECT_EQ(table_loc(t, a), 88);
  EXPECT_EQ(table_loc(t, b), 23);
  EXPECT_EQ(table_loc(t, c), -1);
  EXPECT_EQ(g.unit_in_hex, counts);
}

TEST(Replay, TheSampleTurnWithItsCombatsEndsWhereTheUnitsStand) {
  std::string script = "key Enter\n";
  for (int i = 0; i < 60; ++i) script += "click\n";  // the summaries' and the comment's waits
  const auto map = sample::make_map({108, 68, 1234u, false, "SAMPLE"});
  Turn t(script, map.maxx, map.maxy);
  auto& g = *t.g;
  g.saved = sample::make_game(map, "AA.MAP", "SAMPLE", 160, 7u);
  sample::record_sample_turn(g.saved, map.maxx, map.maxy);
  std::fill(g.unit_in_hex.begin(), g.unit_in_hex.end(), 0);
  for (size_t i = 0; i + 1 < g.saved.unit_info.size(); ++i)
    if (g.saved.unit_info[i].unitnum != -1) ++g.unit_in_hex[g.saved.unit_info[i].loc];
  const auto counts = g.unit_in_hex;

  EXPECT_EQ(t.run([&] { replay_history(g, kFullReplay); }), -1);
  int summaries = 0;
  for (const auto& l : t.log()) summaries += l.find("PROCEEDING WITH NEXT COMBAT") != std::string::npos;
  EXPECT_EQ(summaries, 4);  // the two identified, then their two resolutions
  for (const char* s : {"TACTICAL", "STRATEGIC", "DIE ROLL RESULTS:", "REMOVING", "CHANGED FROM"}) EXPECT_TRUE(t.logged_text(s)) << s;
  EXPECT_TRUE(t.logged("text 302 445 5 \"RED HOLDS THE FORD BUT LO\""));
  for (size_t i = 0; i + 1 < g.saved.unit_info.size(); ++i) {
    const units& u = g.saved.unit_info[i];
    EXPECT_EQ(table_loc(t, static_cast<int>(i)), u.unitnum == -1 ? -1 : u.loc) << "unit " << i;
  }
  EXPECT_EQ(g.unit_in_hex, counts);
}

TEST(StoredMoves, OfferedAtStartThenCleared) {
  // YES to the replay, the delay kept, the zoom kept, NO to showing it again, YES to clearing (by the
  // pointer: a key typed ahead would be taken by the replay between its events).
  Turn t("key Enter\nkey Enter\nkey Enter\nclick\nmouse 300 140\nclick\n");
  t.add_unit(0, 23);
  t.clear_turn();
  const int16_t first[] = {0, -1};
  formats::write_strategic_move(t.g->saved.history, first, 23, 24);
  apply_move(*t.g, first, 24);
  register_replay(*t.g);
  EXPECT_EQ(t.run([&] { offer_turn_replay(*t.g); }), -1);
  for (const char* s : {"SHOW STORED MOVES?", "SET MESSAGE DELAY", "SHOW STORED MOVES AGAIN?", "CLEAR TURN REPLAY?",
                        "STRATEGIC", "DESTINATION HEX HIGHLIGHTED.  THE MOVING UNITS APPEAR NORMAL COLORED."})
    EXPECT_TRUE(t.logged_text(s)) << s;
  EXPECT_TRUE(t.events().empty());
  EXPECT_EQ(formats::snapshot_count(t.g->saved.history), 1u);
  EXPECT_EQ(formats::build_history_array(t.g->saved.history)[0].loc, 24);
}

}  // namespace
}  // namespace zano
