// The turn history buffer: encoding, appends, combat numbering, ERASE MOVE edits, decoding and the
// position table, including buffers damaged in the ways a file or an interrupted program leaves them.
#include "formats/history.h"

#include <gtest/gtest.h>

#include <vector>

using namespace formats;

namespace {

std::vector<uint8_t> coded(int n) {
  auto c = encode_coded(n);
  return {c[0], c[1]};
}

History cat(std::initializer_list<std::vector<uint8_t>> parts) {
  History h;
  for (const auto& p : parts) h.insert(h.end(), p.begin(), p.end());
  return h;
}

std::vector<int16_t> list(std::initializer_list<int16_t> units) {
  std::vector<int16_t> v(units);
  v.push_back(-1);
  return v;
}

}  // namespace

TEST(HistoryCoding, KnownNumbersAndBounds) {
  EXPECT_EQ(coded(4321), (std::vector<uint8_t>{41, 141}));
  EXPECT_EQ(coded(30001), (std::vector<uint8_t>{170, 21}));
  EXPECT_EQ(coded(0), (std::vector<uint8_t>{20, 20}));
  EXPECT_EQ(coded(46799), (std::vector<uint8_t>{253, 219}));
  for (int n : {0, 1, 199, 200, 4321, 29999, 30000, 30001, 46799}) {
    auto c = encode_coded(n);
    EXPECT_EQ(decode_coded(c[0], c[1]), n);
  }
  // Out-of-range numbers must never produce a mark or the end byte.
  for (int n : {-5, 46800, 65535, 100000}) {
    auto c = encode_coded(n);
    EXPECT_TRUE(is_payload(c[0]) && is_payload(c[1])) << n;
  }
}

TEST(HistoryWriters, EventLengthsAndBytes) {
  History h{kHistEnd};
  ASSERT_TRUE(write_tactical_move(h, list({3}), 10, std::vector<uint8_t>{10, 11, 12}, 25));
  EXPECT_EQ(history_end(h), 13u);
  auto s = write_strategic_move(h, list({1, 2}), 40, 50);
  ASSERT_TRUE(s);
  EXPECT_EQ(*s, 13u);
  EXPECT_EQ(history_end(h), 24u);
  auto d = write_die_roll(h, std::vector<int>{1, 6, 4});
  ASSERT_TRUE(d);
  EXPECT_EQ(History(h.begin() + *d, h.end()), (History{6, 21, 26, 24, kHistEnd}));

  History z{kHistEnd};
  write_die_roll(z, std::vector<int>{});
  EXPECT_EQ(z, (History{6, kHistEnd}));

  History c{kHistEnd};
  write_comment(c, std::string("AB\x01") + std::string(60, 'x'));
  ASSERT_EQ(history_end(c), 51u);
  EXPECT_EQ(c[1], 'A');
  EXPECT_EQ(c[3], ' ');  // a control character would end the comment early

  History k{kHistEnd};
  record_combat(k, list({1}), list({}));
  EXPECT_EQ(k, cat({{1}, coded(1), {8, kHistEnd}}));
  k = {kHistEnd};
  record_combat_copy(k, list({1}), list({}));
  EXPECT_EQ(k, cat({{1}, coded(1), {kHistEnd}}));
}

TEST(HistoryAppend, ExactLengthAndLimit) {
  History h{kHistEnd, 7, 7};  // bytes after the end mark are not content
  auto at = append_history(h, 4);
  ASSERT_TRUE(at);
  EXPECT_EQ(*at, 0u);
  EXPECT_EQ(h, History(5, kHistEnd));  // reserved bytes read as the end until written
  h[0] = kEvRemoved;
  h[1] = h[2] = 20;
  h[3] = kCombatEnd;
  EXPECT_EQ(h.size(), history_end(h) + 1);

  History big(65534, 30);
  big.push_back(kHistEnd);
  ASSERT_TRUE(append_history(big, 1));
  EXPECT_EQ(big.size(), 65536u);
  big[65534] = kCombatEnd;
  History before = big;
  EXPECT_FALSE(append_history(big, 1));
  EXPECT_FALSE(write_unit_removed(big, 3));
  EXPECT_EQ(big, before);
  EXPECT_TRUE(append_history(big, 0));

  History none{30, 30, 30};  // no end mark at all: its end counts as one
  auto r = append_history(none, 2);
  ASSERT_TRUE(r);
  EXPECT_EQ(*r, 3u);
  EXPECT_EQ(none, (History{30, 30, 30, kHistEnd, kHistEnd, kHistEnd}));
}

