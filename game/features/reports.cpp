// The four printed reports: unit classes, units, the turn replay in words, force pools. Every line stays
// within 80 columns; names and numbers from the tables are read only where they exist.
#include <algorithm>
#include <string>
#include <vector>

#include "formats/history.h"
#include "game/core/geometry.h"
#include "game/core/hex_label.h"
#include "game/features/printouts.h"
#include "game/units/units.h"

namespace zano {

namespace {

constexpr const char* kCrLf = "\r\n";
constexpr const char* kLfCr = "\n\r";

// A number right-aligned in w places, capped at the largest w digits hold.
std::string num(int v, int w) {
  int cap = 1;
  for (int i = 0; i < w; ++i) cap *= 10;
  v = std::clamp(v, 0, cap - 1);
  std::string s = std::to_string(v);
  return std::string(static_cast<size_t>(w) - s.size(), ' ') + s;
}

char printable(uint8_t b) { return b < 32 ? ' ' : static_cast<char>(b); }

std::string plain12(const Name12& n) {
  std::string s;
  for (uint8_t b : n) s += printable(b);
  return s;
}

const Name12* class_name(const Game& g, int c) {
  return valid_class(g, c) ? &g.saved.classes[static_cast<size_t>(c)].name : nullptr;
}

std::string class_plain(const Game& g, int c) {
  const Name12* n = class_name(g, c);
  return n ? plain12(*n) : std::string(12, ' ');
}

// "[" the name up to its first control byte "]"; an unknown class is an empty pair.
std::string class_bracketed(const Game& g, int c) {
  std::string s = "[";
  if (const Name12* n = class_name(g, c))
    for (uint8_t b : *n) {
      if (b < 32) break;
      s += static_cast<char>(b);
    }
  return s + "]";
}

int class_name_length(const Game& g, int c) { return static_cast<int>(class_bracketed(g, c).size()) - 2; }

std::string player_plain(const Game& g, int p) {
  if (p < 0 || p >= static_cast<int>(g.saved.players.size())) return std::string(12, ' ');
  return plain12(g.saved.players[static_cast<size_t>(p)].name);
}

int class_player(const Game& g, int c) { return valid_class(g, c) ? g.saved.classes[static_cast<size_t>(c)].player : kNoPlayer; }

std::string symbol_name(const Game& g, int sym) {
  if (sym < 0 || sym >= g.syms.last_unitsym_number || sym >= static_cast<int>(g.syms.sym_names.size()))
    return std::string(10, ' ');
  std::string s;
  for (uint8_t b : g.syms.sym_names[static_cast<size_t>(sym)].name) s += printable(b);
  return s;
}

// A value name: its characters up to the first zero byte (at most 8); in 8 places when padded.
std::string value_name(const std::array<uint8_t, 48>& names, int i, bool padded, bool stop_below_32) {
  std::string s;
  for (int k = 0; k < 8; ++k) {
    const uint8_t b = names[static_cast<size_t>(8 * i + k)];
    if (b == 0 || (stop_below_32 && b < 32)) break;
    s += printable(b);
  }
  if (padded) s.resize(8, ' ');
  return s;
}

// The six value names, three to a line, as the class and unit lists end.
std::string value_name_lines(const std::array<uint8_t, 48>& names) {
  std::string s;
  for (int i = 0; i < 6; ++i) {
    s += std::to_string(i + 1) + "-" + value_name(names, i, true, false) + "   ";
    if (i == 2) s += std::string(kCrLf) + std::string(18, ' ');
  }
  return s;
}

const city_struct* placename_of(const Game& g, int h) {
  if (!loc_on_map(g, h) || !(g.map.hex[static_cast<size_t>(h)].other & kHasPlacename)) return nullptr;
  for (const auto& c : g.map.cities) {
    if (c.loc == kEndLoc) break;
    if (c.loc == h) return &c;
  }
  return nullptr;
}

// The compact hex label, with "/" and the placename when the hex has one. A hex off the map is
// "OFFMAP" (the number with MAPSHEETS off).
std::string label(Game& g, int h) {
  if (g.opt.use_mapsheets == 0) return num(h, 5);
  if (!loc_on_map(g, h)) return "OFFMAP";
  const auto l = hex_label(g, h).chars;
  std::string s;
  for (int i = 0; i < 6; ++i) {
    if (l[i] == 0) {
      if (i < 2) continue;
      break;
    }
    s += static_cast<char>(l[i]);
  }
  if (const city_struct* c = placename_of(g, h)) s += "/" + plain12(c->name);
  return s;
}
int label_width(const Game& g, int h) { return placename_of(g, h) ? 19 : 6; }

}  // namespace

std::string unit_classes_report(Game& g) {
  std::string s = std::string(kCrLf) + std::string(29, ' ') + "- UNIT CLASS LIST -" + kCrLf + kCrLf + kCrLf +
                  "  CLASS NAME      SYMBOL       PLAYER        CLASS VALUES (IDENTIFED AT END)" + kCrLf;
  for (const auto& c : g.saved.classes) {
    if (c.sym == kEndClassSym) break;
    s += kCrLf;
    if (c.sym == kNoClassSym) continue;
    s += "  " + plain12(c.name) + "   " + symbol_name(g, c.sym) + "   " + player_plain(g, c.player) + "   ";
    for (int16_t v : c.value) s += num(stored_value(v), 3) + "  ";
  }
  return s + kCrLf + "  CLASS VALUES:   " + value_name_lines(g.saved.classval);
}

std::string units_report(Game& g) {
  std::string s = std::string(kCrLf) + std::string(28, ' ') + "- CURRENT UNIT LIST -" + kCrLf + kCrLf + kCrLf +
                  " NUMBER & UNIT ID     PLAYER       UNIT VALUES (ID AT END)   LOCATION" + kCrLf;
  for (const auto& u : g.saved.unit_info) {
    if (u.loc == kEndLoc) break;
    if (u.unitnum < 0) continue;  // free slots are not units
    s += kCrLf;
    s += " " + (u.unitnum == 0 ? std::string(5, ' ') : num(u.unitnum, 4) + ":");
    s += class_plain(g, u.class_) + "  " + player_plain(g, class_player(g, u.class_)) + "  ";
    for (int16_t v : u.values) s += num(stored_value(v), 3) + " ";
    s += " " + label(g, u.loc);
  }
  return s + kCrLf + "   UNIT VALUES:   " + value_name_lines(g.saved.unitval);
}

std::string force_pools_report(Game& g) {
  std::string s = std::string(kCrLf) + std::string(30, ' ') + "- FORCE POOL LIST -" + kCrLf;
  const int classes = class_count(g);
  const int pools = pool_count(g);
  for (int p = 0; p < pools; ++p) {
    const auto& pl = g.saved.pools[static_cast<size_t>(p)];
    s += std::string(kCrLf) + kCrLf + "    " + plain12(pl.name) + "  " + num(pl.qty_in_pool, 4) + " Total Units" + kCrLf;
    int on_line = 0;
    for (int c = 0; c < classes; ++c) {
      const int q = pool_qty(g, p, c);
      if (q == 0) continue;
      s += std::string(on_line == 0 ? 8 : 3, ' ') + num(q, 4) + "  " + class_plain(g, c);
      if (++on_line == 3) {
        s += kCrLf;
        on_line = 0;
      }
    }
  }
  return s;
}

// ---- the turn replay ----

namespace {

class ReplayReport {
 public:
  explicit ReplayReport(Game& g) : g_(g), h_(g.saved.history) {}

