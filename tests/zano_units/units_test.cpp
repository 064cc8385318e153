// The UNITS command driven through headless scripts on a small game: classes, placement, the in-hex
// list, pools, the turn history's limit, and a save that reads back byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "formats/history.h"
#include "formats/saved_game.h"
#include "game/shell/game_files.h"
#include "game/shell/saved_game_copy.h"
#include "game/units/units.h"
#include "game_fixture.h"

namespace zano {
namespace {

using testing::name12;
using testing::Table;

constexpr int kMiddleHex = 12 * 40 + 20;  // where the cursor starts on a 40 x 30 map without a mouse

// A game with n classes ("C0", "C1", ...), three unit symbols and two players.
void add_classes(Game& g, int n) {
  g.saved.classes.clear();
  for (int i = 0; i < n; ++i) {
    unit_class c;
    c.sym = static_cast<uint8_t>(i % 3);
    c.name = name12("C" + std::to_string(i));
    c.player = 0;
    c.value = {static_cast<int16_t>(i), 2, 3, 4, 5, 6};
    g.saved.classes.push_back(c);
  }
  g.saved.classes.push_back(unit_class{});
}

void setup(Game& g, int classes) {
  add_classes(g, classes);
  g.syms.sym_names.clear();
  for (const char* n : {"INF", "ARM", "ART"}) {
    sym_name s;
    s.x = {4, 8, 12};
    s.y = {4, 8, 12};
    std::copy_n(n, 3, s.name.begin());
    g.syms.sym_names.push_back(s);
  }
  sym_name end;
  end.x[0] = kSectionEnd;
  g.syms.sym_names.push_back(end);
  g.saved.players[0].name = name12("RED");
  g.saved.players[1].name = name12("BLUE");
  g.saved.pools = {pool{}};
  g.saved.units_in_pool = {kEndPoolMatrix};
}

// n units of class c on hex h, appended before the end record.
void put_units(Game& g, int n, int c, int h) {
  auto& t = g.saved.unit_info;
  for (int i = 0; i < n; ++i) {
    units u;
    u.unitnum = static_cast<int16_t>(t.size());
    u.class_ = static_cast<int16_t>(c);
    u.loc = static_cast<uint16_t>(h);
    u.startloc = static_cast<uint16_t>(h);
    t.insert(t.end() - 1, u);
  }
  rebuild_unit_in_hex(g);
}

std::vector<uint8_t> saved_bytes(const Game& g) { return formats::write_saved_game(saved_game_from(g), false); }

void expect_round_trip(const Game& g) {
  const auto first = saved_bytes(g);
  const auto back = formats::read_saved_game(first, nullptr);
  ASSERT_TRUE(back);
  const auto second = formats::write_saved_game(*back, false);
  ASSERT_EQ(second.size(), first.size());
  for (size_t i = 0; i < first.size(); ++i) ASSERT_EQ(second[i], first[i]) << "byte " << i;
}

size_t history_length(const Game& g) { return formats::history_end(g.saved.history); }

// ---- numbers ----

TEST(UnitNumbers, DigitsAndOrdinals) {
  EXPECT_EQ(digits_to_number('7', 0, 0), 7);
  EXPECT_EQ(digits_to_number('0', '7', 0), 7);
  EXPECT_EQ(digits_to_number('7', '0', '0'), 700);
  EXPECT_EQ(digits_to_number(0, 0, 0), 0);
  const std::pair<int, std::string> cases[] = {{0, ""},     {1, "st"},   {2, "nd"},   {3, "rd"},  {4, "th"},
                                               {11, "th"},  {12, "th"},  {21, "st"},  {111, "st"}, {112, "nd"},
                                               {113, "rd"}, {1000, "th"}, {9992, "nd"}};
  for (const auto& [n, s] : cases) EXPECT_EQ(ordinal_suffix(n), s) << n;
}

// ---- tables ----

TEST(UnitTables, NewRecordsAndReusedSlots) {
  Table t;
  Game& g = *t.g;
  setup(g, 2);
  const int a = allocate_unit(g);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(g.saved.unit_info[0].unitnum, 1);
  EXPECT_EQ(g.saved.unit_info.size(), 2u);
  EXPECT_EQ(g.saved.unit_info[1].loc, kEndLoc);
  EXPECT_EQ(g.saved.unit_info[1].unitnum, 1);  // the end record carries the new unit's number

  // A removed unit's slot and index come back, with none of its old strengths.
  put_units(g, 2, 1, 5);
  g.saved.unit_info[1].values = {9, 9, 9, 9, 9, 9};
  g.saved.unit_info[1].hidden = 3;
  ASSERT_TRUE(remove_unit_from_map(g, 1));
  EXPECT_EQ(g.unit_in_hex[5], 1);
  EXPECT_EQ(allocate_unit(g), 1);
  EXPECT_EQ(g.saved.unit_info[1].values, (std::array<int16_t, 6>{}));
  EXPECT_EQ(g.saved.unit_info[1].hidden, 0);
}

TEST(UnitTables, UnitNumbersAndIndexLimits) {
  Table t;
  Game& g = *t.g;
  setup(g, 1);
  g.saved.unit_info.assign(10000, units{});  // indices 0..9998 live, 9999 the end record
  for (auto& u : g.saved.unit_info) u.loc = kOffMap;
  g.saved.unit_info.back().loc = kEndLoc;
  EXPECT_EQ(allocate_unit(g), 9999);
  EXPECT_EQ(g.saved.unit_info[9999].unitnum, 0);  // 10000 would read back as a free slot
  EXPECT_EQ(g.saved.unit_info[10000].unitnum, 0);  // capped like the unit's own

  // An index the history cannot code is refused with the memory message.
  g.saved.unit_info.assign(kMaxUnitIndex + 2, units{});
  for (auto& u : g.saved.unit_info) u.loc = kOffMap;
  g.saved.unit_info.back().loc = kEndLoc;
  Table t2(40, 30, "key Enter\n");
  Game& g2 = *t2.g;
  setup(g2, 1);
  g2.saved.unit_info = g.saved.unit_info;
  EXPECT_EQ(allocate_unit(g2), -1);
  EXPECT_TRUE(std::any_of(t2.log().begin(), t2.log().end(), [](const std::string& l) {
    return l.find("Memory error allocating RAM for new unit.  Allocation aborted.") != std::string::npos;
  }));
  EXPECT_EQ(g2.saved.unit_info.size(), static_cast<size_t>(kMaxUnitIndex) + 2);
}

TEST(UnitTables, AddingAClassKeepsThePoolMatrix) {
  Table t;
  Game& g = *t.g;
  setup(g, 3);
  add_pool(g);
  add_pool(g);
  ASSERT_EQ(add_to_pool(g, 0, 2, 12), 12);
  ASSERT_EQ(add_to_pool(g, 1, 0, 3), 3);
  EXPECT_EQ(add_class(g), 3);
  const std::vector<uint8_t> want = {0, 0, 12, 0, 3, 0, 0, 0, kEndPoolMatrix};
  EXPECT_EQ(g.saved.units_in_pool, want);
  EXPECT_EQ(g.saved.classes[3].sym, kNoClassSym);
  EXPECT_EQ(g.saved.classes[3].player, kNoPlayer);
  EXPECT_EQ(g.saved.classes[4].sym, kEndClassSym);

  // As loaded, the matrix holds a row for the end record; that row is dropped.
  g.saved.units_in_pool = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, kEndPoolMatrix};  // 3 rows of 4
  add_class(g);
  EXPECT_EQ(g.saved.units_in_pool, (std::vector<uint8_t>{1, 2, 3, 4, 0, 5, 6, 7, 8, 0, kEndPoolMatrix}));
}

TEST(UnitTables, ANewPoolRowStartsAtZero) {
  Table t;
  Game& g = *t.g;
  setup(g, 2);
  add_pool(g);
  // As loaded, with a stray end-record row that a file filled.
  g.saved.units_in_pool = {4, 5, 7, 7, kEndPoolMatrix};
  EXPECT_EQ(add_pool(g), 1);
  EXPECT_EQ(pool_qty(g, 1, 0), 0);
  EXPECT_EQ(pool_qty(g, 1, 1), 0);
  EXPECT_EQ(g.saved.units_in_pool, (std::vector<uint8_t>{4, 5, 0, 0, 0, 0, kEndPoolMatrix}));
  EXPECT_EQ(g.saved.pools.size(), 3u);
  EXPECT_EQ(g.saved.pools[1].qty_in_pool, 0);
  EXPECT_EQ(g.saved.pools[2].qty_in_pool, -1);
}

TEST(UnitTables, PoolQuantitiesNeverWrap) {
  Table t;
  Game& g = *t.g;
  setup(g, 2);
  add_pool(g);
  EXPECT_EQ(add_to_pool(g, 0, 0, 200), 200);
  EXPECT_EQ(add_to_pool(g, 0, 0, 100), 50);  // capped at 250
  EXPECT_EQ(pool_qty(g, 0, 0), 250);
  EXPECT_EQ(g.saved.pools[0].qty_in_pool, 250);
  EXPECT_EQ(take_from_pool(g, 0, 0, 300), 250);
  EXPECT_EQ(g.saved.pools[0].qty_in_pool, 0);
  // The pool's total stops at what the file can hold.
  g.saved.pools[0].qty_in_pool = kMaxPoolTotal - 1;
  EXPECT_EQ(add_to_pool(g, 0, 1, 5), 1);
  EXPECT_EQ(add_to_pool(g, 0, 1, 5), 0);
  EXPECT_EQ(g.saved.pools[0].qty_in_pool, kMaxPoolTotal);
  expect_round_trip(g);
  const auto back = formats::read_saved_game(saved_bytes(g), nullptr);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->pools[0].qty_in_pool, kMaxPoolTotal);
}

