// The model's operations called directly on small tables: units, hex counts and history kept together.
#include <gtest/gtest.h>

#include "formats/history.h"
#include "game/model/operations.h"

namespace zano {
namespace {

using formats::decode_events;
using formats::HistoryEvent;

// A 10 x 10 map, classes C0..C2, one pool, and units placed by the test through the model.
struct Tables {
  GameData d;
  Tables() {
    d.map.maxx = 10;
    d.map.maxy = 10;
    d.saved = formats::new_game();
    d.saved.classes.clear();
    for (int i = 0; i < 3; ++i) {
      unit_class c;
      c.sym = static_cast<uint8_t>(i);
      c.name = {static_cast<uint8_t>('C'), static_cast<uint8_t>('0' + i)};
      c.player = 0;
      d.saved.classes.push_back(c);
    }
    d.saved.classes.push_back(unit_class{});
    d.saved.pools = {pool{}};
    d.saved.units_in_pool = {kEndPoolMatrix};
    rebuild_unit_in_hex(d);
  }
  // A unit of class c placed on hex h; its index.
  int place(int c, int h) {
    const NewUnit n = start_unit(d, c, Hex::at(h));
    EXPECT_TRUE(n.ok());
    EXPECT_TRUE(finish_unit(d, n.unit).ok());
    return n.unit;
  }
  int unit_in_hex_at(int h) const { return d.unit_in_hex[static_cast<size_t>(h)]; }
  const units& unit(int u) const { return d.saved.unit_info[static_cast<size_t>(u)]; }
  std::vector<HistoryEvent> events() const { return decode_events(d.saved.history); }
  // Fills the history up to `left` bytes short of its limit.
  void fill_history(size_t left) {
    std::vector<uint8_t> b(formats::kHistoryMaxContent - left, formats::kPayloadMin);
    b.push_back(formats::kHistEnd);
    d.saved.history = std::move(b);
  }
  // The hex counts agree with the unit table.
  void expect_counts_in_step() const {
    GameData fresh = d;
    rebuild_unit_in_hex(fresh);
    EXPECT_EQ(d.unit_in_hex, fresh.unit_in_hex);
  }
};

// ---- placement and removal ----

TEST(Placement, AUnitIsMadeOffTheMapThenPutOnItsHexWithItsEvent) {
  Tables t;
  const NewUnit n = start_unit(t.d, 2, Hex::at(34));
  ASSERT_TRUE(n.ok());
  EXPECT_EQ(n.unit, 0);
  EXPECT_TRUE(n.grew);
  EXPECT_EQ(t.d.unit_being_created, 0);
  EXPECT_EQ(t.unit(0).loc, kLocOffMap);  // a save made meanwhile must not find it on the map
  EXPECT_EQ(t.unit(0).startloc, 34);
  EXPECT_EQ(t.unit_in_hex_at(34), 0);
  EXPECT_TRUE(t.events().empty());

  const Change c = finish_unit(t.d, n.unit);
  ASSERT_TRUE(c.ok());
  EXPECT_EQ(c.hexes, std::vector<Hex>{Hex::at(34)});
  EXPECT_EQ(t.d.unit_being_created, -1);
  EXPECT_EQ(t.unit(0).loc, 34);
  EXPECT_EQ(t.unit(0).class_, 2);
  EXPECT_EQ(t.unit(0).status, 0);
  EXPECT_EQ(t.unit_in_hex_at(34), 1);
  const auto ev = t.events();
  ASSERT_EQ(ev.size(), 1u);
  EXPECT_EQ(ev[0].code, formats::kEvAdded);
  EXPECT_EQ(ev[0].unit, 0);
  EXPECT_EQ(ev[0].hex, 34);
  EXPECT_EQ(ev[0].class_, 2);
}

TEST(Placement, TheNewEndRecordTakesTheNewUnitsNumber) {
  Tables t;
  t.place(0, 1);
  t.place(0, 1);
  ASSERT_EQ(t.d.saved.unit_info.size(), 3u);
  EXPECT_EQ(t.unit(1).unitnum, 2);
  EXPECT_EQ(t.unit(2).loc, kEndLoc);
  EXPECT_EQ(t.unit(2).unitnum, 2);

  // Past 9999 numbers are capped alike (a number the saved game could not tell from a free slot).
  t.d.saved.unit_info.assign(kMaxUnitnum + 1, units{});
  for (auto& u : t.d.saved.unit_info) u.loc = kLocOffMap;
  t.d.saved.unit_info.back().loc = kEndLoc;
  const auto r = new_unit_record(t.d);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->index, kMaxUnitnum);
  EXPECT_EQ(t.unit(kMaxUnitnum).unitnum, 0);
  EXPECT_EQ(t.unit(kMaxUnitnum + 1).unitnum, 0);
}

TEST(Placement, RefusalsChangeNothing) {
  Tables t;
  t.d.map.maxx = 250;
  t.d.map.maxy = 250;
  rebuild_unit_in_hex(t.d);
  const Hex cannot_hold[] = {Hex{}, Hex::at(30000), Hex::at(30001), Hex::at(62500)};
  const formats::SavedGame before = t.d.saved;
  for (Hex h : cannot_hold) EXPECT_EQ(start_unit(t.d, 0, h).refused, Refusal::NoHex) << h.index();
  EXPECT_TRUE(t.d.saved == before);
  t.fill_history(formats::added_length() - 1);
  const formats::SavedGame full = t.d.saved;
  EXPECT_EQ(start_unit(t.d, 0, Hex::at(5)).refused, Refusal::HistoryFull);
  EXPECT_TRUE(t.d.saved == full);
  EXPECT_EQ(t.d.unit_being_created, -1);
}

TEST(Removal, TheUnitLeavesItsHexAndTheHistoryTellsIt) {
  Tables t;
  const int a = t.place(1, 7), b = t.place(1, 7);
  const Change c = remove_unit(t.d, a);
  ASSERT_TRUE(c.ok());
  EXPECT_EQ(c.hexes, std::vector<Hex>{Hex::at(7)});
  EXPECT_EQ(t.unit(a).unitnum, -1);
  EXPECT_EQ(t.unit(a).loc, kLocOffMap);
  EXPECT_EQ(t.unit_in_hex_at(7), 1);
  EXPECT_EQ(t.events().back().code, formats::kEvRemoved);
  EXPECT_EQ(t.events().back().unit, a);
  // A freed slot is no unit any more.
  EXPECT_EQ(remove_unit(t.d, a).refused, Refusal::NotAUnit);
  EXPECT_FALSE(standing_hex(t.d, a));
  EXPECT_EQ(standing_hex(t.d, b), Hex::at(7));
  t.expect_counts_in_step();
}

TEST(Removal, IntoAPoolOrNotAtAll) {
  Tables t;
  add_pool_record(t.d);
  const int a = t.place(2, 3), b = t.place(2, 3), c = t.place(1, 3);
  ASSERT_TRUE(remove_unit(t.d, a, 0).ok());
  EXPECT_EQ(pool_qty(t.d, 0, 2), 1);
  EXPECT_EQ(t.d.saved.pools[0].qty_in_pool, 1);

  ASSERT_EQ(add_to_pool(t.d, 0, 2, 300), kMaxPoolQty - 1);
  const formats::SavedGame before = t.d.saved;
  EXPECT_EQ(remove_unit(t.d, b, 0).refused, Refusal::PoolClassFull);
  EXPECT_TRUE(t.d.saved == before);

  t.d.saved.pools[0].qty_in_pool = kMaxPoolTotal;
  EXPECT_EQ(remove_unit(t.d, c, 0).refused, Refusal::PoolFull);
  EXPECT_EQ(t.unit(c).loc, 3);

  // No room in the history: the pool keeps what it had.
  t.d.saved.pools[0].qty_in_pool = 10;
  t.fill_history(formats::removed_length() - 1);
  EXPECT_EQ(remove_unit(t.d, c, 0).refused, Refusal::HistoryFull);
  EXPECT_EQ(t.d.saved.pools[0].qty_in_pool, 10);
  EXPECT_EQ(pool_qty(t.d, 0, 1), 0);
  t.expect_counts_in_step();
}

TEST(HexCounts, TheStoredMarksCountNowhereOnALargeMap) {
  Tables t;
  t.d.map.maxx = 250;
  t.d.map.maxy = 250;
  rebuild_unit_in_hex(t.d);
  const int a = t.place(0, 29999);
  const NewUnit being_made = start_unit(t.d, 0, Hex::at(7));  // off the map meanwhile
  t.d.unit_in_hex[kLocOffMap] = 3;                           // some units on hex 30001 itself
  count_out_of_hex(t.d, kLocOffMap);
  count_into_hex(t.d, kLocBeingMade);
  EXPECT_EQ(t.d.unit_in_hex[kLocOffMap], 3);
  EXPECT_EQ(t.d.unit_in_hex[kLocBeingMade], 0);
  rebuild_unit_in_hex(t.d);
  EXPECT_EQ(t.unit_in_hex_at(29999), 1);
  EXPECT_EQ(t.unit_in_hex_at(kLocOffMap), 0);
  EXPECT_FALSE(standing_hex(t.d, being_made.unit));
  EXPECT_EQ(standing_hex(t.d, a), Hex::at(29999));
}

// ---- class and value changes ----

TEST(UnitChanges, ClassAndValuesWithTheirEvents) {
  Tables t;
  const int u = t.place(0, 12);
  ASSERT_TRUE(reclass_unit(t.d, u, 2).ok());
  EXPECT_EQ(t.unit(u).class_, 2);
  EXPECT_EQ(t.events().back().code, formats::kEvClassChange);
  EXPECT_EQ(t.events().back().class_, 2);

  t.d.saved.unit_info[static_cast<size_t>(u)].values[3] = 7;
  ASSERT_TRUE(set_unit_value(t.d, u, 3, 40).ok());
  EXPECT_EQ(t.unit(u).values[3], 40);
  const HistoryEvent ev = t.events().back();
  EXPECT_EQ(ev.code, formats::kEvValueChange);
  EXPECT_EQ(ev.value_index, 3);
  EXPECT_EQ(ev.old_value, 7);
  EXPECT_EQ(ev.new_value, 40);

  // A unit being made is not yet on the map: its values change without events.
  const NewUnit n = start_unit(t.d, 0, Hex::at(13));
  const size_t events = t.events().size();
  EXPECT_FALSE(value_change_recorded(t.d, n.unit));
  ASSERT_TRUE(set_unit_value(t.d, n.unit, 0, 5).ok());
  EXPECT_EQ(t.events().size(), events);
  finish_unit(t.d, n.unit);

  t.fill_history(formats::value_change_length() - 1);
  EXPECT_EQ(set_unit_value(t.d, u, 3, 41).refused, Refusal::HistoryFull);
  EXPECT_EQ(t.unit(u).values[3], 40);
  t.fill_history(formats::class_change_length() - 1);
  EXPECT_EQ(reclass_unit(t.d, u, 1).refused, Refusal::HistoryFull);
  EXPECT_EQ(t.unit(u).class_, 2);
}

// ---- moves ----

TEST(Moves, TacticalAndStrategicMovesCarryTheirUnitsAndCounts) {
  Tables t;
  const int a = t.place(0, 11), b = t.place(0, 11), c = t.place(1, 11);
  const std::array<int16_t, 3> both{static_cast<int16_t>(a), static_cast<int16_t>(b), -1};
  const std::array<uint8_t, 2> steps{formats::kDirSouth, formats::kDirSouth};
  const Change m = move_units(t.d, MoveKind::Tactical, both, Hex::at(11), steps, Hex::at(31));
  ASSERT_TRUE(m.ok());
  EXPECT_EQ(m.hexes, (std::vector<Hex>{Hex::at(11), Hex::at(31)}));
  EXPECT_EQ(t.unit(a).loc, 31);
  EXPECT_EQ(t.unit(b).loc, 31);
  EXPECT_EQ(t.unit(c).loc, 11);
  EXPECT_EQ(t.unit(a).status, kMoved);
  EXPECT_EQ(t.unit(c).status, 0);
  EXPECT_EQ(t.unit_in_hex_at(11), 1);
  EXPECT_EQ(t.unit_in_hex_at(31), 2);
  HistoryEvent ev = t.events().back();
  EXPECT_EQ(ev.code, formats::kEvTacticalMove);
  EXPECT_EQ(ev.units, (std::vector<int>{a, b}));
  EXPECT_EQ(ev.directions, (std::vector<uint8_t>{steps.begin(), steps.end()}));

  const std::array<int16_t, 2> one{static_cast<int16_t>(c), -1};
  ASSERT_TRUE(move_units(t.d, MoveKind::Strategic, one, Hex::at(11), {}, Hex::at(99)).ok());
  EXPECT_EQ(t.unit(c).loc, 99);
  ev = t.events().back();
  EXPECT_EQ(ev.code, formats::kEvStrategicMove);
  EXPECT_EQ(ev.dest_hex, 99);
  t.expect_counts_in_step();

  // Refused whole when the history cannot hold it.
  t.fill_history(formats::strategic_move_length(1) - 1);
  const GameData before = t.d;
  EXPECT_EQ(move_units(t.d, MoveKind::Strategic, one, Hex::at(99), {}, Hex::at(0)).refused, Refusal::HistoryFull);
  EXPECT_TRUE(t.d.saved == before.saved);
  EXPECT_EQ(t.d.unit_in_hex, before.unit_in_hex);
}

TEST(Moves, ErasingTakesBackTheLatestMoveOfEachUnit) {
  Tables t;
  const int a = t.place(0, 20), b = t.place(0, 20);
  const std::array<int16_t, 3> both{static_cast<int16_t>(a), static_cast<int16_t>(b), -1};
  const std::array<int16_t, 2> first{static_cast<int16_t>(a), -1};
  ASSERT_TRUE(move_units(t.d, MoveKind::Strategic, both, Hex::at(20), {}, Hex::at(40)).ok());
  ASSERT_TRUE(move_units(t.d, MoveKind::Strategic, first, Hex::at(40), {}, Hex::at(60)).ok());

  // a goes back to 40, still moved (named by the older move); b to 20, no longer moved.
  Change e = erase_last_move(t.d, a, Hex::at(60));
  ASSERT_TRUE(e.ok());
  EXPECT_EQ(e.hexes, (std::vector<Hex>{Hex::at(60), Hex::at(40)}));
  EXPECT_EQ(t.unit(a).loc, 40);
  EXPECT_EQ(t.unit(a).status, kMoved);
  ASSERT_TRUE(erase_last_move(t.d, a, Hex::at(40)).ok());
  EXPECT_EQ(t.unit(a).loc, 20);
  EXPECT_EQ(t.unit(a).status, 0);
  ASSERT_TRUE(erase_last_move(t.d, b, Hex::at(40)).ok());
  EXPECT_EQ(t.unit(b).loc, 20);
  EXPECT_EQ(erase_last_move(t.d, b, Hex::at(20)).refused, Refusal::NoMove);
  drop_emptied_moves(t.d);
  for (const auto& ev : t.events()) EXPECT_NE(ev.code, formats::kEvStrategicMove);
  EXPECT_EQ(t.unit_in_hex_at(20), 2);
  t.expect_counts_in_step();
}

TEST(Moves, AMoveWhoseStartIsNoHexPutsNobodyBack) {
  Tables t;
  const int a = t.place(0, 5);
  const std::array<int16_t, 2> one{static_cast<int16_t>(a), -1};
  ASSERT_TRUE(move_units(t.d, MoveKind::Strategic, one, Hex::at(5), {}, Hex::at(6)).ok());
  // A damaged history: the move's start names a hex past the map.
  const HistoryEvent ev = t.events().back();
  formats::put_coded(t.d.saved.history, ev.index + 3, 500);
  const GameData before = t.d;
  EXPECT_EQ(erase_last_move(t.d, a, Hex::at(6)).refused, Refusal::BadStart);
  EXPECT_TRUE(t.d.saved == before.saved);
  EXPECT_EQ(t.d.unit_in_hex, before.unit_in_hex);
}

// ---- combat records, rolls and comments ----

TEST(CombatRecords, UnitsOnTheMapAreFlaggedAndTheEventsFollowEachOther) {
  Tables t;
  const int a = t.place(0, 1), d = t.place(1, 2);
  const NewUnit off = start_unit(t.d, 0, Hex::at(3));  // not on the map yet
  const std::array<int16_t, 3> att{static_cast<int16_t>(a), static_cast<int16_t>(off.unit), -1};
  const std::array<int16_t, 2> def{static_cast<int16_t>(d), -1};
  const Change c = record_combat_event(t.d, att, def);
  ASSERT_TRUE(c.ok());
  EXPECT_EQ(c.hexes, (std::vector<Hex>{Hex::at(1), Hex::at(2)}));
  EXPECT_EQ(t.unit(a).status, kAttacked);
  EXPECT_EQ(t.unit(d).status, kDefended);
  EXPECT_EQ(t.unit(off.unit).status, 0);
  const std::array<int, 2> dice{3, 6};
  ASSERT_TRUE(record_die_roll(t.d, dice).ok());
  ASSERT_TRUE(record_comment(t.d, "HELD").ok());
  EXPECT_EQ(record_comment(t.d, "").refused, Refusal::NotRecorded);
  ASSERT_TRUE(record_combat_end(t.d).ok());
  ASSERT_TRUE(record_combat_copy_event(t.d, att, def).ok());
  const auto ev = t.events();
  ASSERT_GE(ev.size(), 6u);
  const size_t k = ev.size() - 5;
  EXPECT_EQ(ev[k].code, formats::kEvCombat);
  EXPECT_EQ(ev[k].units, (std::vector<int>{a, off.unit}));
  EXPECT_EQ(ev[k].defenders, (std::vector<int>{d}));
  EXPECT_EQ(ev[k + 1].dice, (std::vector<int>{3, 6}));
  EXPECT_EQ(ev[k + 2].comment, "HELD");
  EXPECT_EQ(ev[k + 3].code, formats::kCombatEnd);
  EXPECT_EQ(ev[k + 4].code, formats::kEvCombat);
}

TEST(CombatRecords, RoomIsKeptForTheCombatsEndMark) {
  Tables t;
  const int a = t.place(0, 1);
  const std::array<int16_t, 2> att{static_cast<int16_t>(a), -1};
  const std::array<int16_t, 1> none{-1};
  t.fill_history(formats::combat_record_length(1, 0));  // the record fits, its end mark would not
  EXPECT_EQ(record_combat_event(t.d, att, none).refused, Refusal::HistoryFull);
  EXPECT_EQ(t.unit(a).status, 0);
  EXPECT_FALSE(room_for_die_roll(t.d, formats::combat_record_length(1, 0)));
  EXPECT_TRUE(room_for_die_roll(t.d, formats::combat_record_length(1, 0) - 2));
  t.fill_history(formats::comment_length(4));
  EXPECT_EQ(record_comment(t.d, "HELD").refused, Refusal::HistoryFull);
  t.fill_history(0);
  EXPECT_EQ(record_combat_end(t.d).refused, Refusal::HistoryFull);
}

// ---- the turn, saving and the class import ----

TEST(Turn, ClearingSnapshotsThePositionsAndResettingStatusKeepsTheOtherFlags) {
  Tables t;
  const int a = t.place(2, 9);
  const std::array<int16_t, 2> one{static_cast<int16_t>(a), -1};
  ASSERT_TRUE(move_units(t.d, MoveKind::Strategic, one, Hex::at(9), {}, Hex::at(19)).ok());
  ASSERT_TRUE(clear_turn_replay(t.d));
  EXPECT_TRUE(t.events().empty());
  const auto snap = formats::build_history_array(t.d.saved.history);
  ASSERT_EQ(snap.size(), 2u);
  EXPECT_EQ(snap[0].loc, 19);
  EXPECT_EQ(snap[0].class_, 2);

  t.d.saved.unit_info[0].status = kAttacked | kDefended | kMoved;
  reset_unit_status(t.d, 1);
  EXPECT_EQ(t.unit(a).status, kAttacked | kDefended);
  reset_unit_status(t.d, 2);
  EXPECT_EQ(t.unit(a).status, 0);
}

TEST(Turn, ASaveWritesAUnitBeingMadeAsAFreeSlotAndTheHistoryToItsEnd) {
  Tables t;
  t.place(0, 4);
  const NewUnit n = start_unit(t.d, 1, Hex::at(5));
  t.d.saved.history.push_back(formats::kPayloadMin);  // spare bytes after the end mark
  const formats::SavedGame sg = tables_to_save(t.d);
  EXPECT_EQ(sg.unit_info[static_cast<size_t>(n.unit)].unitnum, -1);
  EXPECT_EQ(sg.unit_info[static_cast<size_t>(n.unit)].loc, kLocOffMap);
  EXPECT_EQ(sg.unit_info[0].loc, 4);
  EXPECT_EQ(sg.history.size(), formats::history_end(t.d.saved.history) + 1);
  EXPECT_EQ(sg.history.back(), formats::kSectionEnd);
  EXPECT_EQ(t.unit(n.unit).startloc, 5);  // the game itself is untouched
}

TEST(ClassImport, AppendingAndReplacingReshapeThePools) {
  Tables t;
  add_pool_record(t.d);
  ASSERT_EQ(add_to_pool(t.d, 0, 1, 4), 4);
  std::vector<unit_class> made(2);
  made[0].sym = 7;
  made[1].sym = 8;
  ASSERT_TRUE(import_class_records(t.d, made, true).ok());
  EXPECT_EQ(class_count(t.d), 5);
  EXPECT_EQ(t.d.saved.classes[3].sym, 7);
  EXPECT_EQ(t.d.saved.classes.back().sym, kEndClassSym);
  EXPECT_EQ(pool_qty(t.d, 0, 1), 4);
  EXPECT_EQ(pool_qty(t.d, 0, 4), 0);

  // Replacing by two classes: no unit or pool uses the classes that go; the pool keeps class 1.
  ASSERT_TRUE(import_class_records(t.d, made, false).ok());
  EXPECT_EQ(class_count(t.d), 2);
  EXPECT_EQ(pool_qty(t.d, 0, 1), 4);

  // A unit of class 1 forbids a replacement by one class.
  t.place(1, 0);
  const formats::SavedGame before = t.d.saved;
  EXPECT_EQ(import_class_records(t.d, {made[0]}, false).refused, Refusal::ClassesInUse);
  EXPECT_EQ(import_class_records(t.d, std::vector<unit_class>(kMaxClasses - 1), true).refused,
            Refusal::TooManyClasses);
  EXPECT_TRUE(t.d.saved == before);
}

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
