// The turn walker: the steps it takes through a turn, the positions and hex counts they lead to, and its
// rules for damaged and odd histories; and the text of a fixed-width name.
#include "formats/turn_walker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/name_text.h"

using namespace formats;

namespace {

constexpr int kHexes = 400;  // a 20 x 20 map

using Kind = TurnStep::Kind;

// A history from its snapshot (hex, class per unit) and raw event bytes; numbers go through coded().
std::vector<uint8_t> coded(int n) {
  auto c = encode_coded(n);
  return {c[0], c[1]};
}

struct Turn {
  History h;
  explicit Turn(std::initializer_list<std::pair<int, int>> snapshot) {
    for (auto [hex, cls] : snapshot) {
      add(coded(hex));
      add(coded(cls));
    }
    h.push_back(kHistEnd);
  }
  void add(const std::vector<uint8_t>& bytes) { h.insert(h.end(), bytes.begin(), bytes.end()); }
  // Bytes before the end mark.
  Turn& bytes(std::initializer_list<std::vector<uint8_t>> parts) {
    h.pop_back();
    for (const auto& p : parts) add(p);
    h.push_back(kHistEnd);
    return *this;
  }
};

std::vector<uint8_t> b(std::initializer_list<uint8_t> v) { return v; }

struct Walked {
  std::vector<ha> table;
  std::vector<uint16_t> counts = std::vector<uint16_t>(kHexes + 1, 0);
  std::vector<TurnStep> steps;
  int loc(int u) const { return table.at(static_cast<size_t>(u)).loc; }
  std::string kinds() const {
    std::string s;
    for (const auto& st : steps)
      s += st.kind == Kind::Event ? 'E' : st.kind == Kind::CombatStart ? 'C' : st.kind == Kind::CombatEnd ? 'e' : '.';
    return s;
  }
};

Walked walk(const History& h, WalkForm form = WalkForm::Full) {
  Walked w;
  TurnWalker walker(h, kHexes, w.table, &w.counts, form);
  while (auto s = walker.next()) w.steps.push_back(*s);
  return w;
}

}  // namespace

TEST(TurnWalker, PositionsAndCountsFollowTheTurn) {
  // Units 0 and 1 at hex 23, unit 2 at 50. Unit 0 moves 23 -> 24 (one step as recorded), unit 2 is removed,
  // a new unit takes its slot at 60, unit 1 changes class, both 0 and 1 move on to 70.
  Turn t({{23, 4}, {23, 5}, {50, 6}});
  t.bytes({b({kEvTacticalMove}), coded(0), b({kPathMark}), coded(23), b({kPathMark, kDirSouth, kPathMark}), coded(24),
           b({kEvRemoved}), coded(2),
           b({kEvAdded}), coded(2), coded(60), coded(9),
           b({kEvClassChange}), coded(1), coded(8),
           b({kEvStrategicMove}), coded(0), coded(1), b({kPathMark}), coded(24), b({kPathMark}), coded(70)});
  std::vector<ha> table;
  std::vector<uint16_t> counts(kHexes + 1, 0);
  TurnWalker w(t.h, kHexes, table, &counts);
  EXPECT_EQ(counts[23], 2);
  EXPECT_EQ(counts[50], 1);

  auto s = w.next();  // the tactical move, not yet applied
  ASSERT_TRUE(s && s->kind == Kind::Event);
  EXPECT_EQ(s->event.code, kEvTacticalMove);
  EXPECT_EQ(w.hex_of(0), 23);
  w.apply();
  w.apply();  // once only
  EXPECT_EQ(w.hex_of(0), 24);
  EXPECT_EQ(counts[23], 1);
  EXPECT_EQ(counts[24], 1);

  ASSERT_TRUE((s = w.next()) && s->event.code == kEvRemoved);
  ASSERT_TRUE((s = w.next()) && s->event.code == kEvAdded);  // the removal is applied on the way
  EXPECT_EQ(table[2].loc, -1);
  EXPECT_EQ(w.named_class(2), 6);  // removed, the unit keeps its name
  EXPECT_EQ(counts[50], 0);
  while (w.next()) {
  }
  // The added unit reused slot 2; the table grew by one all the same, the old sentinel's place left empty.
  ASSERT_EQ(table.size(), 5u);
  EXPECT_EQ(table[3].loc, -1);
  EXPECT_EQ(table[4].loc, static_cast<int16_t>(kEndLoc));
  EXPECT_EQ(w.hex_of(0), 70);
  EXPECT_EQ(w.hex_of(1), 70);
  EXPECT_EQ(w.hex_of(2), 60);
  EXPECT_EQ(w.class_of(1), 8);
  EXPECT_EQ(w.class_of(2), 9);
  EXPECT_EQ(counts[70], 2);
  EXPECT_EQ(counts[60], 1);
  EXPECT_EQ(counts[23] + counts[24], 0);

  // Walking again from the snapshot gives the same positions: stepping back is a walk without drawing.
  Walked again = walk(t.h);
  EXPECT_EQ(again.counts, counts);
  for (int u = 0; u < 3; ++u) EXPECT_EQ(again.loc(u), table[static_cast<size_t>(u)].loc);
  std::vector<ha> part;
  TurnWalker two(t.h, kHexes, part);
  EXPECT_EQ(two.run(2), 2u);  // after the move and the removal
  EXPECT_EQ(two.hex_of(0), 24);
  EXPECT_EQ(two.hex_of(2), -1);
  EXPECT_EQ(two.run(), 3u);
  EXPECT_EQ(two.hex_of(2), 60);
}