TEST(UnitTables, ClassTableFull) {
  Table t(40, 30, "key Enter\n");
  Game& g = *t.g;
  setup(g, kMaxClasses);
  EXPECT_EQ(add_class(g), -1);
  EXPECT_EQ(class_count(g), kMaxClasses);
  EXPECT_TRUE(t.logged_text("A GAME HOLDS AT MOST 2000 CLASSES."));
}

// ---- the class editor ----

TEST(ClassEditor, AddNewAsksTheNameThenTheSymbol) {
  // F2 in the empty list; the name; Enter on the symbol list's second entry; F1 on the record screen.
  Table t(40, 30, "key F2\ntype TANKS\nkey Enter\nkey Down\nkey Enter\nkey F1\n");
  Game& g = *t.g;
  setup(g, 0);
  EXPECT_EQ(t.run([&] { EXPECT_EQ(select_class(g, ClassListMode::Edit), 0); }), -1);
  ASSERT_EQ(class_count(g), 1);
  EXPECT_EQ(g.saved.classes[0].name, name12("TANKS"));
  EXPECT_EQ(g.saved.classes[0].sym, 1);
  EXPECT_EQ(g.opt.remembered_class, 0);
  const auto& log = t.log();
  auto at = [&](const std::string& s) {
    return std::find_if(log.begin(), log.end(), [&](const std::string& l) { return l.find(s) != std::string::npos; });
  };
  const auto name_prompt = at("ENTER NEW CLASS NAME");
  const auto sym_prompt = at("HIGHLIGHT SYMBOL TO USE FOR THIS CLASS");
  ASSERT_NE(name_prompt, log.end());
  ASSERT_NE(sym_prompt, log.end());
  EXPECT_LT(name_prompt, sym_prompt);
}

