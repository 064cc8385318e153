// The turn walker: the history's events in the replay's order, and the positions they lead to.
#include "formats/turn_walker.h"

#include <algorithm>

namespace formats {

namespace {

int16_t clamp16(int v) { return static_cast<int16_t>(std::clamp(v, -1, int{INT16_MAX})); }

// The codes of the events a walk plays: moves, removals, additions, changes, die rolls, comments.
bool is_event_code(uint8_t b) { return (b <= kEvComment && b != kEvCombat) || b == kEvStrategicMove; }

}  // namespace

TurnWalker::TurnWalker(std::span<const uint8_t> hist, int map_hexes, std::vector<ha>& table,
                       std::vector<uint16_t>* counts, WalkForm form)
    : hist_(hist), end_(history_end(hist)), hexes_(std::max(map_hexes, 0)), table_(table), counts_(counts),
      form_(form) {
  table_ = build_history_array(hist_);
  named_.resize(table_.size(), -1);
  for (size_t j = 0; j + 1 < table_.size(); ++j) named_[j] = table_[j].class_;
  if (counts_) {
    std::fill(counts_->begin(), counts_->end(), 0);
    // Only hexes of the map are counted: free slots (30001) and removed records (-1) have none.
    for (size_t j = 0; j + 1 < table_.size(); ++j) {
      const int loc = table_[j].loc;
      if (on_map(loc) && static_cast<size_t>(loc) < counts_->size()) ++(*counts_)[static_cast<size_t>(loc)];
    }
  }
  // Combats go by number: the k-th combat record of the whole buffer is combat k.
  for (size_t i = 0; i < end_; ++i)
    if (hist_[i] == kEvCombat) combat_at_.push_back(i);
  pos_ = snapshot_end(hist_);
}

bool TurnWalker::on_map(int loc) const { return loc != kEndLoc && loc != kOffMap && loc >= 0 && loc < hexes_; }

bool TurnWalker::known(int u) const { return in_history_array(table_, u); }

int TurnWalker::hex_of(int u) const {
  if (!known(u)) return -1;
  const int loc = table_[static_cast<size_t>(u)].loc;
  return on_map(loc) ? loc : -1;
}

int TurnWalker::class_of(int u) const { return known(u) ? table_[static_cast<size_t>(u)].class_ : -1; }

int TurnWalker::named_class(int u) const {
  return u >= 0 && static_cast<size_t>(u) < named_.size() && known(u) ? named_[static_cast<size_t>(u)] : -1;
}

void TurnWalker::set_named(int u, int cls) {
  if (u < 0) return;
  if (named_.size() < table_.size()) named_.resize(table_.size(), -1);
  if (static_cast<size_t>(u) < named_.size()) named_[static_cast<size_t>(u)] = clamp16(cls);
}

void TurnWalker::count_out(int h) {
  if (!counts_ || h < 0 || h >= hexes_ || static_cast<size_t>(h) >= counts_->size()) return;
  auto& c = (*counts_)[static_cast<size_t>(h)];
  if (c > 0) --c;
}

void TurnWalker::count_in(int h) {
  if (!counts_ || h < 0 || h >= hexes_ || static_cast<size_t>(h) >= counts_->size()) return;
  ++(*counts_)[static_cast<size_t>(h)];
}

void TurnWalker::add_record(int u, int hex, int cls) {
  const size_t old_last = table_.empty() ? 0 : table_.size() - 1;
  apply_unit_added(table_, u, hex, cls);
  if (!known(u)) {
    // A unit beyond the table (a turn never cleared while units existed): empty records up to it.
    table_.resize(static_cast<size_t>(u) + 2, ha{-1, -1});
    table_[static_cast<size_t>(u)] = ha{clamp16(hex), clamp16(cls)};
    table_.back() = ha{};
  }
  // The copy of the old sentinel left behind by a reused slot would end every walk of the table there.
  for (size_t j = old_last; j + 1 < table_.size(); ++j)
    if (table_[j].loc == static_cast<int16_t>(kEndLoc)) table_[j] = ha{-1, -1};
  set_named(u, cls);
  if (hex_of(u) >= 0) count_in(hex);
}

std::optional<CombatLists> TurnWalker::combat_record(int k) const {
  if (k < 1 || static_cast<size_t>(k) > combat_at_.size()) return std::nullopt;
  return read_combat_record(hist_, combat_at_[static_cast<size_t>(k) - 1], end_);
}

std::optional<TurnStep> TurnWalker::event_at(size_t i, bool in_combat) {
  auto ev = decode_event(hist_, i, end_);
  // An event cut short by a damaged history is stepped over a byte at a time, as any stray byte.
  if (!ev || !ev->complete) return std::nullopt;
  switch (ev->code) {
    case kEvTacticalMove:
    case kEvStrategicMove:
      if (ev->units.size() > kMaxMoveUnits) ev->units.resize(kMaxMoveUnits);
      break;
    case kEvDieRoll: {
      // The die roll also ends at 250 and above.
      ev->dice.clear();
      size_t q = i + 1;
      while (q < end_ && hist_[q] >= kPayloadMin && hist_[q] < 250) ev->dice.push_back(hist_[q++] - kPayloadMin);
      ev->next = q;
      break;
    }
    case kEvComment:
      if (ev->comment.size() > kMaxCommentLength) ev->comment.resize(kMaxCommentLength);
      break;
    case kCombatEnd:
    case kEvCombat: return std::nullopt;
    default: break;
  }
  TurnStep s;
  s.kind = TurnStep::Kind::Event;
  s.in_combat = in_combat;
  s.event = std::move(*ev);
  return s;
}

std::optional<TurnStep> TurnWalker::next() {
  apply();
  pending_.reset();
  auto stray = [&](size_t i, bool in_combat) {
    TurnStep s;
    s.kind = TurnStep::Kind::Stray;
    s.in_combat = in_combat;
    s.event.code = byte_at(i);
    s.event.index = i;
    s.event.next = i + 1;
    pos_ = i + 1;
    return s;
  };
  if (in_block_) {
    if (pos_ >= end_ || hist_[pos_] == kCombatEnd) {
      // The combat ends at its end mark, or at the history's end when it was never closed.
      TurnStep s;
      s.kind = TurnStep::Kind::CombatEnd;
      s.in_combat = true;
      s.combat = combat_++;
      s.event.code = kCombatEnd;
      s.event.index = pos_;
      if (pos_ < end_) ++pos_;
      s.event.next = pos_;
      in_block_ = false;
      return pending_ = s;
    }
    if (is_event_code(hist_[pos_])) {
      if (auto s = event_at(pos_, true)) {
        pos_ = s->event.next;
        return pending_ = std::move(s);
      }
    }
    return pending_ = stray(pos_, true);
  }

  if (pos_ >= end_) return std::nullopt;
  const uint8_t b = hist_[pos_];
  // The recap takes only the code byte of a change, die roll or comment outside combats: its payload
  // follows as strays.
  const bool recap_skips = form_ == WalkForm::Recap && b >= kEvClassChange && b <= kEvComment;
  if (is_event_code(b) && !recap_skips) {
    if (auto s = event_at(pos_, false)) {
      pos_ = s->event.next;
      return pending_ = std::move(s);
    }
  }
  if (b == kEvCombat) {
    if (auto c = combat_record(combat_)) {
      TurnStep s;
      s.kind = TurnStep::Kind::CombatStart;
      s.in_combat = true;
      s.combat = combat_;
      s.event.code = kEvCombat;
      s.event.index = c->start;
      s.event.next = c->next;
      s.event.units = std::move(c->attackers);
      s.event.defenders = std::move(c->defenders);
      s.event.has_defender_mark = c->has_defender_mark;
      pos_ = c->next;
      in_block_ = true;
      return pending_ = std::move(s);
    }
    // Fewer combats than met: a stray byte.
  }
  return pending_ = stray(pos_, false);
}

void TurnWalker::apply() {
  if (!pending_ || pending_->kind != TurnStep::Kind::Event) {
    pending_.reset();
    return;
  }
  const HistoryEvent& ev = pending_->event;
  switch (ev.code) {
    case kEvTacticalMove:
    case kEvStrategicMove:
      for (int u : ev.units) {
        // A unit removed earlier in the turn stays off the map.
        const int h = hex_of(u);
        if (h < 0) continue;
        count_out(h);
        set_history_loc(table_, u, ev.dest_hex);
        count_in(ev.dest_hex);
      }
      break;
    case kEvRemoved:
      if (known(ev.unit)) {
        count_out(hex_of(ev.unit));
        apply_unit_removed(table_, ev.unit);
      }
      break;
    case kEvAdded:
      if (ev.unit >= 0 && ev.unit <= kCodedMax) add_record(ev.unit, ev.hex, ev.class_);
      break;
    case kEvClassChange:
      if (known(ev.unit)) {
        set_history_class(table_, ev.unit, ev.class_);
        set_named(ev.unit, ev.class_);
      }
      break;
    default: break;
  }
  pending_.reset();
}

size_t TurnWalker::run(size_t events) {
  size_t walked = 0;
  while (walked < events) {
    const auto s = next();
    if (!s) break;
    if (s->kind == TurnStep::Kind::Event) ++walked;
  }
  apply();
  return walked;
}

CombatBlock TurnWalker::combat_block(const TurnStep& start) const {
  CombatBlock b;
  const size_t first = start.event.index;
  size_t mark = first + 1;
  bool bare = true;
  while (mark < end_ && hist_[mark] != kCombatEnd) {
    const uint8_t c = hist_[mark];
    if (c < kPayloadMin && c != kEvCombat && c != kDefenderMark) bare = false;
    ++mark;
  }
  b.bare = bare;
  if (!bare) return b;
  for (size_t j = first; j < mark;) {
    if (hist_[j] != kEvCombat) {
      ++j;
      continue;
    }
    b.records.push_back(read_combat_record(hist_, j, end_));
    j = std::max(b.records.back().next, j + 1);
  }
  return b;
}

}  // namespace formats
