#include "platform/window_fit.h"

#include <algorithm>
#include <cstdint>

namespace plat {

namespace {

// floor(a / b) for b > 0, also for negative a.
int64_t floor_div(int64_t a, int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

}  // namespace

PixelRect picture_rect(int win_w, int win_h, bool pixel_perfect) {
  win_w = std::max(win_w, 1);
  win_h = std::max(win_h, 1);
  int w = 0, h = 0;
  const int k = std::min(win_w / kScreenW, win_h / kScreenH);
  if (pixel_perfect && k >= 1) {
    w = kScreenW * k;
    h = kScreenH * k;
  } else if (int64_t{win_w} * kScreenH >= int64_t{win_h} * kScreenW) {
    h = win_h;  // wider than 4:3: bars left and right
    w = static_cast<int>(int64_t{h} * kScreenW / kScreenH);
  } else {
    w = win_w;  // taller: bars above and below
    h = static_cast<int>(int64_t{w} * kScreenH / kScreenW);
  }
  w = std::max(w, 1);
  h = std::max(h, 1);
  return {(win_w - w) / 2, (win_h - h) / 2, w, h};
}

int sharp_multiple(const PixelRect& r) { return std::max(1, std::min(r.w / kScreenW, r.h / kScreenH)); }

Point window_to_screen(const PixelRect& r, int wx, int wy) {
  // Centre of the window pixel, (w - x + 0.5) * 640 / width, in whole numbers.
  const int64_t sx = floor_div((2 * (int64_t{wx} - r.x) + 1) * kScreenW, 2 * int64_t{std::max(r.w, 1)});
  const int64_t sy = floor_div((2 * (int64_t{wy} - r.y) + 1) * kScreenH, 2 * int64_t{std::max(r.h, 1)});
  return {static_cast<int>(std::clamp<int64_t>(sx, 0, kScreenW - 1)),
          static_cast<int>(std::clamp<int64_t>(sy, 0, kScreenH - 1))};
}

Point screen_to_window(const PixelRect& r, int sx, int sy) {
  const int64_t wx = r.x + floor_div((2 * int64_t{sx} + 1) * r.w, 2 * kScreenW);
  const int64_t wy = r.y + floor_div((2 * int64_t{sy} + 1) * r.h, 2 * kScreenH);
  return {static_cast<int>(wx), static_cast<int>(wy)};
}

}  // namespace plat