TEST(ClassEditor, ThirtyOneClassesPage) {
  Table t(40, 30, "key PgDn\nkey PgDn\nkey Home\nkey End\nkey Enter\n");
  Game& g = *t.g;
  setup(g, 31);
  EXPECT_EQ(select_class(g, ClassListMode::ForUnit), 30);
  EXPECT_EQ(g.opt.remembered_class, 30);
  // The third page shows the class alone and no PGDN.
  EXPECT_TRUE(t.logged("text 110 30 10 \"C30\""));
  EXPECT_TRUE(t.logged("text 110 30 10 \"C15\""));
}

TEST(ClassEditor, ARememberedClassBeyondTheTableOpensOnTheFirst) {
  Table t(40, 30, "key Enter\n");
  Game& g = *t.g;
  setup(g, 3);
  g.opt.remembered_class = 500;
  g.opt.current_unit_sym = 200;
  EXPECT_EQ(select_class(g, ClassListMode::ForUnit), 0);
  Table t2(40, 30, "key Enter\n");
  setup(*t2.g, 3);
  t2.g->opt.current_unit_sym = 200;
  EXPECT_EQ(pick_from_list(*t2.g, ListKind::Symbols, 205), 0);
}

TEST(ClassEditor, ValuesKeepTheirDigitsWhenConfirmedUnchanged) {
  // Value 1 (34000, from a file) confirmed as it stands, value 2 typed anew; the unit ID typed as 12.
  Table t(40, 30,
          "key Down\nkey Down\nkey Down\nkey Right\nkey Enter\nkey Enter\n"
          "key Enter\nkey Backspace\nkey Backspace\nkey Backspace\ntype 7\nkey Enter\nkey F1\n");
  Game& g = *t.g;
  setup(g, 1);
  g.saved.classes[0].value[0] = static_cast<int16_t>(34000);
  t.run([&] { edit_record(g, 0, RecordKind::Class); });
  EXPECT_EQ(stored_value(g.saved.classes[0].value[0]), 34000);
  EXPECT_EQ(g.saved.classes[0].value[1], 7);

  Table t2(40, 30, "key Enter\nkey Backspace\nkey Backspace\nkey Backspace\nkey Backspace\ntype x1y2\nkey Enter\nkey F1\n");
  Game& g2 = *t2.g;
  setup(g2, 1);
  put_units(g2, 1, 0, 7);
  t2.run([&] { edit_record(g2, 0, RecordKind::Unit); });
  EXPECT_EQ(g2.saved.unit_info[0].unitnum, 12);  // letters are not taken
}

