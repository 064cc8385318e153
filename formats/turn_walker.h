#pragma once
// The turn walker: the recorded turn read once, in the order the replay plays it, with the units'
// positions kept as it proceeds. The replay, the turn replay printout and whatever steps through a turn
// all walk it here, so a damaged or odd history shows the same everywhere:
// - an event cut short, and any byte that is no event where it stands, is stepped over one byte at a time;
// - combats are taken by number (the k-th combat record for the k-th combat met), each running to its
//   combat end mark or to the end mark, stray combat records and defender marks inside it stepped over;
// - events naming a unit the position table does not hold change nothing, except a unit added, for which
//   the table grows; a unit removed earlier in the turn stays off the map when it is moved;
// - a move names at most 50 units, a comment at most 50 characters, and a die roll ends at the first
//   byte below 20 or of 250 and above.
// Walking changes nothing but the position table and the hex counts it is given.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "formats/history.h"
#include "formats/records.h"

namespace formats {

constexpr size_t kMaxMoveUnits = 50;  // what one move entry can record

enum class WalkForm { Full, Recap };  // the recap steps over class and value changes, dice and comments outside combats

struct TurnStep {
  enum class Kind {
    Event,        // event holds a decoded move, removal, addition, change, die roll or comment
    CombatStart,  // event holds combat `combat`'s record (code 1: its attackers in units, its defenders)
    CombatEnd,    // the combat's end mark (or the end mark when the combat was never closed)
    Stray,        // one byte stepped over
  };
  Kind kind = Kind::Stray;
  HistoryEvent event;  // index: where the step stands; next: where the walk goes on
  int combat = 0;      // CombatStart and CombatEnd: the combat's number, from 1
  bool in_combat = false;
};

// What a combat's block holds up to its end mark: whether it is only bare combat records (an
// identification batch, then the records from this one on), else a single battle.
struct CombatBlock {
  bool bare = false;
  std::vector<CombatLists> records;  // bare only: this record and those after it in the block
};

class TurnWalker {
 public:
  // Walks hist from its starting snapshot. table is rebuilt from the snapshot; counts, when given, is set
  // to the snapshot's units per hex. Hexes 0 .. map_hexes - 1 are on the map (but for the marks 30000
  // and 30001).
  TurnWalker(std::span<const uint8_t> hist, int map_hexes, std::vector<ha>& table,
             std::vector<uint16_t>* counts = nullptr, WalkForm form = WalkForm::Full);

  // The next step, its effect on the positions not yet applied (apply() does it, or the next call to
  // next()); none at the end of the turn.
  std::optional<TurnStep> next();
  // Applies the last step's effect on the positions, once.
  void apply();
  // Walks on, applying every step, until `events` more events have been applied or the turn ends (a step
  // back re-walks from the snapshot this way, drawing nothing); returns the number of events walked.
  size_t run(size_t events = SIZE_MAX);

  // ---- the positions ----
  bool known(int u) const;    // a record of the position table (not its sentinel)
  int hex_of(int u) const;    // the unit's hex, or -1 when it stands on no hex of the map
  int class_of(int u) const;  // -1 once removed
  // The class a unit was last known by: a removal takes the unit off the map, not its name.
  int named_class(int u) const;
  bool on_map(int loc) const;

  // ---- the history ----
  uint8_t byte_at(size_t i) const { return i < end_ ? hist_[i] : kHistEnd; }
  size_t end() const { return end_; }
  size_t combats() const { return combat_at_.size(); }
  CombatBlock combat_block(const TurnStep& start) const;

 private:
  std::optional<TurnStep> event_at(size_t i, bool in_combat);
  std::optional<CombatLists> combat_record(int k) const;
  void count_out(int h);
  void count_in(int h);
  void add_record(int u, int hex, int cls);
  void set_named(int u, int cls);

  std::span<const uint8_t> hist_;
  size_t end_ = 0;
  int hexes_ = 0;
  std::vector<ha>& table_;
  std::vector<uint16_t>* counts_ = nullptr;
  std::vector<int16_t> named_;
  std::vector<size_t> combat_at_;  // index of each combat record, by number - 1
  WalkForm form_ = WalkForm::Full;
  size_t pos_ = 0;
  bool in_block_ = false;
  int combat_ = 1;
  std::optional<TurnStep> pending_;
};

}  // namespace formats
