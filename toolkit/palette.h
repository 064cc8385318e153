#pragma once
// The palettes the programs run in and the colour slots through which all drawing names its colours.
// Each program programs one palette at start-up (symforge switches between two) and binds the nine
// slots to that palette's indices in the same call, so a slot never names the wrong colour.
#include <array>
#include <cstdint>

#include "platform/screen.h"

namespace tk {

// Palette indices of the nine named colours. The defaults are the game palette's.
struct ColourSlots {
  uint8_t white = 1, yellow = 5, dk_gray = 8, red = 9, blue = 10, magenta = 11, green = 13, dk_brown = 14, black = 15;
  constexpr bool operator==(const ColourSlots&) const = default;
};

// 16 EGA colour numbers and the slots that go with them.
struct Palette {
  std::array<uint8_t, 16> ega{};
  ColourSlots slots{};
};

// The game palette: the 6-bit EGA colour number of each of the 16 colour indices a symbol bitmap holds.
// ZANO, the main menu, symforge's drawing screen.
inline constexpr Palette kGamePalette{{7, 63, 20, 27, 60, 54, 46, 18, 56, 4, 1, 5, 16, 2, 32, 0}, ColourSlots{}};

// symforge's menu palette, active on every symforge screen except the drawing screen.
inline constexpr Palette kSymbolMenuPalette{
    {7, 1, 2, 4, 63, 5, 20, 0, 56, 57, 58, 59, 60, 61, 62, 63},
    ColourSlots{.white = 15, .yellow = 14, .dk_gray = 8, .red = 3, .blue = 1, .magenta = 5, .green = 2, .dk_brown = 6,
                .black = 7}};

// The default EGA palette with two entries exchanged.
constexpr std::array<uint8_t, 16> exchanged(std::array<uint8_t, 16> ega, int a, int b) {
  const uint8_t t = ega[a & 15];
  ega[a & 15] = ega[b & 15];
  ega[b & 15] = t;
  return ega;
}
inline constexpr std::array<uint8_t, 16> kDefaultEga = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};

// baleway's palette: the default EGA palette with 0 and 7 exchanged (0 light grey, 7 black). baleway
// names its colours by index; the slots are the default palette's names for them.
inline constexpr Palette kFileManagerPalette{
    exchanged(kDefaultEga, 0, 7),
    ColourSlots{.white = 15, .yellow = 14, .dk_gray = 8, .red = 4, .blue = 1, .magenta = 5, .green = 2, .dk_brown = 6,
                .black = 7}};

// Programs all 16 entries.
void program_palette(plat::Screen& s, const std::array<uint8_t, 16>& ega);
// Programs the palette and binds the slots to it.
void program_palette(plat::Screen& s, const Palette& palette, ColourSlots& slots);

}  // namespace tk