TEST(ClassEditor, PlayersUpToTwenty) {
  Table t(40, 30, "type GREEN\nkey Enter\nkey Enter\n");
  Game& g = *t.g;
  setup(g, 0);
  EXPECT_EQ(add_player(g), 2);
  EXPECT_EQ(g.saved.players[2].name, name12("GREEN"));
  for (auto& p : g.saved.players) p.name = name12("P");
  EXPECT_EQ(add_player(g), -1);
  EXPECT_TRUE(t.logged("text 223 105 15 \"MAX # OF NAMES SELECTED\""));
  EXPECT_TRUE(t.logged("text 243 125 15 \"PLEASE HIT ANY KEY\""));
}

TEST(ClassEditor, AValueChangeOnTheMapIsRecorded) {
  // The first value of a unit on hex 7 becomes 5: one 8-byte event; the same while the unit is being
  // created records nothing.
  const std::string script = "key Down\nkey Right\nkey Enter\ntype 5\nkey Enter\nkey F1\n";
  Table t(40, 30, script);
  Game& g = *t.g;
  setup(g, 1);
  put_units(g, 1, 0, 7);
  const size_t before = history_length(g);
  t.run([&] { edit_record(g, 0, RecordKind::Unit); });
  EXPECT_EQ(g.saved.unit_info[0].values[0], 5);
  EXPECT_EQ(history_length(g), before + 8);
  const auto events = formats::decode_events(g.saved.history);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].code, formats::kEvValueChange);
  EXPECT_EQ(events[0].new_value, 5);

  Table c(40, 30, script);
  setup(*c.g, 1);
  put_units(*c.g, 1, 0, 7);
  c.g->saved.unit_info[0].loc = kOffMap;
  c.g->unit_being_created = 0;
  c.run([&] { edit_record(*c.g, 0, RecordKind::Unit); });
  EXPECT_EQ(c.g->saved.unit_info[0].values[0], 5);
  EXPECT_EQ(history_length(*c.g), 0u);
}

// ---- placement ----