  std::string run() {
    const size_t end = formats::history_end(h_);
    size_t i = 0;
    // The starting snapshot: coded hex and class per unit record.
    while (i + 3 < end && formats::is_payload(h_[i]) && formats::is_payload(h_[i + 1]) &&
           formats::is_payload(h_[i + 2]) && formats::is_payload(h_[i + 3])) {
      hex_.push_back(formats::decode_coded(h_[i], h_[i + 1]));
      class_.push_back(formats::decode_coded(h_[i + 2], h_[i + 3]));
      i += 4;
    }
    while (i < end && formats::is_payload(h_[i])) ++i;  // a snapshot cut short
    end_ = end;
    out(kCrLf);
    out(std::string(30, ' ') + "- TURN REPLAY -");
    out(kCrLf);
    out(kCrLf);
    out(kCrLf);
    int prev = -1;
    while (i < end_) {
      const uint8_t b = h_[i];
      if (!is_event(b)) {
        ++i;
        continue;
      }
      if (prev >= 0 && b != prev) out(kLfCr);
      prev = b;
      const size_t next = b == formats::kEvCombat ? combat(i) : event(i);
      if (next == i) {  // a damaged event: its code is stepped over
        ++i;
        continue;
      }
      out(kCrLf);
      i = next;
    }
    return s_;
  }

