#pragma once
// The printed six-character hex label.
#include <array>
#include <cstdint>
#include <string>

#include "game/core/game.h"

namespace zano {

struct HexLabel {
  std::array<uint8_t, 6> chars{};  // zero where the label has no character (a blank sheet letter, a short number)
  bool sheet_form = false;         // the sheet and grid forms; not the plain number or "OFFMAP"
  // The characters without the zeros.
  std::string text() const {
    std::string s;
    for (uint8_t c : chars)
      if (c != 0) s.push_back(static_cast<char>(c));
    return s;
  }
};
HexLabel hex_label(const Game& g, int h);
void print_hex_label(Game& g, int h, int x, int y, int colour);

}  // namespace zano