TEST(Placement, ThreeAndTwoUnitsWriteFiveEvents) {
  Table t(40, 30, "key Enter\nkey Enter\n");  // the middle hex; EDIT DATA: NO
  Game& g = *t.g;
  setup(g, 5);
  PlacementStack stack{};
  stack[0] = 3;
  stack[4] = 2;
  const size_t before = history_length(g);
  EXPECT_EQ(place_stack_at_hex(g, stack), 1);
  ASSERT_EQ(g.saved.unit_info.size(), 6u);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(g.saved.unit_info[i].unitnum, i + 1);
    EXPECT_EQ(g.saved.unit_info[i].loc, kMiddleHex);
    EXPECT_EQ(g.saved.unit_info[i].startloc, kMiddleHex);
    EXPECT_EQ(g.saved.unit_info[i].class_, i < 3 ? 0 : 4);
  }
  EXPECT_EQ(g.saved.unit_info[5].loc, kEndLoc);
  EXPECT_EQ(g.saved.unit_info[5].unitnum, 5);  // the last unit's number, as the saved game's end record
  EXPECT_EQ(g.unit_in_hex[kMiddleHex], 5);
  EXPECT_EQ(history_length(g), before + 35);
  const auto events = formats::decode_events(g.saved.history);
  ASSERT_EQ(events.size(), 5u);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(events[i].code, formats::kEvAdded);
    EXPECT_EQ(events[i].unit, i);
    EXPECT_EQ(events[i].hex, kMiddleHex);
    EXPECT_EQ(events[i].class_, i < 3 ? 0 : 4);
  }
  EXPECT_TRUE(t.logged("tone 130 30"));
  expect_round_trip(g);
}

TEST(Placement, HexesFrom30000AreRefused) {
  // On a 200 x 160 map the view's middle is hex 30,420: refused, then F1 leaves the placement.
  Table t(200, 160, "key Enter\nkey Enter\nkey F1\n");
  Game& g = *t.g;
  setup(g, 1);
  g.view.ulhex = 140 * 200;
  PlacementStack stack{};
  stack[0] = 2;
  EXPECT_EQ(place_stack_at_hex(g, stack), 0);
  EXPECT_TRUE(t.logged_text("UNITS CAN NOT STAND ON THIS HEX.  PLEASE HIT ANY KEY..."));
  EXPECT_EQ(g.saved.unit_info.size(), 1u);
}

TEST(Placement, StopsWhereTheHistoryIsFull) {
  Table t(40, 30, "key Enter\nkey Enter\nkey Enter\n");
  Game& g = *t.g;
  setup(g, 1);
  // Room for two unit-added events and a little more.
  g.saved.history.assign(formats::kHistoryMaxContent - 2 * 7 - 3, formats::kEvComment + 30);
  g.saved.history.push_back(kSectionEnd);
  PlacementStack stack{};
  stack[0] = 5;
  EXPECT_EQ(place_stack_at_hex(g, stack), 1);
  EXPECT_EQ(g.unit_in_hex[kMiddleHex], 2);
  EXPECT_EQ(g.saved.unit_info.size(), 3u);
  EXPECT_TRUE(t.logged_text("TURN REPLAY FULL."));
  EXPECT_LE(history_length(g), formats::kHistoryMaxContent);
  EXPECT_EQ(history_length(g), formats::kHistoryMaxContent - 3);
}

TEST(Placement, AUnitBeingCreatedIsSavedAsAFreeSlot) {
  Table t;
  Game& g = *t.g;
  setup(g, 1);
  put_units(g, 2, 0, 3);
  g.saved.unit_info[0].loc = kOffMap;
  g.unit_being_created = 0;
  const auto back = formats::read_saved_game(saved_bytes(g), nullptr);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->unit_info[0].unitnum, -1);
  EXPECT_EQ(back->unit_info[1].loc, 3);  // the next unit stays
}

TEST(Placement, ChangingAClassRecordsIt) {
  Table t(40, 30, "key Down\nkey Enter\n");
  Game& g = *t.g;
  setup(g, 3);
  put_units(g, 1, 0, 9);
  change_unit_class(g, 0);
  EXPECT_EQ(g.saved.unit_info[0].class_, 1);
  const auto events = formats::decode_events(g.saved.history);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].code, formats::kEvClassChange);
  EXPECT_EQ(events[0].class_, 1);
}

// ---- the in-hex list ----