 private:
  static bool is_event(uint8_t b) { return b <= 7 || b == 9; }

  // Text out, keeping the printed column: a piece that would pass column 80 goes on a wrapped line.
  void out(const std::string& t) {
    for (char c : t) {
      s_ += c;
      col_ = (c == '\r' || c == '\n') ? 0 : col_ + 1;
    }
  }
  void piece(const std::string& t) {
    if (col_ > 5 && col_ + static_cast<int>(t.size()) > 80) wrap();
    out(t);
  }
  void wrap() {
    out(std::string(kCrLf) + "     ");
    pos_ = 5;
  }

  std::optional<int> coded(size_t i) const {
    if (i + 1 >= end_) return std::nullopt;
    return formats::read_coded(h_, i);
  }

  void ensure_unit(int u) {
    if (u >= 0 && u <= formats::kCodedMax && static_cast<size_t>(u) >= hex_.size()) {
      hex_.resize(static_cast<size_t>(u) + 1, kOffMap);
      class_.resize(static_cast<size_t>(u) + 1, -1);
    }
  }
  int report_hex(int u) const { return u >= 0 && static_cast<size_t>(u) < hex_.size() ? hex_[static_cast<size_t>(u)] : kOffMap; }
  int report_class(int u) const { return u >= 0 && static_cast<size_t>(u) < class_.size() ? class_[static_cast<size_t>(u)] : -1; }

  // The unit entry at the current position; false when it does not fit.
  bool unit_entry(int u) {
    const int n = class_name_length(g_, report_class(u));
    if (pos_ + 5 > 70 || pos_ + n + 5 >= 71) return false;
    const auto& t = g_.saved.unit_info;
    const int unitnum = (u >= 0 && static_cast<size_t>(u) + 1 < t.size()) ? t[static_cast<size_t>(u)].unitnum : -1;
    // Number 0 and a freed slot print no number.
    const std::string number = unitnum <= 0 ? std::string(5, ' ') : num(unitnum, 4) + "-";
    piece(number + class_bracketed(g_, report_class(u)));
    pos_ += n + 5;
    return true;
  }

  // A list of coded units from i up to the first byte that is not payload.
  std::vector<int> units_from(size_t& i) const {
    std::vector<int> v;
    while (auto u = coded(i)) {
      v.push_back(*u);
      i += 2;
    }
    return v;
  }

  // One event other than a combat; the index after it, or i when it is damaged.
  size_t event(size_t i) {
    const uint8_t code = h_[i];
    switch (code) {
      case formats::kEvTacticalMove:
      case formats::kEvStrategicMove: return move(i);
      case formats::kEvRemoved: {
        auto u = coded(i + 1);
        if (!u) return i;
        pos_ = 10;
        out(" REMOVE:  ");
        unit_entry(*u);
        piece(" in hex ");
        piece(label(g_, report_hex(*u)));
        piece(" from map.");
        ensure_unit(*u);
        if (static_cast<size_t>(*u) < hex_.size()) hex_[static_cast<size_t>(*u)] = kOffMap;
        return i + 3;
      }
      case formats::kEvAdded: {
        auto u = coded(i + 1), hx = coded(i + 3), c = coded(i + 5);
        if (!u || !hx || !c) return i;
        ensure_unit(*u);
        if (static_cast<size_t>(*u) < hex_.size()) {
          hex_[static_cast<size_t>(*u)] = *hx;
          class_[static_cast<size_t>(*u)] = *c;
        }
        pos_ = 9;
        out(" PLACE:  ");
        unit_entry(*u);
        piece(" in hex ");
        piece(label(g_, report_hex(*u)) + ".");
        return i + 7;
      }
      case formats::kEvClassChange: {
        auto u = coded(i + 1), c = coded(i + 3);
        if (!u || !c) return i;
        pos_ = 10;
        out(" CHANGE:  ");
        unit_entry(*u);
        piece(" in hex ");
        piece(label(g_, report_hex(*u)));
        piece(" To " + class_bracketed(g_, *c) + ".");
        ensure_unit(*u);
        if (static_cast<size_t>(*u) < class_.size()) class_[static_cast<size_t>(*u)] = *c;
        return i + 5;
      }
      case formats::kEvValueChange: {
        auto u = coded(i + 1);
        if (!u || i + 3 >= end_ || !formats::is_payload(h_[i + 3])) return i;
        const int idx = h_[i + 3] - formats::kPayloadMin;
        auto old_v = coded(i + 4), new_v = coded(i + 6);
        if (idx > 5 || !old_v || !new_v) return i;
        pos_ = 1;
        out(" ");
        unit_entry(*u);
        piece(" in " + label(g_, report_hex(*u)));
        piece(" Value " + std::to_string(idx + 1) + " " + value_name(g_.saved.unitval, idx, false, true));
        // A line that would pass 80 goes on before " Was ".
        const std::string rest = " Was " + num(*old_v, 3) + " Changed to " + num(*new_v, 3) + ".";
        if (col_ + static_cast<int>(rest.size()) > 80) wrap();
        out(rest);
        return i + 8;
      }
      case formats::kEvDieRoll: {
        size_t j = i + 1;
        out(" DIE ROLL(s):  ");
        int on_line = 0;
        while (j < end_ && h_[j] >= formats::kPayloadMin) {
          if (on_line == 16) {  // 16 results fill a line of 77 characters
            out(std::string(kCrLf) + " DIE ROLL(s):  ");
            on_line = 0;
          }
          if (on_line > 0) out(", ");
          out(num(h_[j] - formats::kPayloadMin, 2));
          ++on_line;
          ++j;
        }
        return j;
      }
      case formats::kEvComment: {
        size_t j = i + 1;
        out(" COMMENT:  ");
        while (j < end_ && h_[j] >= formats::kPayloadMin) {
          const char c = h_[j] > 126 ? ' ' : printable(h_[j]);
          piece(std::string(1, c));
          ++j;
        }
        return j;
      }
      default: return i;
    }
  }

