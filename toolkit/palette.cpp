/*
 * Both overloads write all sixteen entries; the second also copies the slots, keeping colours and
 * indices together.
 */
#include "toolkit/palette.h"

namespace tk {

void program_palette(plat::Screen& s, const std::array<uint8_t, 16>& ega) {
  for (int i = 0; i < 16; ++i) s.set_palette(i, ega[i]);
}

void program_palette(plat::Screen& s, const Palette& palette, ColourSlots& slots) {
  program_palette(s, palette.ega);
  slots = palette.slots;
}

}  // namespace tk
