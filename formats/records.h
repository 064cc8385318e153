#pragma once
// The game's records with their stored field widths. Tables are std::vectors that keep their end records.
#include <array>
#include <cstdint>
#include <vector>

namespace formats {

using Name12 = std::array<uint8_t, 12>;

// Reserved values.
constexpr uint16_t kEndLoc = 30000;   // ends every table with a loc field; a unit being created
constexpr uint16_t kOffMap = 30001;   // a unit taken off the map
constexpr uint8_t kEndClassSym = 250;
constexpr uint8_t kNoClassSym = 251;
constexpr uint8_t kNoPlayer = 200;
constexpr uint8_t kEndStackSym = 255;
constexpr uint8_t kSectionEnd = 254;
constexpr uint8_t kEndPoolMatrix = 253;
constexpr uint16_t kNoInclude = 30000;

// ---- map ----
struct hex_struct {
  uint8_t ter = 0, ter2 = 0, other = 0;
};
struct city_struct {
  uint16_t loc = kEndLoc;
  uint8_t sym = 0;
  Name12 name{};
};
struct hexside_struct {
  uint16_t loc = kEndLoc;
  uint8_t sym = 0;
};
struct hexline_struct {
  uint16_t loc = kEndLoc;
  uint8_t sym = 0;
  uint8_t sides = 0;
};
struct hexsidetype_struct {
  uint8_t color = 0;
  std::array<uint8_t, 3> width{};
  Name12 name{};
};
struct c_struct {
  uint16_t loc = kEndLoc;
  uint8_t sym = 0;
};
struct mapsheet_struct {
  std::array<uint8_t, 2> sheet{};
  uint16_t startx = 0;
  uint8_t width = 0;
  uint16_t starty = 0;
  uint8_t height = 0;
};

// `other` bits of hex_struct.
constexpr uint8_t kHasHexsides = 0x80;
constexpr uint8_t kHasC1 = 0x40, kHasC2 = 0x20, kHasC3 = 0x10, kHasC4 = 0x08, kHasC5 = 0x04;
constexpr uint8_t kHasPlacename = 0x02;
constexpr uint8_t kHasHexlines = 0x01;

// ---- symbol set ----
struct hex_type_struct {
  uint8_t sym = 0;
  std::array<uint8_t, 13> name{};  // up to 12 characters, zero-terminated when shorter
};
struct sym_name {
  std::array<uint8_t, 3> x{};  // width at zoom 1, 2, 3; x[0] == 254 marks the end record
  std::array<uint8_t, 3> y{};
  std::array<uint8_t, 10> name{};
};

// ---- saved game ----
struct player_def {
  Name12 name{};
  friend bool operator==(const player_def&, const player_def&) = default;
};
// The record the files call `class` (a C++ keyword).
struct unit_class {
  uint8_t sym = kEndClassSym;
  Name12 name{};
  std::array<int16_t, 6> value{};
  uint8_t player = kNoPlayer;
  friend bool operator==(const unit_class&, const unit_class&) = default;
};
struct units {
  int16_t unitnum = 0;  // -1: deleted slot
  int16_t class_ = 0;   // index into the class table
  std::array<int16_t, 6> values{};
  int8_t hidden = 0;
  uint16_t startloc = 0;
  uint16_t loc = kEndLoc;
  int8_t status = 0;  // 1 attacked, 2 defended, 4 moved
  friend bool operator==(const units&, const units&) = default;
};
struct pool {
  Name12 name{};
  int32_t qty_in_pool = -1;  // -1 ends the table; the file keeps two bytes (at most 39,999)
  friend bool operator==(const pool&, const pool&) = default;
};
struct stk {
  uint8_t sym = kEndStackSym;
  uint16_t include = 0;  // class a stack must hold; 30000 = none
  std::array<int8_t, 3> qty{};
  int16_t player = 0;
  friend bool operator==(const stk&, const stk&) = default;
};
struct ha {
  int16_t loc = static_cast<int16_t>(kEndLoc);
  int16_t class_ = 0;
  friend bool operator==(const ha&, const ha&) = default;
};

// Unit status flags.
constexpr int8_t kAttacked = 1, kDefended = 2, kMoved = 4;

}  // namespace formats