// The end mark an append uses is remembered between edits; after every kind of edit it must be the one a
// fresh search of the bytes finds.
TEST(HistoryAppend, RememberedEndFollowsEveryEdit) {
  auto fresh = [](const History& h) { return history_end(std::span<const uint8_t>(h.data(), h.size())); };
  History h{30, 30, kHistEnd};
  EXPECT_EQ(history_end(h), 2u);
  h[0] = kHistEnd;  // a mark written before the end
  EXPECT_EQ(history_end(h), fresh(h));
  h[0] = 30;  // the end overwritten: the next mark counts
  EXPECT_EQ(history_end(h), fresh(h));
  h[2] = 40;  // the last mark gone
  EXPECT_EQ(history_end(h), 3u);
  h.push_back(50);
  EXPECT_EQ(history_end(h), 4u);
  h.push_back(kHistEnd);
  EXPECT_EQ(history_end(h), 4u);
  h.resize(2, kHistEnd);  // cut before the mark
  EXPECT_EQ(history_end(h), 2u);
  h.resize(6, kHistEnd);
  EXPECT_EQ(history_end(h), 2u);
  h.insert(h.begin(), {kEvRemoved, 20, 20});
  EXPECT_EQ(history_end(h), fresh(h));
  h.edit([](std::vector<uint8_t>& b) { b[0] = kHistEnd; });
  EXPECT_EQ(history_end(h), 0u);
  h.assign(4, 30);
  EXPECT_EQ(history_end(h), 4u);
  ASSERT_TRUE(write_unit_removed(h, 5));
  ASSERT_TRUE(write_combat_end(h));
  EXPECT_EQ(history_end(h), fresh(h));
  EXPECT_EQ(h, (History{30, 30, 30, 30, kEvRemoved, 20, 25, kCombatEnd, kHistEnd}));
  h.pop_back();
  EXPECT_EQ(history_end(h), h.size());
  h.erase(h.begin(), h.begin() + 5);
  ASSERT_TRUE(write_combat_end(h));
  EXPECT_EQ(h, (History{20, 25, kCombatEnd, kCombatEnd, kHistEnd}));
}

TEST(HistorySnapshot, ClearReplayAndPositionTable) {
  std::vector<units> u(3);
  u[0].loc = 5;
  u[0].class_ = 1;
  u[1].unitnum = -1;
  u[1].loc = kOffMap;
  u[1].class_ = 2;
  u[2].loc = kEndLoc;
  History h{kEvRemoved, 20, 20, kHistEnd};
  ASSERT_TRUE(clear_replay(h, u));
  EXPECT_EQ(h, cat({coded(5), coded(1), {170, 21}, coded(2), {kHistEnd}}));
  EXPECT_EQ(snapshot_count(h), 2u);

  write_unit_added(h, 1, 7, 3);
  write_unit_added(h, 3, 8, 0);
  write_unit_added(h, 99, 9, 0);
  write_unit_removed(h, 0);
  write_unit_removed(h, 250);

  std::vector<ha> t = build_history_array(h);
  ASSERT_EQ(t.size(), 3u);
  EXPECT_EQ(t[1].loc, static_cast<int16_t>(kOffMap));
  EXPECT_EQ(t[2].loc, static_cast<int16_t>(kEndLoc));
  int set = 0, refused = 0;
  for (const HistoryEvent& ev : decode_events(h)) {
    bool ok = ev.code == kEvAdded ? apply_unit_added(t, ev.unit, ev.hex, ev.class_) : apply_unit_removed(t, ev.unit);
    (ok ? set : refused)++;
  }
  EXPECT_EQ(set, 3);
  EXPECT_EQ(refused, 2);
  ASSERT_EQ(t.size(), 6u);  // grown once per added event, whether its unit fitted or not
  EXPECT_EQ(t[0].loc, -1);
  EXPECT_EQ(t[1].loc, 7);
  EXPECT_EQ(t[1].class_, 3);
  EXPECT_EQ(t[2].loc, static_cast<int16_t>(kEndLoc));  // the copied sentinel stays
  EXPECT_EQ(t[3].loc, 8);
  EXPECT_EQ(t.back().loc, static_cast<int16_t>(kEndLoc));

  History fresh{kHistEnd};
  EXPECT_EQ(build_history_array(fresh).size(), 1u);
}

