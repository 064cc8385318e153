#pragma once
// The turn history: one growing byte buffer, a starting snapshot of every unit's hex and class, then one
// event per action, ended by the byte 254. Every routine here stays inside the buffer whatever it holds:
// a missing end mark is read as if the buffer's end were the end mark, and truncated or unknown events are
// stepped over, never read past.
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "formats/records.h"

namespace formats {

constexpr uint8_t kHistEnd = 254;

// The history's bytes and the index of its first end mark, which is remembered so that an append does
// not search for it: byte writes through set() keep it up to date, any other edit forgets it and the next
// question finds it again. Reading works as on a byte vector.
class History {
 public:
  using value_type = uint8_t;
  using size_type = size_t;
  using const_iterator = std::vector<uint8_t>::const_iterator;
  using iterator = const_iterator;

  History() = default;
  History(std::initializer_list<uint8_t> bytes) : bytes_(bytes) {}
  History(size_t n, uint8_t value) : bytes_(n, value) {}
  template <std::input_iterator It>
  History(It first, It last) : bytes_(first, last) {}
  explicit History(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}
  History& operator=(std::vector<uint8_t> bytes) {
    bytes_ = std::move(bytes);
    forget();
    return *this;
  }
  History& operator=(std::initializer_list<uint8_t> bytes) {
    bytes_ = bytes;
    forget();
    return *this;
  }

  size_t size() const { return bytes_.size(); }
  bool empty() const { return bytes_.empty(); }
  const uint8_t* data() const { return bytes_.data(); }
  const uint8_t& operator[](size_t i) const { return bytes_[i]; }
  // A writable byte: assigning to it goes through set().
  class ByteRef {
   public:
    ByteRef(History& h, size_t i) : h_(h), i_(i) {}
    operator uint8_t() const { return h_.bytes_[i_]; }
    ByteRef& operator=(uint8_t v) {
      h_.set(i_, v);
      return *this;
    }
    ByteRef& operator=(const ByteRef& o) { return *this = static_cast<uint8_t>(o); }

   private:
    History& h_;
    size_t i_;
  };
  ByteRef operator[](size_t i) { return ByteRef(*this, i); }
  const uint8_t& front() const { return bytes_.front(); }
  const uint8_t& back() const { return bytes_.back(); }
  const_iterator begin() const { return bytes_.begin(); }
  const_iterator end() const { return bytes_.end(); }
  const std::vector<uint8_t>& bytes() const { return bytes_; }
  friend bool operator==(const History& a, const History& b) { return a.bytes_ == b.bytes_; }
  friend bool operator==(const History& a, const std::vector<uint8_t>& b) { return a.bytes_ == b; }

  // Index of the first end mark; the size when there is none.
  size_t end_mark() const;
  // One byte; the remembered end mark follows the write (a write at the end mark looks for the next one).
  void set(size_t i, uint8_t value);
  // Makes the buffer n long, new bytes set to value; the end mark is kept when it stays inside.
  void resize(size_t n, uint8_t value = 0);

  void assign(size_t n, uint8_t value) {
    bytes_.assign(n, value);
    forget();
  }
  template <std::input_iterator It>
  void assign(It first, It last) {
    bytes_.assign(first, last);
    forget();
  }
  void push_back(uint8_t b) {
    bytes_.push_back(b);
    if (end_ == bytes_.size() - 1 && b != kHistEnd) ++end_;  // still no end mark
  }
  const_iterator insert(const_iterator pos, size_t n, uint8_t value) {
    forget();
    return bytes_.insert(pos, n, value);
  }
  template <std::input_iterator It>
  const_iterator insert(const_iterator pos, It first, It last) {
    forget();
    return bytes_.insert(pos, first, last);
  }
  const_iterator insert(const_iterator pos, std::initializer_list<uint8_t> values) {
    forget();
    return bytes_.insert(pos, values);
  }
  void pop_back() {
    bytes_.pop_back();
    if (end_ != kUnknown && end_ > bytes_.size()) end_ = bytes_.size();
  }
  const_iterator insert(const_iterator pos, uint8_t value) {
    forget();
    return bytes_.insert(pos, value);
  }
  const_iterator erase(const_iterator first, const_iterator last) {
    forget();
    return bytes_.erase(first, last);
  }
  void clear() {
    bytes_.clear();
    forget();
  }
  // Any other edit of the bytes, after which the end mark is looked for again.
  template <class F>
  void edit(F&& f) {
    f(bytes_);
    forget();
  }