TEST(TurnWalker, DamagedAndOddEventsFollowOneRule) {
  // Snapshot: unit 0 at 23, a free slot (30001), unit 2 at 3 on the map's edge.
  const auto snapshot = {std::pair{23, 1}, std::pair{30001, 0}, std::pair{3, 2}};
  struct Case {
    const char* what;
    std::vector<std::vector<uint8_t>> events;
    std::string kinds;
    std::vector<int> locs;  // of units 0, 1, 2 ...
  } cases[] = {
      {"an unknown unit removed, moved and re-classed changes nothing",
       {b({kEvRemoved}), coded(40), b({kEvStrategicMove}), coded(41), b({kPathMark}), coded(23), b({kPathMark}), coded(5),
        b({kEvClassChange}), coded(42), coded(1)},
       "EEE", {23, 30001, 3}},
      {"a unit removed earlier stays off the map when moved",
       {b({kEvRemoved}), coded(0), b({kEvStrategicMove}), coded(0), b({kPathMark}), coded(23), b({kPathMark}), coded(5)},
       "EE", {-1, 30001, 3}},
      {"a unit added beyond the table grows it with empty records",
       {b({kEvAdded}), coded(6), coded(60), coded(1)}, "E", {23, 30001, 3, -1, -1, -1, 60}},
      {"a move cut short is stepped over byte by byte",
       {b({kEvStrategicMove}), coded(0), b({kPathMark}), coded(23), b({kCombatEnd})}, ".......", {23, 30001, 3}},
      {"a move without units moves nobody", {b({kEvStrategicMove, kPathMark}), coded(23), b({kPathMark}), coded(24)}, "E",
       {23, 30001, 3}},
      {"stray marks and payload are single steps", {b({kPathMark, 200, kDefenderMark})}, "...", {23, 30001, 3}},
      {"a path off the map still ends at its destination",
       {b({kEvTacticalMove}), coded(2), b({kPathMark}), coded(3), b({kPathMark, kDirNorth, kDirNorth, kPathMark}), coded(4)},
       "E", {23, 30001, 4}},
  };
  for (const auto& c : cases) {
    Turn t(snapshot);
    for (const auto& e : c.events) t.bytes({e});
    const Walked w = walk(t.h);
    EXPECT_EQ(w.kinds(), c.kinds) << c.what;
    ASSERT_EQ(w.table.size(), c.locs.size() + 1) << c.what;
    for (size_t u = 0; u < c.locs.size(); ++u)
      EXPECT_EQ(w.loc(static_cast<int>(u)), c.locs[u]) << c.what << " unit " << u;
    EXPECT_EQ(w.table.back().loc, static_cast<int16_t>(kEndLoc)) << c.what;
  }

  // A move names at most 50 units, a comment at most 50 characters; a die roll ends at 250 and above.
  Turn t(snapshot);
  t.bytes({b({kEvStrategicMove})});
  for (int i = 0; i < 60; ++i) t.bytes({coded(0)});
  t.bytes({b({kPathMark}), coded(23), b({kPathMark}), coded(24), b({kEvComment})});
  for (int i = 0; i < 60; ++i) t.bytes({b({'A'})});
  t.bytes({b({kEvDieRoll, 21, 26, 251, 22})});
  const Walked w = walk(t.h);
  EXPECT_EQ(w.kinds(), "EEE..");
  EXPECT_EQ(w.steps[0].event.units.size(), kMaxMoveUnits);
  EXPECT_EQ(w.steps[1].event.comment, std::string(50, 'A'));
  EXPECT_EQ(w.steps[2].event.dice, (std::vector<int>{1, 6}));
  EXPECT_EQ(w.loc(0), 24);
}

