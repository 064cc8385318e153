// The turn history walks and edits on arbitrary buffers (with or without an end mark): combat numbering,
// last-move search, both ERASE MOVE edits, decoding with the position table, the batch scan and appends
// at the 65,535-byte limit. The sanitizers catch any step outside the buffer.
#include <algorithm>
#include <cstdlib>

#include "formats/history.h"

using namespace formats;

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const History raw(data, data + size);
  const size_t end = history_end(raw);

  size_t combats = count_combats(raw);
  for (size_t k = 1; k <= 6; ++k) {
    auto c = find_combat(raw, k);
    check(c.has_value() == (k <= combats));
    if (c) check(c->next <= end && c->attackers.size() <= kMaxCombatList && c->defenders.size() <= kMaxCombatList);
  }

  // Units named by the input itself, so the searches find something.
  std::vector<int> wanted{0, 1, 2, 1000};
  for (size_t i = 0; i + 1 < size && wanted.size() < 8; i += 7) wanted.push_back(decode_coded(data[i], data[i + 1]));
  for (int u : wanted) {
    auto j = find_last_move(raw, u);
    if (j) check(*j + 1 < end);
  }

  // Replay walk over the position table, bounds-checked by the table helpers.
  std::vector<ha> table = build_history_array(raw);
  check(!table.empty() && table.back().loc == static_cast<int16_t>(kEndLoc));
  for (const HistoryEvent& ev : decode_events(raw)) {
    check(ev.index < end && ev.next <= end);
    if (!ev.complete) continue;
    switch (ev.code) {
      case kEvAdded: apply_unit_added(table, ev.unit, ev.hex, ev.class_); break;
      case kEvRemoved: apply_unit_removed(table, ev.unit); break;
      case kEvClassChange: set_history_class(table, ev.unit, ev.class_); break;
      case kEvTacticalMove:
      case kEvStrategicMove:
        for (int u : ev.units) set_history_loc(table, u, ev.dest_hex);
        break;
      default: break;
    }
  }

  // ERASE MOVE on a copy: every erase shortens the content by two, the drop never lengthens it.
  History h = raw;
  for (int u : wanted) {
    while (auto j = find_last_move(h, u)) {
      size_t before = history_end(h);
      if (!remove_unit_from_move(h, *j)) break;
      check(history_end(h) + 2 == before);
    }
    size_t before = history_end(h);
    drop_empty_moves(h);
    check(history_end(h) <= before && history_end(h) < h.size());
  }

  History b = raw;
  size_t f = batch_first_combat(b);
  check(f >= 1 && f <= count_combats(b) + 1);
  check(history_end(b) < b.size());

  // Appends up to the limit are granted; one byte more is refused and changes nothing. Every eighth input
  // only: the 64K fill would otherwise slow the other walks down.
  if (size == 0 || data[0] % 8 != 0) return 0;
  History a = raw;
  size_t content = history_end(a);
  if (content <= kHistoryMaxContent) {
    auto at = append_history(a, kHistoryMaxContent - content);
    check(at.has_value() && *at == content && a.size() == kHistoryMaxContent + 1);
    std::fill(a.begin(), a.end() - 1, uint8_t{30});
    History full = a;
    check(!append_history(a, 1) && !write_combat_end(a) && a == full);
  } else {
    check(!append_history(a, 1) && a == raw);
  }
  return 0;
}
