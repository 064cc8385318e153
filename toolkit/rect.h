#pragma once
// A screen rectangle by its inclusive corners, as every box, band and pointer area of the suite names it.
namespace tk {

struct Rect {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;

  constexpr int width() const { return x2 - x1 + 1; }
  constexpr int height() const { return y2 - y1 + 1; }
  constexpr bool empty() const { return x2 < x1 || y2 < y1; }
  constexpr bool contains(int x, int y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
  // n pixels larger on every side (smaller for a negative n).
  constexpr Rect grown(int n) const { return {x1 - n, y1 - n, x2 + n, y2 + n}; }
  constexpr Rect moved(int dx, int dy) const { return {x1 + dx, y1 + dy, x2 + dx, y2 + dy}; }
  constexpr bool operator==(const Rect&) const = default;
};

}  // namespace tk