TEST(TurnWalker, CombatsGoByNumber) {
  // A single combat, then an identification batch of two resolved in order: the walk shows combat 1,
  // the two identified (each running to the batch's end mark), then the two resolutions with their events.
  Turn t({{23, 1}, {24, 1}, {25, 2}, {26, 2}});
  const auto record = [](int a, int d) {
    auto v = b({kEvCombat});
    for (auto x : {coded(a), b({kDefenderMark}), coded(d)}) v.insert(v.end(), x.begin(), x.end());
    return v;
  };
  t.bytes({record(0, 2), b({kEvDieRoll, 25}), b({kCombatEnd}),
           record(0, 2), record(1, 3), b({kCombatEnd}),
           record(0, 2), b({kEvRemoved}), coded(2), b({kCombatEnd}),
           record(1, 3), b({kEvComment, 'H', 'I'}), b({kCombatEnd}),
           record(1, 3)});  // a combat never closed ends at the end mark
  const Walked w = walk(t.h);
  EXPECT_EQ(w.kinds(), "CEe" "C......e" "Ce" "CEe" "CEe" "Ce");
  std::vector<int> numbers;
  for (const auto& s : w.steps)
    if (s.kind == Kind::CombatStart) numbers.push_back(s.combat);
  EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3, 4, 5, 6}));
  // The second identified combat is shown by its number: its own record, not the byte that led to it.
  EXPECT_EQ(w.steps[11].event.units, std::vector<int>{1});
  EXPECT_EQ(w.steps[11].event.defenders, std::vector<int>{3});
  EXPECT_EQ(w.loc(2), -1);
  EXPECT_EQ(w.steps.back().kind, Kind::CombatEnd);
  EXPECT_EQ(w.steps.back().event.index, history_end(t.h));

  // Only the batch's opening block is bare; a block with events is a single battle.
  std::vector<ha> table;
  TurnWalker walker(t.h, kHexes, table);
  const auto first = walker.next();
  ASSERT_TRUE(first && first->kind == Kind::CombatStart);
  EXPECT_FALSE(walker.combat_block(*first).bare);
  std::optional<TurnStep> s;
  while ((s = walker.next()) && s->kind != Kind::CombatStart) {
  }
  ASSERT_TRUE(s);
  const CombatBlock batch = walker.combat_block(*s);
  EXPECT_TRUE(batch.bare);
  ASSERT_EQ(batch.records.size(), 2u);
  EXPECT_EQ(batch.records[1].attackers, std::vector<int>{1});
}

TEST(TurnWalker, TheRecapStepsOverChangesOutsideCombats) {
  Turn t({{23, 1}});
  t.bytes({b({kEvClassChange}), coded(0), coded(5), b({kEvCombat}), coded(0), b({kDefenderMark}),
           b({kEvClassChange}), coded(0), coded(7), b({kCombatEnd})});
  const Walked recap = walk(t.h, WalkForm::Recap);
  EXPECT_EQ(recap.kinds(), ".....CEe");
  EXPECT_EQ(recap.table[0].class_, 7);
  const Walked full = walk(t.h);
  EXPECT_EQ(full.kinds(), "ECEe");
}

TEST(NameText, EachEndOfAFixedWidthName) {
  const std::vector<uint8_t> field = {'T', '-', '3', '4', 1, 'X', 0, 'Y', 0, 0};
  EXPECT_EQ(name_text(field), std::string("T-34\x01X"));
  EXPECT_EQ(name_text(field, NameEnd::FirstZero, true), "T-34 X");
  EXPECT_EQ(name_text(field, NameEnd::FirstControl), "T-34");
  EXPECT_EQ(name_text(field, NameEnd::Width, true), "T-34 X Y  ");
  const std::vector<uint8_t> full = {'P', 'A', 'N', 'Z', 'E', 'R'};
  EXPECT_EQ(name_text(full), "PANZER");  // a name filling its field has no end byte
  EXPECT_EQ(name_text(std::vector<uint8_t>{}), "");
}
