// The turn history buffer: coded numbers, appends, the snapshot, combat and move walks, the ERASE MOVE
// edits, event decoding and writing, and the position table used by the replay.
#include "formats/history.h"

#include <algorithm>
#include <cstring>

namespace formats {

std::array<uint8_t, 2> encode_coded(int n) {
  n = std::clamp(n, 0, kCodedMax);
  return {static_cast<uint8_t>(n / 200 + 20), static_cast<uint8_t>(n % 200 + 20)};
}

std::optional<int> read_coded(std::span<const uint8_t> hist, size_t i) {
  size_t end = history_end(hist);
  if (i >= end || i + 1 >= end) return std::nullopt;
  if (!is_payload(hist[i]) || !is_payload(hist[i + 1])) return std::nullopt;
  return decode_coded(hist[i], hist[i + 1]);
}

void put_coded(History& hist, size_t i, int n) {
  auto c = encode_coded(n);
  if (i + 1 < hist.size()) {
    hist.set(i, c[0]);
    hist.set(i + 1, c[1]);
  }
}

size_t History::end_mark() const {
  if (end_ == kUnknown) end_ = history_end(std::span<const uint8_t>(bytes_));
  return end_;
}

void History::set(size_t i, uint8_t value) {
  bytes_[i] = value;
  if (end_ == kUnknown) return;
  if (value == kHistEnd && i < end_) {
    end_ = i;
  } else if (value != kHistEnd && i == end_) {
    // The next end mark: right after it when the byte was written into a reserved stretch.
    const void* at = std::memchr(bytes_.data() + i + 1, kHistEnd, bytes_.size() - i - 1);
    end_ = at ? static_cast<size_t>(static_cast<const uint8_t*>(at) - bytes_.data()) : bytes_.size();
  }
}

void History::resize(size_t n, uint8_t value) {
  const size_t old = bytes_.size();
  bytes_.resize(n, value);
  if (end_ == kUnknown) return;
  if (end_ >= n) {
    end_ = n;  // cut at or before the end mark: no mark left
  } else if (end_ == old && n > old && value == kHistEnd) {
    end_ = old;  // the first new byte is the end mark
  } else if (end_ == old && n > old) {
    end_ = n;  // still no end mark
  }
}

size_t history_end(std::span<const uint8_t> hist) {
  // memchr: the same first end mark, read many bytes at a time (every append looks for it).
  if (hist.empty()) return 0;
  const void* at = std::memchr(hist.data(), kHistEnd, hist.size());
  return at ? static_cast<size_t>(static_cast<const uint8_t*>(at) - hist.data()) : hist.size();
}

bool repair_history(History& hist) {
  if (history_end(hist) < hist.size()) return false;
  hist.push_back(kHistEnd);
  return true;
}

std::optional<uint16_t> append_history(History& hist, size_t n) {
  size_t i = history_end(hist);
  if (i > kHistoryMaxContent || n > kHistoryMaxContent - i) return std::nullopt;
  // Kept exactly as long as the content plus its end mark, as the memory figure expects.
  // The end mark stays where it is (or comes where the content ends); the rest is reserved behind it.
  hist.resize(i + 1, kHistEnd);
  hist.resize(i + n + 1, kHistEnd);
  return static_cast<uint16_t>(i);
}

bool clear_replay(History& hist, std::span<const units> unit_info) {
  size_t n = 0;
  while (n < unit_info.size() && unit_info[n].loc != kEndLoc) ++n;
  if (4 * n > kHistoryMaxContent) return false;
  History fresh(4 * n + 1, kHistEnd);
  for (size_t j = 0; j < n; ++j) {
    put_coded(fresh, 4 * j, unit_info[j].loc);
    put_coded(fresh, 4 * j + 2, unit_info[j].class_);
  }
  hist = std::move(fresh);
  return true;
}

std::optional<size_t> fixed_event_length(uint8_t code) {
  switch (code) {
    case kEvRemoved: return removed_length();
    case kEvAdded: return added_length();
    case kEvClassChange: return class_change_length();
    case kEvValueChange: return value_change_length();
    case kCombatEnd: return combat_end_length();
    default: return std::nullopt;
  }
}

size_t snapshot_count(std::span<const uint8_t> hist) {
  size_t i = 0;
  while (i < hist.size() && is_payload(hist[i])) ++i;
  return i / 4;
}

namespace {

// Decodes coded numbers from i while two payload bytes follow; stores at most `limit` of them.
// Returns the index of the first byte that is not part of a whole coded number.
size_t read_list(std::span<const uint8_t> hist, size_t i, size_t end, std::vector<int>& out, size_t limit) {
  while (i + 1 < end && is_payload(hist[i]) && is_payload(hist[i + 1])) {
    if (out.size() < limit) out.push_back(decode_coded(hist[i], hist[i + 1]));
    i += 2;
  }
  return i;
}

}  // namespace

CombatLists read_combat_record(std::span<const uint8_t> hist, size_t start, size_t end) {
  CombatLists c;
  c.start = start;
  size_t i = read_list(hist, start + 1, end, c.attackers, kMaxCombatList);
  if (i < end && hist[i] == kDefenderMark) {
    c.has_defender_mark = true;
    i = read_list(hist, i + 1, end, c.defenders, kMaxCombatList);
  }
  c.next = i;
  return c;
}

size_t count_combats(std::span<const uint8_t> hist) {
  size_t end = history_end(hist);
  return static_cast<size_t>(std::count(hist.begin(), hist.begin() + static_cast<std::ptrdiff_t>(end), kEvCombat));
}

std::optional<CombatLists> find_combat(std::span<const uint8_t> hist, size_t k) {
  if (k == 0) return std::nullopt;
  size_t end = history_end(hist);
  size_t seen = 0;
  for (size_t i = 0; i < end; ++i) {
    if (hist[i] == kEvCombat && ++seen == k) return read_combat_record(hist, i, end);
  }
  return std::nullopt;
}

size_t batch_first_combat(History& hist, bool* closed_open_combat) {
  if (closed_open_combat) *closed_open_combat = false;
  repair_history(hist);
  std::optional<size_t> last;
  size_t end = history_end(hist);
  size_t i = 0;
  while (i < end) {
    if (hist[i] != kEvCombat) {
      ++i;
      continue;
    }
    last = i;
    size_t j = i + 1;
    while (j < end && hist[j] != kCombatEnd) ++j;
    if (j >= end) {
      // A combat never closed: its end mark goes where the end mark stood.
      auto at = write_combat_end(hist);
      if (!at) break;
      if (closed_open_combat) *closed_open_combat = true;
      j = *at;
      end = history_end(hist);
    }
    i = j + 1;
  }
  if (!last) return 1;
  return 1 + static_cast<size_t>(std::count(hist.begin(), hist.begin() + static_cast<std::ptrdiff_t>(*last), kEvCombat));
}

std::optional<size_t> find_last_move(std::span<const uint8_t> hist, int unit) {
  size_t end = history_end(hist);
  for (size_t i = end; i-- > 0;) {
    if (hist[i] != kEvTacticalMove && hist[i] != kEvStrategicMove) continue;
    for (size_t q = i + 1; q + 1 < end && is_payload(hist[q]) && is_payload(hist[q + 1]); q += 2) {
      if (decode_coded(hist[q], hist[q + 1]) == unit) return q;
    }
  }
  return std::nullopt;
}

std::optional<int> remove_unit_from_move(History& hist, size_t j) {
  repair_history(hist);
  size_t end = history_end(hist);
  if (j + 1 >= end || !is_payload(hist[j]) || !is_payload(hist[j + 1])) return std::nullopt;
  // j must lie in the unit list of a move record: walk back over whole entries to its code.
  size_t p = j;
  while (p >= 2 && is_payload(hist[p - 1]) && is_payload(hist[p - 2])) p -= 2;
  if (p == 0 || (hist[p - 1] != kEvTacticalMove && hist[p - 1] != kEvStrategicMove)) return std::nullopt;
  size_t q = j + 2;
  while (q + 1 < end && is_payload(hist[q]) && is_payload(hist[q + 1])) q += 2;
  // The list's terminator must be the path mark; the start hex follows it.
  if (q >= end || hist[q] != kPathMark) return std::nullopt;
  std::optional<int> start = read_coded(hist, q + 1);
  if (!start) return std::nullopt;
  // Everything from j + 2 up to and including the end mark moves two places down; the allocation stays.
  hist.edit([&](std::vector<uint8_t>& b) {
    std::copy(b.begin() + static_cast<std::ptrdiff_t>(j + 2), b.begin() + static_cast<std::ptrdiff_t>(end + 1),
              b.begin() + static_cast<std::ptrdiff_t>(j));
    b[end - 1] = kHistEnd;
    b[end] = kHistEnd;
  });
  return start;
}

namespace {

// Length of the move record at i that has no units, as far as its structure goes (at least the code and
// the first path mark); a record cut short loses only the bytes it has.
size_t empty_move_length(std::span<const uint8_t> hist, size_t i, size_t end) {
  bool tactical = hist[i] == kEvTacticalMove;
  size_t q = i + 2;  // after code and first path mark
  auto coded = [&]() {
    if (q + 1 < end && is_payload(hist[q]) && is_payload(hist[q + 1])) {
      q += 2;
      return true;
    }
    return false;
  };
  if (!coded()) return q - i;
  if (q >= end || hist[q] != kPathMark) return q - i;
  ++q;
  if (tactical) {
    while (q < end && is_direction(hist[q])) ++q;
    if (q >= end || hist[q] != kPathMark) return q - i;
    ++q;
  }
  coded();
  return q - i;
}

}  // namespace

size_t drop_empty_moves(History& hist) {
  repair_history(hist);
  size_t end = history_end(hist);
  size_t removed = 0;
  // One compacting pass: the same result as shifting the rest left over each record and looking at the
  // same index again, without moving the tail once per record.
  hist.edit([&](std::vector<uint8_t>& b) {
    size_t w = 0;
    size_t r = 0;
    while (r < end) {
      bool move = b[r] == kEvTacticalMove || b[r] == kEvStrategicMove;
      if (move && r + 1 < end && b[r + 1] == kPathMark) {
        r += empty_move_length(b, r, end);
        ++removed;
        continue;
      }
      b[w++] = b[r++];
    }
    // The end mark moves down with the content; the allocation stays as it was.
    std::fill(b.begin() + static_cast<std::ptrdiff_t>(w), b.begin() + static_cast<std::ptrdiff_t>(end + 1), kHistEnd);
  });
  return removed;
}

std::optional<HistoryEvent> decode_event(std::span<const uint8_t> hist, size_t i) {
  return decode_event(hist, i, history_end(hist));
}

std::optional<HistoryEvent> decode_event(std::span<const uint8_t> hist, size_t i, size_t end) {
  end = std::min(end, hist.size());  // a 254 before end is no payload either, so no read passes it
  if (i >= end) return std::nullopt;
  HistoryEvent ev;
  ev.code = hist[i];
  ev.index = i;
  size_t q = i + 1;
  auto coded = [&](int& out) {
    if (q + 1 < end && is_payload(hist[q]) && is_payload(hist[q + 1])) {
      out = decode_coded(hist[q], hist[q + 1]);
      q += 2;
      return true;
    }
    return false;
  };
  auto mark = [&](uint8_t m) {
    if (q < end && hist[q] == m) {
      ++q;
      return true;
    }
    return false;
  };
  auto finish = [&](bool ok) {
    ev.complete = ok;
    ev.next = q;
    return ev;
  };
  switch (ev.code) {
    case kEvTacticalMove:
    case kEvStrategicMove: {
      q = read_list(hist, q, end, ev.units, SIZE_MAX);
      if (!mark(kPathMark) || !coded(ev.start_hex) || !mark(kPathMark)) return finish(false);
      if (ev.code == kEvTacticalMove) {
        while (q < end && is_direction(hist[q])) ev.directions.push_back(hist[q++]);
        if (!mark(kPathMark)) return finish(false);
      }
      return finish(coded(ev.dest_hex));
    }
    case kEvCombat: {
      CombatLists c = read_combat_record(hist, i, end);
      ev.units = std::move(c.attackers);
      ev.defenders = std::move(c.defenders);
      ev.has_defender_mark = c.has_defender_mark;
      q = c.next;
      return finish(true);
    }
    case kEvRemoved: return finish(coded(ev.unit));
    case kEvAdded: return finish(coded(ev.unit) && coded(ev.hex) && coded(ev.class_));
    case kEvClassChange: return finish(coded(ev.unit) && coded(ev.class_));
    case kEvValueChange: {
      if (!coded(ev.unit)) return finish(false);
      if (q >= end || !is_payload(hist[q])) return finish(false);
      ev.value_index = hist[q++] - kPayloadMin;
      return finish(coded(ev.old_value) && coded(ev.new_value));
    }
    case kEvDieRoll:
      while (q < end && is_payload(hist[q])) ev.dice.push_back(hist[q++] - kPayloadMin);
      return finish(true);
    case kEvComment:
      while (q < end && is_payload(hist[q])) ev.comment.push_back(static_cast<char>(hist[q++]));
      return finish(true);
    case kCombatEnd: return finish(true);
    default: return std::nullopt;
  }
}

std::vector<HistoryEvent> decode_events(std::span<const uint8_t> hist) {
  std::vector<HistoryEvent> out;
  size_t end = history_end(hist);
  size_t i = snapshot_end(hist);
  while (i < end) {
    auto ev = decode_event(hist, i);
    if (!ev) {
      ++i;
      continue;
    }
    i = std::max(ev->next, i + 1);
    out.push_back(std::move(*ev));
  }
  return out;
}

namespace {

size_t list_length(std::span<const int16_t> list, size_t limit) {
  size_t n = 0;
  while (n < list.size() && n < limit && list[n] != -1) ++n;
  return n;
}

void put_list(History& hist, size_t& at, std::span<const int16_t> list, size_t n) {
  for (size_t k = 0; k < n; ++k, at += 2) put_coded(hist, at, list[k]);
}

}  // namespace

std::optional<uint16_t> write_tactical_move(History& hist, std::span<const int16_t> unit_list, int start_hex,
                                            std::span<const uint8_t> directions, int dest_hex) {
  size_t u = list_length(unit_list, SIZE_MAX);
  auto at = append_history(hist, tactical_move_length(u, directions.size()));
  if (!at) return at;
  size_t q = *at;
  hist.set(q++, kEvTacticalMove);
  put_list(hist, q, unit_list, u);
  hist.set(q++, kPathMark);
  put_coded(hist, q, start_hex);
  q += 2;
  hist.set(q++, kPathMark);
  // A direction code outside 10..15 would read as structure; north stands in for it.
  for (uint8_t d : directions) hist.set(q++, is_direction(d) ? d : kDirNorth);
  hist.set(q++, kPathMark);
  put_coded(hist, q, dest_hex);
  return at;
}

std::optional<uint16_t> write_strategic_move(History& hist, std::span<const int16_t> unit_list, int start_hex,
                                             int dest_hex) {
  size_t u = list_length(unit_list, SIZE_MAX);
  auto at = append_history(hist, strategic_move_length(u));
  if (!at) return at;
  size_t q = *at;
  hist.set(q++, kEvStrategicMove);
  put_list(hist, q, unit_list, u);
  hist.set(q++, kPathMark);
  put_coded(hist, q, start_hex);
  q += 2;
  hist.set(q++, kPathMark);
  put_coded(hist, q, dest_hex);
  return at;
}

std::optional<uint16_t> record_combat(History& hist, std::span<const int16_t> attacking,
                                      std::span<const int16_t> defending) {
  size_t a = list_length(attacking, kMaxCombatList), d = list_length(defending, kMaxCombatList);
  auto at = append_history(hist, combat_record_length(a, d));
  if (!at) return at;
  size_t q = *at;
  hist.set(q++, kEvCombat);
  put_list(hist, q, attacking, a);
  hist.set(q++, kDefenderMark);
  put_list(hist, q, defending, d);
  return at;
}

std::optional<uint16_t> record_combat_copy(History& hist, std::span<const int16_t> attacking,
                                           std::span<const int16_t> defending) {
  size_t d = list_length(defending, kMaxCombatList);
  if (d > 0) return record_combat(hist, attacking, defending);
  size_t a = list_length(attacking, kMaxCombatList);
  auto at = append_history(hist, combat_copy_length(a, 0));
  if (!at) return at;
  size_t q = *at;
  hist.set(q++, kEvCombat);
  put_list(hist, q, attacking, a);
  return at;
}

std::optional<uint16_t> write_unit_removed(History& hist, int unit) {
  auto at = append_history(hist, removed_length());
  if (!at) return at;
  hist.set(*at, kEvRemoved);
  put_coded(hist, *at + 1u, unit);
  return at;
}

std::optional<uint16_t> write_unit_added(History& hist, int unit, int hex, int class_) {
  auto at = append_history(hist, added_length());
  if (!at) return at;
  hist.set(*at, kEvAdded);
  put_coded(hist, *at + 1u, unit);
  put_coded(hist, *at + 3u, hex);
  put_coded(hist, *at + 5u, class_);
  return at;
}

std::optional<uint16_t> write_class_change(History& hist, int unit, int new_class) {
  auto at = append_history(hist, class_change_length());
  if (!at) return at;
  hist.set(*at, kEvClassChange);
  put_coded(hist, *at + 1u, unit);
  put_coded(hist, *at + 3u, new_class);
  return at;
}

std::optional<uint16_t> write_value_change(History& hist, int unit, int value_index, int old_value, int new_value) {
  auto at = append_history(hist, value_change_length());
  if (!at) return at;
  hist.set(*at, kEvValueChange);
  put_coded(hist, *at + 1u, unit);
  hist.set(*at + 3u, static_cast<uint8_t>(std::clamp(value_index, 0, 5) + kPayloadMin));
  put_coded(hist, *at + 4u, old_value);
  put_coded(hist, *at + 6u, new_value);
  return at;
}

std::optional<uint16_t> write_die_roll(History& hist, std::span<const int> results) {
  auto at = append_history(hist, die_roll_length(results.size()));
  if (!at) return at;
  size_t q = *at;
  hist.set(q++, kEvDieRoll);
  // A result + 20 must stay a payload byte (20..253).
  for (int r : results) hist.set(q++, static_cast<uint8_t>(std::clamp(r, 0, 233) + kPayloadMin));
  return at;
}

std::optional<uint16_t> write_comment(History& hist, std::string_view text) {
  size_t n = std::min(text.size(), kMaxCommentLength);
  auto at = append_history(hist, comment_length(n));
  if (!at) return at;
  size_t q = *at;
  hist.set(q++, kEvComment);
  for (size_t k = 0; k < n; ++k) {
    auto c = static_cast<uint8_t>(text[k]);
    hist.set(q++, (c >= 32 && c <= 126) ? c : static_cast<uint8_t>(' '));
  }
  return at;
}

std::optional<uint16_t> write_combat_end(History& hist) {
  auto at = append_history(hist, combat_end_length());
  if (at) hist.set(*at, kCombatEnd);
  return at;
}

std::vector<ha> build_history_array(std::span<const uint8_t> hist) {
  size_t n = snapshot_count(hist);
  std::vector<ha> table(n + 1);
  for (size_t j = 0; j < n; ++j) {
    int loc = decode_coded(hist[4 * j], hist[4 * j + 1]);
    int cls = decode_coded(hist[4 * j + 2], hist[4 * j + 3]);
    table[j].loc = static_cast<int16_t>(loc > INT16_MAX ? kOffMap : loc);
    table[j].class_ = static_cast<int16_t>(std::min(cls, int{INT16_MAX}));
  }
  table[n] = ha{};  // sentinel: loc 30000
  return table;
}

bool in_history_array(std::span<const ha> table, int unit) {
  return unit >= 0 && static_cast<size_t>(unit) + 1 < table.size();
}

bool apply_unit_added(std::vector<ha>& table, int unit, int hex, int class_) {
  // The old sentinel stays where it was (as a copy) and a new one follows it.
  if (table.empty()) table.push_back(ha{});
  table.push_back(ha{});
  if (!in_history_array(table, unit)) return false;
  table[static_cast<size_t>(unit)] = ha{static_cast<int16_t>(std::clamp(hex, -1, int{INT16_MAX})),
                                        static_cast<int16_t>(std::clamp(class_, -1, int{INT16_MAX}))};
  return true;
}

bool apply_unit_removed(std::vector<ha>& table, int unit) {
  if (!in_history_array(table, unit)) return false;
  table[static_cast<size_t>(unit)] = ha{-1, -1};
  return true;
}

bool set_history_loc(std::vector<ha>& table, int unit, int loc) {
  if (!in_history_array(table, unit)) return false;
  table[static_cast<size_t>(unit)].loc = static_cast<int16_t>(std::clamp(loc, -1, int{INT16_MAX}));
  return true;
}

bool set_history_class(std::vector<ha>& table, int unit, int class_) {
  if (!in_history_array(table, unit)) return false;
  table[static_cast<size_t>(unit)].class_ = static_cast<int16_t>(std::clamp(class_, -1, int{INT16_MAX}));
  return true;
}

}  // namespace formats
