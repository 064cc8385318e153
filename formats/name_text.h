#pragma once
// The text of a fixed-width name field (class, player, pool, placename, symbol and value names, typed
// text): the records keep names as bytes, zero-filled after a shorter name.
#include <cstdint>
#include <span>
#include <string>

namespace formats {

enum class NameEnd {
  FirstZero,     // the characters up to the first zero byte
  FirstControl,  // up to the first byte below 32
  Width,         // every byte of the field
};

// Bytes below 32 that the text keeps print as blanks when blank_controls is set.
inline std::string name_text(std::span<const uint8_t> field, NameEnd end = NameEnd::FirstZero,
                             bool blank_controls = false) {
  std::string s;
  s.reserve(field.size());
  for (uint8_t b : field) {
    if ((end == NameEnd::FirstZero && b == 0) || (end == NameEnd::FirstControl && b < 32)) break;
    s.push_back(blank_controls && b < 32 ? ' ' : static_cast<char>(b));
  }
  return s;
}

}  // namespace formats
