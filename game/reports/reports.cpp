// The four printed reports: unit classes, units, the turn replay in words, force pools. Every line stays
// within 80 columns; names and numbers from the tables are read only where they exist.
#include <algorithm>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "formats/history.h"
#include "formats/name_text.h"
#include "formats/turn_walker.h"
#include "game/core/geometry.h"
#include "game/core/hex_label.h"
#include "game/reports/printouts.h"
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

// The class names a report prints, with the class table measured once: a report names a class per
// entry, and the table's end record is not looked for each time.
class Names {
 public:
  explicit Names(const Game& g) : g_(g), classes_(class_count(g)) {}

  int classes() const { return classes_; }
  const Name12* class_name(int c) const {
    return c >= 0 && c < classes_ ? &g_.saved.classes[static_cast<size_t>(c)].name : nullptr;
  }
  std::string class_plain(int c) const {
    const Name12* n = class_name(c);
    return n ? plain12(*n) : std::string(12, ' ');
  }
  // "[" the name up to its first control byte "]"; an unknown class is an empty pair.
  std::string class_bracketed(int c) const {
    const Name12* n = class_name(c);
    return "[" + (n ? formats::name_text(*n, formats::NameEnd::FirstControl) : std::string()) + "]";
  }
  int class_name_length(int c) const { return static_cast<int>(class_bracketed(c).size()) - 2; }
  int class_player(int c) const {
    return c >= 0 && c < classes_ ? g_.saved.classes[static_cast<size_t>(c)].player : kNoPlayer;
  }
  std::string player_plain(int p) const {
    if (p < 0 || p >= static_cast<int>(g_.saved.players.size())) return std::string(12, ' ');
    return plain12(g_.saved.players[static_cast<size_t>(p)].name);
  }

  // Every byte of a 12-byte name, control bytes as blanks.
  static std::string plain12(const Name12& n) { return formats::name_text(n, formats::NameEnd::Width, true); }

 private:
  const Game& g_;
  int classes_;
};

std::string symbol_name(const Game& g, int sym) {
  if (sym < 0 || sym >= g.syms.last_unitsym_number || sym >= static_cast<int>(g.syms.sym_names.size()))
    return std::string(10, ' ');
  return formats::name_text(g.syms.sym_names[static_cast<size_t>(sym)].name, formats::NameEnd::Width, true);
}

// A value name: its characters up to the first zero byte (at most 8); in 8 places when padded. None for
// an index beyond the six.
std::string value_name(const std::array<uint8_t, 48>& names, int i, bool padded, bool stop_below_32) {
  std::string s;
  if (i >= 0 && i < 6)
    s = formats::name_text(std::span<const uint8_t>(names).subspan(static_cast<size_t>(8 * i), 8),
                           stop_below_32 ? formats::NameEnd::FirstControl : formats::NameEnd::FirstZero, true);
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

// Hex labels with their placenames, the placename table indexed once per report.
class Labels {
 public:
  explicit Labels(Game& g) : g_(g) {
    for (const auto& c : g.map.cities) {
      if (c.loc == kEndLoc) break;
      placenames_.emplace(static_cast<int>(c.loc), &c);  // the first record of a hex names it
    }
  }

  const city_struct* placename_of(int h) const {
    if (!loc_on_map(g_, h) || !(g_.map.hex[static_cast<size_t>(h)].other & kHasPlacename)) return nullptr;
    const auto it = placenames_.find(h);
    return it == placenames_.end() ? nullptr : it->second;
  }

  // The compact hex label, with "/" and the placename when the hex has one. A hex off the map is
  // "OFFMAP" (the number with MAPSHEETS off).
  std::string label(int h) const {
    if (g_.opt.use_mapsheets == 0) return num(h, 5);
    if (!loc_on_map(g_, h)) return "OFFMAP";
    const auto l = hex_label(g_, h).chars;
    std::string s;
    for (int i = 0; i < 6; ++i) {
      if (l[i] == 0) {
        if (i < 2) continue;
        break;
      }
      s += static_cast<char>(l[i]);
    }
    if (const city_struct* c = placename_of(h)) s += "/" + Names::plain12(c->name);
    return s;
  }
  int label_width(int h) const { return placename_of(h) ? 19 : 6; }

 private:
  Game& g_;
  std::unordered_map<int, const city_struct*> placenames_;
};

}  // namespace