TEST(HistoryCombats, BatchNumbering) {
  History h{kHistEnd};
  record_combat(h, list({0}), list({1}));  // a single combat, resolved at once
  write_die_roll(h, std::vector<int>{3});
  write_combat_end(h);
  record_combat(h, list({2}), list({3}));  // an identification batch of two
  record_combat(h, list({4, 6}), list({5}));
  write_combat_end(h);

  bool closed = true;
  size_t f = batch_first_combat(h, &closed);
  EXPECT_EQ(f, 2u);
  EXPECT_FALSE(closed);
  for (size_t k = f;; ++k) {
    auto c = find_combat(h, k);
    ASSERT_TRUE(c);
    std::vector<int16_t> a(c->attackers.begin(), c->attackers.end()), d(c->defenders.begin(), c->defenders.end());
    a.push_back(-1);
    d.push_back(-1);
    bool last = h[c->next] == kCombatEnd;
    record_combat_copy(h, a, d);
    write_combat_end(h);
    if (last) break;
  }
  EXPECT_EQ(count_combats(h), 5u);
  std::vector<std::vector<int>> want_att{{0}, {2}, {4, 6}, {2}, {4, 6}}, want_def{{1}, {3}, {5}, {3}, {5}};
  for (size_t k = 1; k <= 5; ++k) {
    auto c = find_combat(h, k);
    ASSERT_TRUE(c) << k;
    EXPECT_EQ(c->attackers, want_att[k - 1]) << k;
    EXPECT_EQ(c->defenders, want_def[k - 1]) << k;
  }
  EXPECT_FALSE(find_combat(h, 6));
  EXPECT_FALSE(find_combat(h, 0));
}

TEST(HistoryCombats, UnclosedCombatIsClosedByTheBatchScan) {
  History h = cat({{1}, coded(3), {8}, coded(4), {6, 24, kHistEnd}});
  bool closed = false;
  EXPECT_EQ(batch_first_combat(h, &closed), 1u);
  EXPECT_TRUE(closed);
  EXPECT_EQ(h[history_end(h) - 1], kCombatEnd);
  EXPECT_EQ(h.size(), history_end(h) + 1);

  // Lists that run into the end of a buffer with no end mark stop at whole coded numbers.
  History cut{1, 21, 21, 8, 22};
  auto c = find_combat(cut, 1);
  ASSERT_TRUE(c);
  EXPECT_EQ(c->attackers, std::vector<int>{201});
  EXPECT_TRUE(c->defenders.empty());
  EXPECT_EQ(c->next, 4u);
}

TEST(HistoryErase, MovesLoseUnitsAndEmptyRecords) {
  // The only unit of a strategic move: its 2 bytes, then the 7 left, and the later event survives.
  History s{kHistEnd};
  write_strategic_move(s, list({7}), 100, 200);
  write_unit_removed(s, 3);
  ASSERT_EQ(history_end(s), 12u);
  auto j = find_last_move(s, 7);
  ASSERT_TRUE(j);
  EXPECT_EQ(*j, 1u);
  EXPECT_EQ(remove_unit_from_move(s, *j), 100);
  EXPECT_EQ(drop_empty_moves(s), 1u);
  EXPECT_EQ(history_end(s), 3u);
  EXPECT_EQ(History(s.begin(), s.begin() + 4), cat({{kEvRemoved}, coded(3), {kHistEnd}}));

  // One of two units of a tactical move: 2 bytes go, the record stays.
  History t{kHistEnd};
  write_tactical_move(t, list({4, 5}), 10, std::vector<uint8_t>{11, 12}, 30);
  j = find_last_move(t, 5);
  ASSERT_TRUE(j);
  EXPECT_EQ(remove_unit_from_move(t, *j), 10);
  EXPECT_EQ(history_end(t), 12u);
  EXPECT_EQ(drop_empty_moves(t), 0u);
  auto ev = decode_events(t);
  ASSERT_EQ(ev.size(), 1u);
  EXPECT_EQ(ev[0].units, std::vector<int>{4});
  EXPECT_EQ(ev[0].dest_hex, 30);
  EXPECT_FALSE(find_last_move(t, 5));

  // A unit moved twice goes back to the start of its latest move, then of the one before.
  History m{kHistEnd};
  write_strategic_move(m, list({1}), 10, 20);
  write_tactical_move(m, list({1}), 20, std::vector<uint8_t>{13}, 21);
  j = find_last_move(m, 1);
  ASSERT_TRUE(j);
  EXPECT_EQ(remove_unit_from_move(m, *j), 20);
  EXPECT_EQ(drop_empty_moves(m), 1u);
  j = find_last_move(m, 1);
  ASSERT_TRUE(j);
  EXPECT_EQ(remove_unit_from_move(m, *j), 10);
  EXPECT_EQ(drop_empty_moves(m), 1u);
  EXPECT_EQ(history_end(m), 0u);
}