  size_t move(size_t i) {
    const bool tactical = h_[i] == formats::kEvTacticalMove;
    size_t j = i + 1;
    const std::vector<int> moved = units_from(j);
    if (j >= end_ || h_[j] != formats::kPathMark) return i;
    auto from = coded(j + 1);
    if (!from) return i;
    j += 3;
    if (j >= end_ || h_[j] != formats::kPathMark) return i;
    ++j;
    std::vector<uint8_t> dirs;
    if (tactical) {
      while (j < end_ && formats::is_direction(h_[j])) dirs.push_back(h_[j++]);
      if (j >= end_ || h_[j] != formats::kPathMark) return i;
      ++j;
    }
    auto to = coded(j);
    if (!to) return i;
    j += 2;

    out(tactical ? " TACTICAL MOVE:  " : " STRATEGIC MOVE: ");
    pos_ = 18;
    bool first = true;
    for (int u : moved) {
      if (pos_ + 16 > 70) {
        wrap();
        first = true;
      }
      if (!first) {
        out(", ");
        pos_ += 2;
      }
      if (!unit_entry(u)) {
        wrap();
        unit_entry(u);
      }
      first = false;
    }
    if (pos_ + 17 > 70) wrap();
    piece("  Move from hex: ");
    pos_ += 13;
    const int wf = label_width(g_, *from);
    if (pos_ + wf > 70) wrap();
    piece(label(g_, *from));
    pos_ += wf;
    if (tactical) {
      if (pos_ + 17 > 70) wrap();
      piece("  Directions: ");
      pos_ += 14;
      static const char* const kNames[] = {"N", "NE", "SE", "S", "SW", "NW"};
      bool first_dir = true;
      for (uint8_t d : dirs) {
        if (pos_ + 4 > 70) wrap();
        else if (!first_dir) {
          out(", ");
          pos_ += 2;
        }
        const std::string name = kNames[d - formats::kDirNorth];
        piece(name);
        pos_ += static_cast<int>(name.size());
        first_dir = false;
      }
    }
    if (pos_ + 7 > 70) wrap();
    piece("  To: ");
    if (pos_ + label_width(g_, *to) + 5 > 70) wrap();
    piece(label(g_, *to) + ".");
    for (int u : moved) {
      ensure_unit(u);
      if (u >= 0 && static_cast<size_t>(u) < hex_.size()) hex_[static_cast<size_t>(u)] = *to;
    }
    return j;
  }

  // The attackers or defenders of a combat, each hex introduced by its "In hex:" line.
  void side(const std::vector<int>& list) {
    int last_hex = -1;
    bool first = true;
    for (int u : list) {
      const int hx = report_hex(u);
      if (first || hx != last_hex) {
        out(kLfCr);
        out("    In hex:  ");
        pos_ = 14;
        const int w = label_width(g_, hx);
        if (pos_ + w > 70) wrap();
        out(label(g_, hx) + "- ");
        pos_ += w + 2;  // the label counts, so the units after it stay within the line
      }
      last_hex = hx;
      first = false;
      if (pos_ + 16 > 70) wrap();
      if (!unit_entry(u)) {
        out(std::string(kCrLf) + "     ");
        pos_ = 5;
        unit_entry(u);
      }
    }
  }

