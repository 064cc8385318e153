#pragma once
// The toolkit's state, one per running program: the platform, the mouse state, the text entry buffer
// and the sound switch.
#include <array>
#include <cstdint>

#include "platform/platform.h"

namespace tk {

// The mouse driver's register sets (16-bit AX, BX, CX, DX).
struct Regs {
  uint16_t ax = 0, bx = 0, cx = 0, dx = 0;
};

struct Ui {
  explicit Ui(plat::Platform& platform) : p(platform) {}
  plat::Platform& p;
  plat::Screen& scr() { return p.screen(); }

  uint8_t mouse = 'N';  // 'Y' when a mouse driver answered
  Regs in, out;
  std::array<uint8_t, 50> text_array{};  // shared text entry buffer
  uint8_t sound_on = 1;
};

// Arrow-key scan codes as menus compare them (so plain 'H', 'P', 'K', 'M' act as arrows there).
constexpr uint8_t UP = 72;
constexpr uint8_t DOWN = 80;
constexpr uint8_t LEFT = 75;
constexpr uint8_t RIGHT = 77;
constexpr int F1 = 59;
constexpr int F2 = 60;

}  // namespace tk