std::string unit_classes_report(Game& g) {
  const Names names(g);
  std::string s = std::string(kCrLf) + std::string(29, ' ') + "- UNIT CLASS LIST -" + kCrLf + kCrLf + kCrLf +
                  "  CLASS NAME      SYMBOL       PLAYER        CLASS VALUES (IDENTIFED AT END)" + kCrLf;
  for (const auto& c : g.saved.classes) {
    if (c.sym == kEndClassSym) break;
    s += kCrLf;
    if (c.sym == kNoClassSym) continue;
    s += "  " + Names::plain12(c.name) + "   " + symbol_name(g, c.sym) + "   " + names.player_plain(c.player) + "   ";
    for (int16_t v : c.value) s += num(stored_value(v), 3) + "  ";
  }
  return s + kCrLf + "  CLASS VALUES:   " + value_name_lines(g.saved.classval);
}

std::string units_report(Game& g) {
  const Names names(g);
  const Labels labels(g);
  std::string s = std::string(kCrLf) + std::string(28, ' ') + "- CURRENT UNIT LIST -" + kCrLf + kCrLf + kCrLf +
                  " NUMBER & UNIT ID     PLAYER       UNIT VALUES (ID AT END)   LOCATION" + kCrLf;
  for (const auto& u : g.saved.unit_info) {
    if (u.loc == kEndLoc) break;
    if (u.unitnum < 0) continue;  // free slots are not units
    s += kCrLf;
    s += " " + (u.unitnum == 0 ? std::string(5, ' ') : num(u.unitnum, 4) + ":");
    s += names.class_plain(u.class_) + "  " + names.player_plain(names.class_player(u.class_)) + "  ";
    for (int16_t v : u.values) s += num(stored_value(v), 3) + " ";
    s += " " + labels.label(u.loc);
  }
  return s + kCrLf + "   UNIT VALUES:   " + value_name_lines(g.saved.unitval);
}