  struct Record {
    std::vector<int> attackers, defenders;
    size_t after = 0;  // the byte after the lists
  };
  Record record_at(size_t i) const {
    Record r;
    size_t j = i + 1;
    r.attackers = units_from(j);
    if (j < end_ && h_[j] == formats::kDefenderMark) {
      ++j;
      r.defenders = units_from(j);
    }
    r.after = j;
    return r;
  }

  void combat_heading(const Record& r, int number, bool batch) {
    if (batch && number > 1) {
      std::string dots;
      for (int k = 0; k < 35; ++k) dots += " .";
      piece(dots);  // after an event's line it goes on a line of its own
    }
    out(kLfCr);
    out(kLfCr);
    out(batch ? "  Attacking Units    Combat # " + num(number, 2) : std::string("  Attacking Units:            "));
    pos_ = 21;
    side(r.attackers);
    out(kLfCr);
    out(batch ? "  Defending Units    Combat # " + num(number, 2) : std::string("  Defending Units:            "));
    pos_ = 21;
    side(r.defenders);
    out(kLfCr);
  }

  // The events recorded inside a combat, up to the byte 1, 8 or 18 that ends them; its index.
  size_t combat_events(size_t j) {
    int prev = formats::kEvCombat;
    while (j < end_) {
      const uint8_t b = h_[j];
      if (b == formats::kEvCombat || b == formats::kDefenderMark || b == formats::kCombatEnd) break;
      if (!is_event(b)) {
        ++j;
        continue;
      }
      out(kLfCr);
      if (b != prev) out(kLfCr);
      prev = b;
      const size_t next = event(j);
      j = next == j ? j + 1 : next;
    }
    return j;
  }

  size_t combat(size_t i) {
    // The form: any event or mark inside the block (other than records and defender marks) makes it a
    // single battle; a block of bare records is an identification batch.
    size_t mark = i + 1;
    bool single = false;
    while (mark < end_ && h_[mark] != formats::kCombatEnd) {
      const uint8_t b = h_[mark];
      if (b < formats::kPayloadMin && b != formats::kEvCombat && b != formats::kDefenderMark) single = true;
      ++mark;
    }
    out(kLfCr);
    out(single ? "***  COMBAT     (SINGLE BATTLE AND RESULTS)    ***"
               : "***  COMBAT  (IDENTIFIED FIRST, THEN RESOLVED) ***");
    if (single) {
      const Record r = record_at(i);
      combat_heading(r, 1, false);
      const size_t j = combat_events(r.after);
      out(kLfCr);
      out("***  END COMBAT");
      return j;
    }
    // The batch's own records, up to its end mark.
    std::vector<Record> ids;
    for (size_t j = i; j < mark;) {
      if (h_[j] == formats::kEvCombat) {
        ids.push_back(record_at(j));
        j = std::max(ids.back().after, j + 1);
      } else {
        ++j;
      }
    }
    const int m = static_cast<int>(ids.size());
    size_t j = mark < end_ ? mark + 1 : end_;
    // Resolution copies follow the end mark; a batch that was never resolved prints its own records.
    const bool resolved = j < end_ && h_[j] == formats::kEvCombat;
    if (!resolved) {
      for (int k = 0; k < m; ++k) combat_heading(ids[static_cast<size_t>(k)], k + 1, true);
      out(kLfCr);
      out("***  END COMBAT");
      return mark;
    }
    for (int k = 1; k <= m; ++k) {
      if (j >= end_ || h_[j] != formats::kEvCombat) break;
      const Record r = record_at(j);
      combat_heading(r, k, true);
      j = combat_events(r.after);
      if (k < m && j < end_ && h_[j] == formats::kCombatEnd) ++j;
    }
    out(kLfCr);
    out("***  END COMBAT");
    return j;
  }

  Game& g_;
  const formats::History& h_;
  size_t end_ = 0;
  std::vector<int> hex_, class_;
  std::string s_;
  int col_ = 0;
  int pos_ = 1;
};

}  // namespace

std::string turn_replay_report(Game& g) { return ReplayReport(g).run(); }

}  // namespace zano