 private:
  static constexpr size_t kUnknown = SIZE_MAX;
  void forget() { end_ = kUnknown; }
  std::vector<uint8_t> bytes_;
  mutable size_t end_ = kUnknown;
};

// ---- byte values ----
constexpr uint8_t kEvTacticalMove = 0;
constexpr uint8_t kEvCombat = 1;
constexpr uint8_t kEvRemoved = 2;
constexpr uint8_t kEvAdded = 3;
constexpr uint8_t kEvClassChange = 4;
constexpr uint8_t kEvValueChange = 5;
constexpr uint8_t kEvDieRoll = 6;
constexpr uint8_t kEvComment = 7;
constexpr uint8_t kDefenderMark = 8;
constexpr uint8_t kEvStrategicMove = 9;
constexpr uint8_t kDirNorth = 10, kDirNorthEast = 11, kDirSouthEast = 12, kDirSouth = 13, kDirSouthWest = 14,
                  kDirNorthWest = 15;
constexpr uint8_t kPathMark = 16;
constexpr uint8_t kCombatEnd = 18;
constexpr uint8_t kPayloadMin = 20;

constexpr size_t kHistoryMaxContent = 65535;  // indices are 16-bit
constexpr int kCodedMax = 46799;              // largest number whose coded bytes stay in 20..253
constexpr size_t kMaxCombatList = 50;         // attacking_array / defending_array
constexpr size_t kMaxCommentLength = 50;

// A payload byte: never a code, a mark or the end.
constexpr bool is_payload(uint8_t b) { return b >= kPayloadMin && b != kHistEnd; }
constexpr bool is_direction(uint8_t b) { return b >= kDirNorth && b <= kDirNorthWest; }

// ---- coded numbers ----
// n is clamped to 0..46799 so that a coded byte can never become a mark or the end.
std::array<uint8_t, 2> encode_coded(int n);
constexpr int decode_coded(uint8_t first, uint8_t second) { return first * 200 + second - 4020; }
// The coded number at i, or none when i, i + 1 are not both payload bytes before the end mark.
std::optional<int> read_coded(std::span<const uint8_t> hist, size_t i);
void put_coded(History& hist, size_t i, int n);

// ---- the buffer ----
// Index of the first 254; the buffer's size when there is none.
size_t history_end(std::span<const uint8_t> hist);
inline size_t history_end(const History& hist) { return hist.end_mark(); }
// Makes sure the buffer holds an end mark (appends one when it lacks it). Returns true if it changed.
bool repair_history(History& hist);

// Reserves n bytes (set to 254) at the end mark and returns the index of the first; the buffer is then
// exactly end index + 1 long. None, with the history untouched, when the content would pass 65,535 bytes.
std::optional<uint16_t> append_history(History& hist, size_t n);

// A new starting snapshot (coded loc, coded class per unit record before the loc-30000 sentinel) and the
// end mark. False, with the history untouched, when the snapshot would not fit the 16-bit index range.
bool clear_replay(History& hist, std::span<const units> unit_info);

// ---- event lengths ----
constexpr size_t tactical_move_length(size_t units, size_t steps) { return 2 * units + steps + 8; }
constexpr size_t strategic_move_length(size_t units) { return 2 * units + 7; }
constexpr size_t combat_record_length(size_t attackers, size_t defenders) { return 2 * attackers + 2 * defenders + 2; }
constexpr size_t combat_copy_length(size_t attackers, size_t defenders) {
  return defenders == 0 ? 2 * attackers + 1 : 2 * attackers + 2 * defenders + 2;
}
constexpr size_t removed_length() { return 3; }
constexpr size_t added_length() { return 7; }
constexpr size_t class_change_length() { return 5; }
constexpr size_t value_change_length() { return 8; }
constexpr size_t die_roll_length(size_t results) { return results + 1; }
constexpr size_t comment_length(size_t chars) { return chars + 1; }
constexpr size_t combat_end_length() { return 1; }
// Fixed lengths by code; none for the events whose length follows from their lists (0, 1, 6, 7, 9).
std::optional<size_t> fixed_event_length(uint8_t code);

// ---- snapshot ----
// Number of complete 4-byte snapshot records: payload bytes from 0 up to the first non-payload byte, div 4.
size_t snapshot_count(std::span<const uint8_t> hist);
inline size_t snapshot_end(std::span<const uint8_t> hist) { return 4 * snapshot_count(hist); }

// ---- combats ----
struct CombatLists {
  std::vector<int> attackers, defenders;  // at most kMaxCombatList each; the rest is walked over
  size_t next = 0;  // index of the byte that ended the lists
  size_t start = 0;  // index of the combat's byte 1
  bool has_defender_mark = false;
};
size_t count_combats(std::span<const uint8_t> hist);
// The combat record whose code stands at start, its lists read up to end (the end mark's index).
CombatLists read_combat_record(std::span<const uint8_t> hist, size_t start, size_t end);
// Combat k (from 1): the k-th byte 1 before the end mark. None when there are fewer than k.
std::optional<CombatLists> find_combat(std::span<const uint8_t> hist, size_t k);
// The combat routine's batch scan: walks the combat blocks from the start, closing a combat left open at
// the end with a combat end mark (appended where the end mark stood), and returns 1 + the number of
// combats before the last combat block found (the first combat of the latest identification batch).
// Returns 1 when the history holds no combat. closed_open_combat tells whether a mark was appended.
size_t batch_first_combat(History& hist, bool* closed_open_combat = nullptr);

// ---- moves and their erasure ----
// Index of the unit's entry in the most recent move record naming it.
std::optional<size_t> find_last_move(std::span<const uint8_t> hist, int unit);
// Removes the two-byte entry at j (found by find_last_move) and returns the record's start hex. None, with
// nothing changed, when j is not a unit entry inside a move record. The buffer keeps its length.
std::optional<int> remove_unit_from_move(History& hist, size_t j);
// Removes move records left without units. Returns the number of records removed.
size_t drop_empty_moves(History& hist);

// ---- decoding ----
struct HistoryEvent {
  uint8_t code = 0;
  size_t index = 0;  // of the code byte
  size_t next = 0;   // index after the event (after what was read when it is incomplete)
  bool complete = true;  // false: the event ends early; its fields hold what was there
  std::vector<int> units;      // moves: moving units; combat: attackers
  std::vector<int> defenders;  // combat
  bool has_defender_mark = false;
  std::vector<uint8_t> directions;  // tactical move, codes 10..15
  int start_hex = -1, dest_hex = -1;
  int unit = -1, hex = -1, class_ = -1;  // removed, added, class change, value change
  int value_index = -1, old_value = -1, new_value = -1;
  std::vector<int> dice;  // die results (byte - 20)
  std::string comment;
};
// The event whose code stands at i (codes 0-7, 9 and 18), or none when the byte is no event code.
std::optional<HistoryEvent> decode_event(std::span<const uint8_t> hist, size_t i);
// The same with the end mark's index already known (a walk over a long history finds it once).
std::optional<HistoryEvent> decode_event(std::span<const uint8_t> hist, size_t i, size_t end);
// Every event from the end of the snapshot to the end mark; other bytes are stepped over one at a time.
std::vector<HistoryEvent> decode_events(std::span<const uint8_t> hist);

// ---- writers: each reserves exactly its event's length; none when the history is full ----
// Unit lists end at their first -1 (or at the span's end).
std::optional<uint16_t> write_tactical_move(History& hist, std::span<const int16_t> unit_list, int start_hex,
                                            std::span<const uint8_t> directions, int dest_hex);
std::optional<uint16_t> write_strategic_move(History& hist, std::span<const int16_t> unit_list, int start_hex,
                                             int dest_hex);
std::optional<uint16_t> record_combat(History& hist, std::span<const int16_t> attacking,
                                      std::span<const int16_t> defending);
// As record_combat, but without defender mark or defenders when the defender list is empty.
std::optional<uint16_t> record_combat_copy(History& hist, std::span<const int16_t> attacking,
                                           std::span<const int16_t> defending);
std::optional<uint16_t> write_unit_removed(History& hist, int unit);
std::optional<uint16_t> write_unit_added(History& hist, int unit, int hex, int class_);
std::optional<uint16_t> write_class_change(History& hist, int unit, int new_class);
std::optional<uint16_t> write_value_change(History& hist, int unit, int value_index, int old_value, int new_value);
std::optional<uint16_t> write_die_roll(History& hist, std::span<const int> results);
// At most 50 characters; a character outside 32..126 is written as a space so it cannot end the comment.
std::optional<uint16_t> write_comment(History& hist, std::string_view text);
std::optional<uint16_t> write_combat_end(History& hist);

// ---- the position table ----
// One record per snapshot record, then the sentinel (loc 30000). A snapshot loc beyond 16-bit signed range
// is kept as off the map.
std::vector<ha> build_history_array(std::span<const uint8_t> hist);
// True when unit names a record of the table (not the final sentinel).
bool in_history_array(std::span<const ha> table, int unit);
// A unit-added event: the table grows by one record (a new sentinel after the copied one), then the unit's
// record is set. The record is left alone when the unit lies beyond the table; returns whether it was set.
bool apply_unit_added(std::vector<ha>& table, int unit, int hex, int class_);
// A removed unit's record becomes (-1, -1). False, nothing touched, for a unit beyond the table.
bool apply_unit_removed(std::vector<ha>& table, int unit);
bool set_history_loc(std::vector<ha>& table, int unit, int loc);
bool set_history_class(std::vector<ha>& table, int unit, int class_);

}  // namespace formats