std::string force_pools_report(Game& g) {
  const Names names(g);
  std::string s = std::string(kCrLf) + std::string(30, ' ') + "- FORCE POOL LIST -" + kCrLf;
  const int classes = names.classes();
  const int pools = pool_count(g);
  const auto& matrix = g.saved.units_in_pool;
  for (int p = 0; p < pools; ++p) {
    const auto& pl = g.saved.pools[static_cast<size_t>(p)];
    s += std::string(kCrLf) + kCrLf + "    " + Names::plain12(pl.name) + "  " + num(pl.qty_in_pool, 4) + " Total Units" + kCrLf;
    int on_line = 0;
    for (int c = 0; c < classes; ++c) {
      // The pool's row of the matrix, read as pool_qty reads it, without measuring the tables per class.
      const size_t i = static_cast<size_t>(p) * static_cast<size_t>(classes) + static_cast<size_t>(c);
      const int q = i + 1 < matrix.size() ? matrix[i] : 0;
      if (q == 0) continue;
      s += std::string(on_line == 0 ? 8 : 3, ' ') + num(q, 4) + "  " + names.class_plain(c);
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

using formats::HistoryEvent;
using formats::TurnStep;
using Kind = formats::TurnStep::Kind;

// The turn in words, as the turn walker plays it: the same events, combats and positions as the replay.
class ReplayReport {
 public:
  explicit ReplayReport(Game& g)
      : g_(g), names_(g), labels_(g), walk_(g.saved.history, hex_count(g), table_) {}

  std::string run() {
    out(kCrLf);
    out(std::string(30, ' ') + "- TURN REPLAY -");
    out(kCrLf);
    out(kCrLf);
    out(kCrLf);
    int prev = -1;
    std::optional<TurnStep> s = walk_.next();
    while (s) {
      if (s->kind == Kind::CombatStart && met_identified(*s)) {
        s = skip_block();
        continue;
      }
      if (s->kind != Kind::Event && s->kind != Kind::CombatStart) {
        s = walk_.next();
        continue;
      }
      const int code = s->event.code;
      if (prev >= 0 && code != prev) out(kLfCr);
      prev = code;
      if (s->kind == Kind::CombatStart) {
        s = combat(*s);
      } else {
        event(s->event);
        s = walk_.next();
      }
      out(kCrLf);
    }
    return s_;
  }

 private:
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

  // Where the walk has the unit: a unit on no hex of the map prints as off the map.
  int report_hex(int u) const {
    const int h = walk_.hex_of(u);
    return h < 0 ? static_cast<int>(kOffMap) : h;
  }
  int report_class(int u) const { return walk_.named_class(u); }
  std::string label(int h) const { return labels_.label(h); }
  int label_width(int h) const { return labels_.label_width(h); }

  // The unit entry at the current position; false when it does not fit.
  bool unit_entry(int u) {
    const int n = names_.class_name_length(report_class(u));
    if (pos_ + 5 > 70 || pos_ + n + 5 >= 71) return false;
    const auto& t = g_.saved.unit_info;
    const int unitnum = (u >= 0 && static_cast<size_t>(u) + 1 < t.size()) ? t[static_cast<size_t>(u)].unitnum : -1;
    // Number 0 and a freed slot print no number.
    const std::string number = unitnum <= 0 ? std::string(5, ' ') : num(unitnum, 4) + "-";
    piece(number + names_.class_bracketed(report_class(u)));
    pos_ += n + 5;
    return true;
  }

  // The start of a unit event's line: its head from column pos, the unit, " in hex ".
  void unit_line(int pos, const char* head, int unit) {
    pos_ = pos;
    out(head);
    unit_entry(unit);
    piece(" in hex ");
  }

  // One event other than a combat; the walk's positions follow it once it is printed.
  void event(const HistoryEvent& ev) {
    switch (ev.code) {
      case formats::kEvTacticalMove:
      case formats::kEvStrategicMove: move(ev); break;
      case formats::kEvRemoved:
        unit_line(10, " REMOVE:  ", ev.unit);
        piece(label(report_hex(ev.unit)));
        piece(" from map.");
        break;
      case formats::kEvAdded:
        walk_.apply();  // the line names the unit where it was placed
        unit_line(9, " PLACE:  ", ev.unit);
        piece(label(report_hex(ev.unit)) + ".");
        break;
      case formats::kEvClassChange:
        unit_line(10, " CHANGE:  ", ev.unit);
        piece(label(report_hex(ev.unit)));
        piece(" To " + names_.class_bracketed(ev.class_) + ".");
        break;
      case formats::kEvValueChange: {
        pos_ = 1;
        out(" ");
        unit_entry(ev.unit);
        piece(" in " + label(report_hex(ev.unit)));
        piece(" Value " + std::to_string(ev.value_index + 1) + " " +
              value_name(g_.saved.unitval, ev.value_index, false, true));
        // A line that would pass 80 goes on before " Was ".
        const std::string rest = " Was " + num(ev.old_value, 3) + " Changed to " + num(ev.new_value, 3) + ".";
        if (col_ + static_cast<int>(rest.size()) > 80) wrap();
        out(rest);
        break;
      }
      case formats::kEvDieRoll: {
        out(" DIE ROLL(s):  ");
        int on_line = 0;
        for (int d : ev.dice) {
          if (on_line == 16) {  // 16 results fill a line of 77 characters
            out(std::string(kCrLf) + " DIE ROLL(s):  ");
            on_line = 0;
          }
          if (on_line > 0) out(", ");
          out(num(d, 2));
          ++on_line;
        }
        break;
      }
      case formats::kEvComment:
        out(" COMMENT:  ");
        for (char c : ev.comment) {
          const auto byte = static_cast<uint8_t>(c);
          piece(std::string(1, byte > 126 || byte < 32 ? ' ' : c));
        }
        break;
      default: break;
    }
  }

  void move(const HistoryEvent& ev) {
    const bool tactical = ev.code == formats::kEvTacticalMove;
    out(tactical ? " TACTICAL MOVE:  " : " STRATEGIC MOVE: ");
    pos_ = 18;
    bool first = true;
    for (int u : ev.units) {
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
    const int wf = label_width(ev.start_hex);
    if (pos_ + wf > 70) wrap();
    piece(label(ev.start_hex));
    pos_ += wf;
    if (tactical) {
      if (pos_ + 17 > 70) wrap();
      piece("  Directions: ");
      pos_ += 14;
      static const char* const kNames[] = {"N", "NE", "SE", "S", "SW", "NW"};
      bool first_dir = true;
      for (uint8_t d : ev.directions) {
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
    if (pos_ + label_width(ev.dest_hex) + 5 > 70) wrap();
    piece(label(ev.dest_hex) + ".");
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
        const int w = label_width(hx);
        if (pos_ + w > 70) wrap();
        out(label(hx) + "- ");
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

  void combat_heading(const std::vector<int>& attackers, const std::vector<int>& defenders, int number, bool batch) {
    if (batch && number > 1) {
      std::string dots;
      for (int k = 0; k < 35; ++k) dots += " .";
      piece(dots);  // after an event's line it goes on a line of its own
    }
    out(kLfCr);
    out(kLfCr);
    out(batch ? "  Attacking Units    Combat # " + num(number, 2) : std::string("  Attacking Units:            "));
    pos_ = 21;
    side(attackers);
    out(kLfCr);
    out(batch ? "  Defending Units    Combat # " + num(number, 2) : std::string("  Defending Units:            "));
    pos_ = 21;
    side(defenders);
    out(kLfCr);
  }

  // The events recorded inside the combat the walk is in, up to its end; that end's step.
  TurnStep combat_events() {
    int prev = formats::kEvCombat;
    while (auto s = walk_.next()) {
      if (s->kind == Kind::CombatEnd) return *s;
      if (s->kind != Kind::Event) continue;
      out(kLfCr);
      if (s->event.code != prev) out(kLfCr);
      prev = s->event.code;
      event(s->event);
    }
    return TurnStep{};  // the walker ends every combat it starts
  }

  // Steps over the rest of the combat the walk is in; its end's step.
  TurnStep skip_to_end() {
    while (auto s = walk_.next())
      if (s->kind == Kind::CombatEnd) return *s;
    return TurnStep{};  // the walker ends every combat it starts
  }
  std::optional<TurnStep> skip_block() {
    skip_to_end();
    return walk_.next();
  }

  // An identification record whose batch was printed already: the walk meets each of them once.
  bool met_identified(const TurnStep& s) {
    const auto it = std::find(identified_.begin(), identified_.end(), s.event.index);
    if (it == identified_.end()) return false;
    identified_.erase(it);
    return true;
  }

  // The combat starting at first, with its resolution copies when it opens an identification batch;
  // the step after all it printed.
  std::optional<TurnStep> combat(const TurnStep& first) {
    // A combat whose block holds nothing but bare records is an identification batch.
    const formats::CombatBlock block = walk_.combat_block(first);
    out(kLfCr);
    out(block.bare ? "***  COMBAT  (IDENTIFIED FIRST, THEN RESOLVED) ***"
                   : "***  COMBAT     (SINGLE BATTLE AND RESULTS)    ***");
    if (!block.bare) {
      combat_heading(first.event.units, first.event.defenders, 1, false);
      combat_events();
      out(kLfCr);
      out("***  END COMBAT");
      return walk_.next();
    }
    // The batch's other records come up as combats of their own, each ending at the batch's end mark;
    // they are not printed again.
    const auto& ids = block.records;
    for (size_t k = 1; k < ids.size(); ++k) identified_.push_back(ids[k].start);
    const size_t after_batch = skip_to_end().event.next;  // the byte after the batch's end mark
    std::optional<TurnStep> s = walk_.next();
    while (s && s->kind == Kind::CombatStart && met_identified(*s)) s = skip_block();
    // Resolution copies follow the end mark at once; a batch that was never resolved prints its own records.
    const int m = static_cast<int>(ids.size());
    auto copy_at = [&](size_t at) { return s && s->kind == Kind::CombatStart && s->event.index == at; };
    if (!copy_at(after_batch)) {
      for (int k = 0; k < m; ++k)
        combat_heading(ids[static_cast<size_t>(k)].attackers, ids[static_cast<size_t>(k)].defenders, k + 1, true);
      out(kLfCr);
      out("***  END COMBAT");
      return s;
    }
    size_t at = after_batch;
    for (int k = 1; k <= m && copy_at(at); ++k) {
      combat_heading(s->event.units, s->event.defenders, k, true);
      at = combat_events().event.next;
      s = walk_.next();
    }
    out(kLfCr);
    out("***  END COMBAT");
    return s;
  }

  Game& g_;
  const Names names_;
  const Labels labels_;
  std::vector<ha> table_;
  formats::TurnWalker walk_;
  std::vector<size_t> identified_;  // records of printed batches the walk has yet to meet
  std::string s_;
  int col_ = 0;
  int pos_ = 1;
};

}  // namespace

std::string turn_replay_report(Game& g) { return ReplayReport(g).run(); }

}  // namespace zano