TEST(InHexList, TaggingStopsAtForty) {
  std::string script;
  for (int page = 0; page < 5; ++page) {
    for (int r = 0; r < 10; ++r) script += "key Enter\nkey Down\n";
    script += "key PgDn\n";
  }
  script += "key F1\n";
  Table t(40, 30, script);
  Game& g = *t.g;
  setup(g, 1);
  put_units(g, 45, 0, 8);
  const UnitPick pick = select_units_in_hex(g, 8, UnitPurpose::EditInfo);
  ASSERT_EQ(pick.units.size(), 40u);
  for (int i = 0; i < 40; ++i) EXPECT_EQ(pick.units[static_cast<size_t>(i)], i);
  EXPECT_FALSE(pick.all);
}

TEST(InHexList, TheSameUnitTwiceIsUntaggedAndAllTakesEveryUnit) {
  Table t(40, 30, "key Enter\nkey Enter\nkey F1\n");
  Game& g = *t.g;
  setup(g, 1);
  put_units(g, 3, 0, 8);
  const UnitPick none = select_units_in_hex(g, 8, UnitPurpose::EditInfo);
  EXPECT_TRUE(none.units.empty());
  EXPECT_FALSE(none.all);
  Table t2(40, 30, "key F2\n");
  setup(*t2.g, 1);
  put_units(*t2.g, 3, 0, 8);
  const UnitPick all = select_units_in_hex(*t2.g, 8, UnitPurpose::EditInfo);
  EXPECT_TRUE(all.all);
  EXPECT_EQ(all.units, (std::vector<int>{0, 1, 2}));
}

TEST(InHexList, AHexWith256UnitsStaysListed) {
  Table t(40, 30, "key End\nkey Enter\nkey F1\n");
  Game& g = *t.g;
  setup(g, 1);
  put_units(g, 256, 0, 8);
  EXPECT_EQ(g.unit_in_hex[8], 256);
  EXPECT_EQ(select_units_in_hex(g, 8, UnitPurpose::EditInfo).units, std::vector<int>{255});
  EXPECT_TRUE(t.logged("text 134 205 10 \" 256\""));  // index 255, alone with 250-254 on the last page  // unit 255 (number 256) alone on the last page
}

TEST(InHexList, AttackersAlreadyChosenShowTagged) {
  Table t(40, 30, "key F1\n");
  Game& g = *t.g;
  setup(g, 1);
  put_units(g, 3, 0, 8);
  put_units(g, 1, 0, 9);
  g.work.attacking_array.fill(-1);
  g.work.attacking_array[0] = 3;
  g.work.attacking_array[1] = 1;
  EXPECT_EQ(select_units_in_hex(g, 8, UnitPurpose::Attack).units, std::vector<int>{1});
  EXPECT_EQ(g.work.attacking_array[0], 3);
  EXPECT_EQ(g.work.attacking_array[1], -1);
  EXPECT_TRUE(t.logged("text 134 145 11 \"   2\""));  // unit 1, an attacker already
}

// ---- pools ----

TEST(ForcePools, AddingFillsUpTo250) {
  // ADD; row 0 by 100; DONE.
  Table t(40, 30, "key Enter\nkey Enter\ntype 100\nkey Enter\nkey F1\n");
  Game& g = *t.g;
  setup(g, 2);
  add_pool(g);
  add_to_pool(g, 0, 1, 200);
  edit_pool_contents(g, PoolEdit::AddOrDelete, 0);
  EXPECT_EQ(pool_qty(g, 0, 1), 250);
  EXPECT_EQ(g.saved.pools[0].qty_in_pool, 250);
}

TEST(ForcePools, DeletingTakesWhatThePoolHolds) {
  // DEL; row 0 by 5, row 1 by 1; DONE.
  Table t(40, 30, "key Down\nkey Enter\nkey Enter\ntype 5\nkey Enter\nkey Enter\ntype 1\nkey Enter\nkey F1\n");
  Game& g = *t.g;
  setup(g, 2);
  add_pool(g);
  add_to_pool(g, 0, 0, 3);
  add_to_pool(g, 0, 1, 4);
  edit_pool_contents(g, PoolEdit::AddOrDelete, 0);
  EXPECT_EQ(pool_qty(g, 0, 0), 0);
  EXPECT_EQ(pool_qty(g, 0, 1), 3);
  EXPECT_EQ(g.saved.pools[0].qty_in_pool, 3);
}