TEST(HistoryErase, DamagedRecordsStayInsideTheBuffer) {
  // A tactical move without its third path mark, no end mark, then a removal event.
  History a = cat({{0, 16}, coded(5), {16, 10, 11}, {kEvRemoved}, coded(9)});
  EXPECT_EQ(drop_empty_moves(a), 1u);
  EXPECT_EQ(History(a.begin(), a.begin() + 4), cat({{kEvRemoved}, coded(9), {kHistEnd}}));

  // The record ends right after its code and first mark.
  History b{9, 16};
  EXPECT_EQ(drop_empty_moves(b), 1u);
  EXPECT_EQ(history_end(b), 0u);

  // An entry that is not inside a move record is refused and nothing moves.
  History c = cat({{kEvAdded}, coded(1), coded(2), coded(3), {kHistEnd}});
  History before = c;
  EXPECT_FALSE(remove_unit_from_move(c, 1));
  EXPECT_FALSE(remove_unit_from_move(c, 100));
  EXPECT_EQ(c, before);

  // A move whose unit list runs to the end of the buffer: found, but it has no start hex to give.
  History d = cat({{9}, coded(4)});
  auto j = find_last_move(d, 4);
  ASSERT_TRUE(j);
  EXPECT_FALSE(remove_unit_from_move(d, *j));
  EXPECT_FALSE(find_last_move(History{0, 20}, 0));
}

TEST(HistoryDecoding, EveryEventKindAndStrayBytes) {
  std::vector<units> u(3);
  u[0].loc = 1;
  u[1].loc = 2;
  u[2].loc = kEndLoc;
  History h;
  clear_replay(h, u);
  h.insert(h.begin() + 8, {16, 200, 8});  // stray bytes between events are stepped over
  write_tactical_move(h, list({0, 1}), 1, std::vector<uint8_t>{13, 14}, 3);
  record_combat(h, list({0}), list({1}));
  write_die_roll(h, std::vector<int>{2, 5});
  write_comment(h, "HELD");
  write_value_change(h, 1, 4, 12, 9);
  write_class_change(h, 0, 17);
  write_combat_end(h);
  write_strategic_move(h, list({1}), 3, 4000);
  write_unit_added(h, 2, 55, 6);

  auto ev = decode_events(h);
  std::vector<uint8_t> codes;
  for (const auto& e : ev) codes.push_back(e.code);
  EXPECT_EQ(codes, (std::vector<uint8_t>{0, 1, 6, 7, 5, 4, 18, 9, 3}));
  for (const auto& e : ev) EXPECT_TRUE(e.complete) << int(e.code);
  EXPECT_EQ(ev[0].units, (std::vector<int>{0, 1}));
  EXPECT_EQ(ev[0].directions, (std::vector<uint8_t>{13, 14}));
  EXPECT_EQ(ev[0].start_hex, 1);
  EXPECT_EQ(ev[0].dest_hex, 3);
  EXPECT_EQ(ev[1].defenders, std::vector<int>{1});
  EXPECT_EQ(ev[2].dice, (std::vector<int>{2, 5}));
  EXPECT_EQ(ev[3].comment, "HELD");
  EXPECT_EQ(ev[4].value_index, 4);
  EXPECT_EQ(ev[4].old_value, 12);
  EXPECT_EQ(ev[4].new_value, 9);
  EXPECT_EQ(ev[5].class_, 17);
  EXPECT_EQ(ev[7].dest_hex, 4000);
  EXPECT_EQ(ev[8].hex, 55);
  EXPECT_EQ(ev[8].class_, 6);

  // Truncated events report what they had and never read past the buffer.
  History cut = cat({{kEvAdded}, coded(1), {25}});
  auto e = decode_events(cut);
  ASSERT_EQ(e.size(), 1u);
  EXPECT_FALSE(e[0].complete);
  EXPECT_EQ(e[0].unit, 1);
  EXPECT_LE(e[0].next, cut.size());
}
