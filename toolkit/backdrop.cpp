#include "toolkit/backdrop.h"

#include <array>

namespace tk {

namespace {

constexpr int kOutline = 7, kPattern = 9;

// 0 ... n - 1 from a random number 0-32767.
int scaled(plat::Platform& p, int n) { return p.random() * n / 32768; }

}  // namespace

std::vector<BackdropHexagon> draw_random_hexagons(Ui& ui) {
  auto& p = ui.p;
  auto& s = ui.scr();
  s.bar(0, 20, 639, 479, kPattern, plat::FillStyle::CloseDot);
  p.seed_random(static_cast<uint32_t>(p.seconds_since_midnight()));

  std::array<bool, 16> used{};
  int used_count = 0;
  std::vector<BackdropHexagon> drawn;
  const int count = 10 + scaled(p, 10);
  for (int n = 0; n < count; ++n) {
    BackdropHexagon hx;
    hx.y = scaled(p, 459) + 20;
    hx.w = 30 + scaled(p, 50);
    hx.h = hx.w / 1.1547;
    hx.x = scaled(p, 639);
    // Kept whole on the screen, a little way in from its edges.
    if (hx.x < hx.w + 10) hx.x = hx.w + scaled(p, 10);
    if (hx.x + hx.w + 10 > 639) hx.x = 639 - hx.w - scaled(p, 10);
    if (hx.y - hx.h < 30) hx.y = static_cast<int>(30 + hx.h) + scaled(p, 10);
    if (hx.y + hx.h > 469) hx.y = static_cast<int>(479 - hx.h) - scaled(p, 10);

    // Any index but the outline's and the pattern's, a new one while the fourteen last.
    int c = 0;
    do {
      c = scaled(p, 16);
    } while (c == kOutline || c == kPattern || (used[c] && used_count < 14));
    if (!used[c]) ++used_count;
    used[c] = true;
    hx.colour = c;

    const int x = hx.x, y = hx.y, w = hx.w, h = static_cast<int>(hx.h), half = hx.w / 2;
    const plat::Point corners[6] = {{x - w, y},        {x - half, y - h}, {x + half, y - h},
                                    {x + w, y},        {x + half, y + h}, {x - half, y + h}};
    s.fill_polygon(corners, kOutline, c);
    drawn.push_back(hx);
  }
  return drawn;
}

}  // namespace tk
