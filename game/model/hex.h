#pragma once
// A hex as the rules speak of it: an index of the map, or no hex at all. "No hex" is a value of its own,
// so hex 30000 of a large map is a hex like any other; only a unit's stored loc gives the numbers 30000
// and 30001 their meaning as marks.
#include <cstdint>

#include "formats/map_file.h"
#include "formats/records.h"

namespace zano {

// The marks a unit's stored loc may hold instead of a hex.
inline constexpr uint16_t kLocBeingMade = formats::kEndLoc;  // the end record; a unit not yet placed
inline constexpr uint16_t kLocOffMap = formats::kOffMap;     // a unit taken off the map

class Hex {
 public:
  constexpr Hex() = default;  // no hex
  static constexpr Hex at(int index) { return index >= 0 ? Hex(index) : Hex(); }
  // The hex a stored loc names (a unit's or a position table's): the marks and -1 name none.
  static constexpr Hex of_loc(int loc) { return loc == kLocBeingMade || loc == kLocOffMap ? Hex() : at(loc); }

  constexpr bool valid() const { return index_ >= 0; }
  constexpr explicit operator bool() const { return valid(); }
  constexpr int index() const { return index_; }  // -1 for no hex

  constexpr bool on_map(int maxx, int maxy) const { return index_ >= 0 && index_ < maxx * maxy; }
  bool on_map(const formats::MapData& m) const { return on_map(m.maxx, m.maxy); }
  // Whether a unit may stand here: a hex of the map whose number a stored loc can hold apart from the marks.
  bool holds_units(const formats::MapData& m) const { return on_map(m) && index_ < kLocBeingMade; }

  friend constexpr bool operator==(Hex, Hex) = default;

 private:
  constexpr explicit Hex(int index) : index_(index) {}
  int32_t index_ = -1;
};

}  // namespace zano