TEST(ForcePools, NewClassesAndTheAlreadyBox) {
  // ADD; NEW: class 1, 300 (stored as 250); NEW: class 1 again (ALREADY); NEW: F1 ends the dialogue.
  Table t(40, 30,
          "key Enter\nkey F2\nkey Down\nkey Enter\ntype 300\nkey Enter\nkey F2\nkey Enter\nkey Enter\nkey F1\n");
  Game& g = *t.g;
  setup(g, 2);
  add_pool(g);
  edit_pool_contents(g, PoolEdit::AddOrDelete, 0);
  EXPECT_EQ(pool_qty(g, 0, 1), 250);
  EXPECT_EQ(g.saved.pools[0].qty_in_pool, 250);
  EXPECT_TRUE(t.logged_text("THE SELECTED UNIT TYPE IS ALREADY"));
}

TEST(ForcePools, PlacementFromAPoolCutsTheStack) {
  // Row 0 tagged 4; DONE; the middle hex; EDIT DATA: NO; NO -RETURN.
  Table t(40, 30, "key Enter\ntype 4\nkey Enter\nkey F1\nkey Enter\nkey Enter\nkey Up\nkey Enter\n");
  Game& g = *t.g;
  setup(g, 1);
  add_pool(g);
  add_to_pool(g, 0, 0, 3);
  edit_pool_contents(g, PoolEdit::Placement, 0);
  EXPECT_EQ(g.unit_in_hex[kMiddleHex], 3);
  EXPECT_EQ(pool_qty(g, 0, 0), 0);
  EXPECT_EQ(g.saved.pools[0].qty_in_pool, 0);
  EXPECT_TRUE(t.logged("text 288 285 0 \"YES - SAME UNITS\""));  // not offered
  expect_round_trip(g);
}

TEST(ForcePools, APlacementCutShortTakesOnlyWhatItCreated) {
  // Five tagged, but the history has room for two: the notice, then NO -RETURN; three stay in the pool.
  Table t(40, 30, "key Enter\ntype 5\nkey Enter\nkey F1\nkey Enter\nkey Enter\nkey Enter\nkey Up\nkey Enter\n");
  Game& g = *t.g;
  setup(g, 1);
  add_pool(g);
  add_to_pool(g, 0, 0, 5);
  g.saved.history.assign(formats::kHistoryMaxContent - 2 * 7 - 3, formats::kEvComment + 30);
  g.saved.history.push_back(kSectionEnd);
  edit_pool_contents(g, PoolEdit::Placement, 0);
  EXPECT_TRUE(t.logged_text("TURN REPLAY FULL."));
  EXPECT_EQ(g.unit_in_hex[kMiddleHex], 2);
  EXPECT_EQ(pool_qty(g, 0, 0), 3);
  EXPECT_EQ(g.saved.pools[0].qty_in_pool, 3);
}

TEST(ForcePools, RemovingIntoAFullPoolLeavesTheUnit) {
  // REMOVE UNITS TO POOL (the fifth pick); the middle hex; ALL; the first pool; the notice; DONE.
  Table m(40, 30,
          "key Down\nkey Down\nkey Down\nkey Down\nkey Enter\nkey Enter\nkey F2\nkey Enter\nkey Enter\n"
          "key Down\nkey Enter\n");
  Game& gm = *m.g;
  setup(gm, 2);
  add_pool(gm);
  add_to_pool(gm, 0, 0, 250);
  put_units(gm, 1, 0, kMiddleHex);
  put_units(gm, 1, 1, kMiddleHex);
  m.run([&] { unit_actions_menu(gm); });
  EXPECT_TRUE(m.logged_text("POOL FULL: THE POOL HOLDS 250 C0."));
  EXPECT_EQ(gm.saved.unit_info[0].loc, kMiddleHex);   // stays
  EXPECT_EQ(gm.saved.unit_info[1].loc, kOffMap);      // went into the pool
  EXPECT_EQ(pool_qty(gm, 0, 1), 1);
  EXPECT_EQ(gm.saved.pools[0].qty_in_pool, 251);
  EXPECT_EQ(gm.unit_in_hex[kMiddleHex], 1);
  expect_round_trip(gm);
}

}  // namespace
}  // namespace zano
