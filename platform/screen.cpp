// The framebuffer and its primitives. Every primitive clips against the viewport pixel by pixel and
// bounds its loops by the viewport, so no coordinate, however wild, costs more than a screenful of work.
#include "platform/screen.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace plat {

// 16-bit line style masks, first pixel in the top bit, as the classic graphics library had them.
uint16_t style_mask(LineStyle s) {
  switch (s) {
    case LineStyle::Dotted: return 0xCCCC;
    case LineStyle::Centre: return 0xFC78;
    case LineStyle::Dashed: return 0xF8F8;
    default: return 0xFFFF;
  }
}

void LineStamp::add_line(int ax, int ay, int bx, int by, LineStyle style) {
  walk_line(ax, ay, bx, by, style_mask(style), 0, [this](int x, int y) {
    if (x2 < x1) {
      x1 = x2 = x;
      y1 = y2 = y;
    }
    x1 = std::min(x1, x);
    x2 = std::max(x2, x);
    y1 = std::min(y1, y);
    y2 = std::max(y2, y);
    points.push_back({x, y});
  });
}

namespace {

constexpr std::array<uint8_t, 16> kDefaultEga = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};


// The close-dot hatch: every other pixel, alternate rows offset, anchored to the screen.
bool pattern_on(FillStyle f, int64_t x, int64_t y) {
  if (f == FillStyle::Solid) return true;
  return ((x + y) & 1) == 0;
}

// Far-off lines are cut to this box first so the stepping loop stays short; inside it a plain
// Bresenham walk with per-pixel clipping keeps the exact classic pixel choice.
constexpr double kLineBox = 16384.0;

bool clip_to_box(double& x1, double& y1, double& x2, double& y2) {
  // Liang-Barsky against [-kLineBox, kLineBox] squared.
  double t0 = 0.0, t1 = 1.0;
  const double dx = x2 - x1, dy = y2 - y1;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {x1 + kLineBox, kLineBox - x1, y1 + kLineBox, kLineBox - y1};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0.0) {
      if (q[i] < 0.0) return false;
    } else {
      const double t = q[i] / p[i];
      if (p[i] < 0.0) {
        if (t > t1) return false;
        t0 = std::max(t0, t);
      } else {
        if (t < t0) return false;
        t1 = std::min(t1, t);
      }
    }
  }
  const double nx1 = x1 + t0 * dx, ny1 = y1 + t0 * dy;
  const double nx2 = x1 + t1 * dx, ny2 = y1 + t1 * dy;
  x1 = std::round(nx1);
  y1 = std::round(ny1);
  x2 = std::round(nx2);
  y2 = std::round(ny2);
  return true;
}

}  // namespace

Screen::Screen() { palette_ = kDefaultEga; }

const std::array<uint8_t, 16>& Screen::default_ega_palette() { return kDefaultEga; }

void Screen::set_palette(int index, uint8_t ega) {
  palette_[index & 15] = ega & 63;
  ++revision_;
}

void Screen::ega_to_rgb(uint8_t ega, uint8_t& r, uint8_t& g, uint8_t& b) {
  auto chan = [ega](int hi_bit, int lo_bit) {
    return static_cast<uint8_t>(((ega >> hi_bit) & 1) * 0xAA + ((ega >> lo_bit) & 1) * 0x55);
  };
  b = chan(0, 3);
  g = chan(1, 4);
  r = chan(2, 5);
}

uint8_t Screen::get_pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= kScreenW || y >= kScreenH) return 0;
  return px_[static_cast<size_t>(y) * kScreenW + x];
}

void Screen::plot(int x, int y, int colour) {
  if (x < vx1_ || x > vx2_ || y < vy1_ || y > vy2_) return;
  px_[static_cast<size_t>(y) * kScreenW + x] = static_cast<uint8_t>(colour & 15);
  ++revision_;
}

void Screen::put_pixel(int x, int y, int colour) { plot(x, y, colour); }

void Screen::clear(int colour) {
  px_.fill(static_cast<uint8_t>(colour & 15));
  ++revision_;
}

void Screen::set_viewport(int x1, int y1, int x2, int y2) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  vx1_ = std::clamp(x1, 0, kScreenW - 1);
  vx2_ = std::clamp(x2, 0, kScreenW - 1);
  vy1_ = std::clamp(y1, 0, kScreenH - 1);
  vy2_ = std::clamp(y2, 0, kScreenH - 1);
}

void Screen::reset_viewport() {
  vx1_ = 0;
  vy1_ = 0;
  vx2_ = kScreenW - 1;
  vy2_ = kScreenH - 1;
}

void Screen::clear_viewport() {
  for (int y = vy1_; y <= vy2_; ++y)
    std::fill_n(px_.begin() + static_cast<ptrdiff_t>(y) * kScreenW + vx1_, vx2_ - vx1_ + 1, uint8_t{0});
  ++revision_;
}

void Screen::styled_line(int x1, int y1, int x2, int y2, int colour, LineStyle style) {
  // A line wholly inside the viewport (the map's short strokes, by the thousand) needs no test per
  // pixel: the same points as the general walk below.
  if (std::min(x1, x2) >= vx1_ && std::max(x1, x2) <= vx2_ && std::min(y1, y2) >= vy1_ && std::max(y1, y2) <= vy2_) {
    const uint16_t mask = style_mask(style);
    const auto c = static_cast<uint8_t>(colour & 15);
    const int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
    // A solid row (rules, box edges): one fill.
    if (y1 == y2 && dx >= 8 && mask == 0xFFFFu) {
      std::fill_n(px_.data() + static_cast<size_t>(y1) * kScreenW + static_cast<size_t>(std::min(x1, x2)), dx + 1, c);
      ++revision_;
      return;
    }
    // One or two pixels (the smallest cells' strokes): both ends, which every style draws.
    if (dx <= 1 && dy >= -1 && (mask & 0xC000u) == 0xC000u) {
      px_[static_cast<size_t>(y1) * kScreenW + static_cast<size_t>(x1)] = c;
      px_[static_cast<size_t>(y2) * kScreenW + static_cast<size_t>(x2)] = c;
      ++revision_;
      return;
    }
    bool drawn = false;
    walk_line(x1, y1, x2, y2, mask, 0, [&](int x, int y) {
      px_[static_cast<size_t>(y) * kScreenW + static_cast<size_t>(x)] = c;
      drawn = true;
    });
    if (drawn) ++revision_;
    return;
  }
  int64_t ax = x1, ay = y1, bx = x2, by = y2;
  unsigned phase = 0;
  const bool far = std::llabs(ax) > kLineBox || std::llabs(ay) > kLineBox || std::llabs(bx) > kLineBox ||
                   std::llabs(by) > kLineBox;
  if (far) {
    double dx1 = ax, dy1 = ay, dx2 = bx, dy2 = by;
    if (!clip_to_box(dx1, dy1, dx2, dy2)) return;
    // Keep the dash pattern where it would have been on the uncut line.
    const int64_t skipped = std::max(std::llabs(static_cast<int64_t>(dx1) - ax), std::llabs(static_cast<int64_t>(dy1) - ay));
    phase = static_cast<unsigned>(skipped & 15);
    ax = static_cast<int64_t>(dx1);
    ay = static_cast<int64_t>(dy1);
    bx = static_cast<int64_t>(dx2);
    by = static_cast<int64_t>(dy2);
  }
  walk_line<int64_t>(ax, ay, bx, by, style_mask(style), phase,
                     [&](int64_t x, int64_t y) { plot(static_cast<int>(x), static_cast<int>(y), colour); });
}

void Screen::thick_sides(int x1, int y1, int x2, int y2, int colour, LineStyle style) {
  // Thick lines add the two neighbours across the major axis.
  const bool mostly_horizontal = std::llabs(int64_t{x2} - x1) >= std::llabs(int64_t{y2} - y1);
  for (int d : {-1, 1}) {
    if (mostly_horizontal) {
      if ((d < 0 && (y1 == INT32_MIN || y2 == INT32_MIN)) || (d > 0 && (y1 == INT32_MAX || y2 == INT32_MAX))) continue;
      styled_line(x1, y1 + d, x2, y2 + d, colour, style);
    } else {
      if ((d < 0 && (x1 == INT32_MIN || x2 == INT32_MIN)) || (d > 0 && (x1 == INT32_MAX || x2 == INT32_MAX))) continue;
      styled_line(x1 + d, y1, x2 + d, y2, colour, style);
    }
  }
}

void Screen::rectangle(int x1, int y1, int x2, int y2, int colour, LineStyle style, int thick) {
  line(x1, y1, x2, y1, colour, style, thick);
  line(x2, y1, x2, y2, colour, style, thick);
  line(x2, y2, x1, y2, colour, style, thick);
  line(x1, y2, x1, y1, colour, style, thick);
}

void Screen::bar(int x1, int y1, int x2, int y2, int colour, FillStyle fill) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  const int xa = std::max(x1, vx1_), xb = std::min(x2, vx2_);
  const int ya = std::max(y1, vy1_), yb = std::min(y2, vy2_);
  if (xa > xb || ya > yb) return;
  // Row by row: bars are the most frequent drawing call (every box, prompt line and cleared view).
  for (int y = ya; y <= yb; ++y) {
    uint8_t* row = px_.data() + static_cast<size_t>(y) * kScreenW;
    if (fill == FillStyle::Solid) {
      std::fill(row + xa, row + xb + 1, static_cast<uint8_t>(colour & 15));
    } else {
      for (int x = xa; x <= xb; ++x) row[x] = static_cast<uint8_t>(pattern_on(fill, x, y) ? colour & 15 : 0);
    }
  }
  ++revision_;
}

void Screen::fill_polygon(std::span<const Point> pts, int border, int fill, FillStyle style) {
  if (pts.empty()) return;
  const size_t n = pts.size();
  int64_t ymin = pts[0].y, ymax = pts[0].y;
  for (const Point& p : pts) {
    ymin = std::min<int64_t>(ymin, p.y);
    ymax = std::max<int64_t>(ymax, p.y);
  }
  const int64_t ya = std::max<int64_t>(ymin, vy1_), yb = std::min<int64_t>(ymax, vy2_);
  std::vector<double> xs;
  for (int64_t y = ya; y <= yb; ++y) {
    // Even-odd scan at the row's centre; half-open edges so shared vertices count once.
    const double yc = static_cast<double>(y) + 0.5;
    xs.clear();
    for (size_t i = 0; i < n; ++i) {
      const Point& a = pts[i];
      const Point& b = pts[(i + 1) % n];
      if (a.y == b.y) continue;
      const double ay = a.y, by = b.y;
      if ((yc >= ay && yc < by) || (yc >= by && yc < ay)) {
        xs.push_back(a.x + (yc - ay) * (static_cast<double>(b.x) - a.x) / (by - ay));
      }
    }
    std::sort(xs.begin(), xs.end());
    for (size_t i = 0; i + 1 < xs.size(); i += 2) {
      const double xl = std::max(std::ceil(xs[i] - 0.5), static_cast<double>(vx1_));
      const double xr = std::min(std::floor(xs[i + 1] - 0.5), static_cast<double>(vx2_));
      for (int64_t x = static_cast<int64_t>(xl); x <= static_cast<int64_t>(xr); ++x)
        plot(static_cast<int>(x), static_cast<int>(y), pattern_on(style, x, y) ? fill : 0);
    }
  }
  for (size_t i = 0; i < n; ++i) {
    const Point& a = pts[i];
    const Point& b = pts[(i + 1) % n];
    line(a.x, a.y, b.x, b.y, border);
  }
}

void Screen::flood_fill(int x, int y, int border, int fill, FillStyle style) {
  if (x < vx1_ || x > vx2_ || y < vy1_ || y > vy2_) return;
  const uint8_t bc = static_cast<uint8_t>(border & 15);
  auto idx = [](int px, int py) { return static_cast<size_t>(py) * kScreenW + px; };
  if (px_[idx(x, y)] == bc) return;
  // A separate visited map: with a hatch or a fill colour equal to the old one the pixels
  // themselves cannot tell filled from unfilled.
  std::vector<uint8_t> seen(static_cast<size_t>(kScreenW) * kScreenH, 0);
  auto open = [&](int px, int py) { return px_[idx(px, py)] != bc && !seen[idx(px, py)]; };
  std::vector<Point> stack;
  stack.push_back({x, y});
  while (!stack.empty()) {
    Point p = stack.back();
    stack.pop_back();
    if (!open(p.x, p.y)) continue;
    int l = p.x, r = p.x;
    while (l - 1 >= vx1_ && open(l - 1, p.y)) --l;
    while (r + 1 <= vx2_ && open(r + 1, p.y)) ++r;
    for (int i = l; i <= r; ++i) seen[idx(i, p.y)] = 1;
    for (int ny : {p.y - 1, p.y + 1}) {
      if (ny < vy1_ || ny > vy2_) continue;
      bool in_run = false;
      for (int i = l; i <= r; ++i) {
        if (open(i, ny)) {
          if (!in_run) stack.push_back({i, ny});
          in_run = true;
        } else {
          in_run = false;
        }
      }
    }
  }
  for (int py = vy1_; py <= vy2_; ++py)
    for (int px = vx1_; px <= vx2_; ++px)
      if (seen[idx(px, py)]) plot(px, py, pattern_on(style, px, py) ? fill : 0);
}

namespace {

// Half-width of an ellipse at height d from its centre.
double half_width(double rx, double ry, double d) {
  const double t = d / ry;
  return t >= 1.0 ? 0.0 : rx * std::sqrt(1.0 - t * t);
}

}  // namespace

void Screen::ellipse(int cx, int cy, int rx, int ry, int colour, int thick) {
  if (rx < 0 || ry < 0) return;
  auto plot64 = [&](int64_t px, int64_t py) {
    if (px < vx1_ || px > vx2_ || py < vy1_ || py > vy2_) return;
    plot(static_cast<int>(px), static_cast<int>(py), colour);
  };
  const bool wide = thick >= 3;
  if (rx == 0 || ry == 0) {
    const int64_t x1 = int64_t{cx} - rx, x2 = int64_t{cx} + rx, y1 = int64_t{cy} - ry, y2 = int64_t{cy} + ry;
    for (int64_t y = std::max<int64_t>(y1, vy1_); y <= std::min<int64_t>(y2, vy2_); ++y)
      for (int64_t x = std::max<int64_t>(x1, vx1_ - 1); x <= std::min<int64_t>(x2, vx2_ + 1); ++x) {
        plot64(x, y);
        if (wide && ry == 0) {
          plot64(x, y - 1);
          plot64(x, y + 1);
        } else if (wide) {
          plot64(x - 1, y);
          plot64(x + 1, y);
        }
      }
    return;
  }
  const double frx = rx, fry = ry;
  // Rows where the curve is steep: one pixel per row. Loops run over viewport rows and columns only.
  for (int y = vy1_ - 1; y <= vy2_ + 1; ++y) {
    const int64_t d = std::llabs(int64_t{y} - cy);
    if (d > ry) continue;
    const double w = half_width(frx, fry, static_cast<double>(d));
    const int64_t x = std::llround(w);
    if (fry * fry * w < frx * frx * static_cast<double>(d)) continue;
    for (int64_t sx : {int64_t{cx} - x, int64_t{cx} + x}) {
      plot64(sx, y);
      if (wide) {
        plot64(sx - 1, y);
        plot64(sx + 1, y);
      }
    }
  }
  // Columns where the curve is flat: one pixel per column.
  for (int x = vx1_ - 1; x <= vx2_ + 1; ++x) {
    const int64_t d = std::llabs(int64_t{x} - cx);
    if (d > rx) continue;
    const double h = half_width(fry, frx, static_cast<double>(d));
    const int64_t y = std::llround(h);
    if (frx * frx * h < fry * fry * static_cast<double>(d)) continue;
    for (int64_t sy : {int64_t{cy} - y, int64_t{cy} + y}) {
      plot64(x, sy);
      if (wide) {
        plot64(x, sy - 1);
        plot64(x, sy + 1);
      }
    }
  }
}

void Screen::circle(int cx, int cy, int r, int colour, int thick) { ellipse(cx, cy, r, r, colour, thick); }

void Screen::fill_ellipse(int cx, int cy, int rx, int ry, int border, int fill) {
  if (rx < 0 || ry < 0) return;
  for (int y = vy1_; y <= vy2_; ++y) {
    const int64_t d = std::llabs(int64_t{y} - cy);
    if (d > ry) continue;
    const int64_t w = ry == 0 ? rx : std::llround(half_width(rx, ry, static_cast<double>(d)));
    const int64_t xa = std::max<int64_t>(int64_t{cx} - w, vx1_), xb = std::min<int64_t>(int64_t{cx} + w, vx2_);
    for (int64_t x = xa; x <= xb; ++x) plot(static_cast<int>(x), y, fill);
  }
  ellipse(cx, cy, rx, ry, border);
}

void Screen::invert_rect(int x1, int y1, int x2, int y2) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  const int xa = std::max(x1, vx1_), xb = std::min(x2, vx2_);
  const int ya = std::max(y1, vy1_), yb = std::min(y2, vy2_);
  for (int y = ya; y <= yb; ++y)
    for (int x = xa; x <= xb; ++x) {
      uint8_t& p = px_[static_cast<size_t>(y) * kScreenW + x];
      p ^= 15;
    }
  ++revision_;
}

Bitmap Screen::get_image(int x1, int y1, int x2, int y2) const {
  Bitmap bm;
  const int64_t w = int64_t{x2} - x1 + 1, h = int64_t{y2} - y1 + 1;
  // Anything bigger than a few screens is a caller's mistake, not a picture: give back nothing.
  constexpr int64_t kMaxSide = 8 * kScreenW;
  if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) return bm;
  bm.w = static_cast<int>(w);
  bm.h = static_cast<int>(h);
  bm.px.assign(static_cast<size_t>(w * h), 0);
  // Each row's part on the screen copied whole: the replay saves most of the view at every scroll.
  const int64_t i_lo = std::max<int64_t>(0, -int64_t{x1}), i_hi = std::min<int64_t>(w, kScreenW - int64_t{x1});
  for (int64_t j = 0; j < h; ++j) {
    const int64_t y = y1 + j;
    if (y < 0 || y >= kScreenH) continue;
    if (i_lo < i_hi)
      std::copy_n(&px_[static_cast<size_t>(y) * kScreenW + static_cast<size_t>(x1 + i_lo)], i_hi - i_lo,
                  bm.px.begin() + j * w + i_lo);
  }
  return bm;
}

namespace {

// One row of an image merged into the screen eight pixels at a time (each byte on its own, whatever the
// byte order), then the rest; merge gets the screen's bytes and the image's, cut to indices 0-15.
template <typename Merge>
void merge_row(uint8_t* dst, const uint8_t* src, size_t n, Merge merge) {
  size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    uint64_t sv, dv;
    std::memcpy(&sv, src + i, 8);
    std::memcpy(&dv, dst + i, 8);
    dv = merge(dv, sv & 0x0f0f0f0f0f0f0f0fu);
    std::memcpy(dst + i, &dv, 8);
  }
  for (; i < n; ++i) dst[i] = static_cast<uint8_t>(merge(dst[i], src[i] & 15u) & 15u);
}

}  // namespace

namespace {

// Row j of a narrow image as the low bytes of a word, cut to indices 0-15.
inline uint64_t narrow_row(const uint8_t* src, size_t at, int w, size_t size, uint64_t low) {
  uint64_t sv = 0;
  if (at + 8 <= size) {
    std::memcpy(&sv, src + at, 8);
  } else if (at + static_cast<size_t>(w) >= 8) {
    // The last rows: the eight bytes that end with the row, moved down to its first pixel.
    std::memcpy(&sv, src + at + static_cast<size_t>(w) - 8, 8);
    sv >>= 8 * (8 - w);
  } else {
    for (int i = w - 1; i >= 0; --i) sv = (sv << 8) | src[at + static_cast<size_t>(i)];
  }
  return sv & low;
}

template <PutMode kMode>
void put_narrow_rows(uint8_t* dst, const Bitmap& bm) {
  const int w = bm.w;
  const uint64_t mask = w == 8 ? ~uint64_t{0} : (uint64_t{1} << (8 * w)) - 1;  // the image's bytes of a row
  const uint64_t low = 0x0f0f0f0f0f0f0f0fu & mask;
  const uint8_t* src = bm.px.data();
  const size_t size = bm.px.size(), step = static_cast<size_t>(w), h = static_cast<size_t>(bm.h);
  auto put = [&](uint8_t* d, uint64_t sv) {
    uint64_t dv;
    std::memcpy(&dv, d, 8);
    if constexpr (kMode == PutMode::Copy) dv = (dv & ~mask) | sv;
    if constexpr (kMode == PutMode::Or) dv |= sv;
    if constexpr (kMode == PutMode::Not) dv = (dv & ~mask) | (sv ^ low);
    std::memcpy(d, &dv, 8);
  };
  // Rows whose eight bytes lie inside the image, then the last ones (as many as a word reaches past
  // the image's end from their start: none for width 8, one for 4-7, 2 for 3, 3 for 2, 7 for 1).
  static constexpr size_t kLast[9] = {0, 7, 3, 2, 1, 1, 1, 1, 0};
  const size_t whole = size >= 8 && h > kLast[w] ? h - kLast[w] : 0;
  size_t j = 0, at = 0;
  for (; j < whole; ++j, at += step, dst += kScreenW) {
    uint64_t sv;
    std::memcpy(&sv, src + at, 8);
    put(dst, sv & low);
  }
  for (; j < h; ++j, at += step, dst += kScreenW) put(dst, narrow_row(src, at, w, size, low));
}

}  // namespace

void Screen::put_narrow(int x, int y, const Bitmap& bm, PutMode mode) {
  uint8_t* dst = px_.data() + static_cast<size_t>(y) * kScreenW + static_cast<size_t>(x);
  switch (mode) {
    case PutMode::Copy: put_narrow_rows<PutMode::Copy>(dst, bm); break;
    case PutMode::Or: put_narrow_rows<PutMode::Or>(dst, bm); break;
    case PutMode::Not: put_narrow_rows<PutMode::Not>(dst, bm); break;
  }
}

int64_t pack_rows(const Bitmap& bm, std::vector<uint64_t>& store) {
  if (!packable(bm)) return -1;
  const auto offset = static_cast<int64_t>(store.size());
  store.resize(store.size() + static_cast<size_t>(bm.h));
  const uint8_t* src = bm.px.data();
  uint64_t* out = store.data() + offset;
  for (int j = 0; j < bm.h; ++j, src += bm.w) {
    // A row's pixels are its bytes, the first at the lowest.
    uint64_t row = 0;
    for (int i = 0; i < bm.w; ++i) row |= uint64_t{src[i] & 15u} << (8 * i);
    out[j] = row;
  }
  return offset;
}

PackedImage packed_image(const Bitmap& bm, const std::vector<uint64_t>& store, int64_t offset) {
  PackedImage im{&bm, bm.w, bm.h, 0, nullptr};
  if (offset < 0 || static_cast<size_t>(offset) + static_cast<size_t>(std::max(0, bm.h)) > store.size()) return im;
  im.mask = bm.w == 8 ? ~uint64_t{0} : (uint64_t{1} << (8 * bm.w)) - 1;
  im.rows = store.data() + offset;
  return im;
}

void Screen::put_packed_clipped(int x, int y, const PackedImage& im, PutMode mode) {
  if (std::endian::native != std::endian::little || !im.rows) {
    if (im.source) put_image(x, y, *im.source, mode);
    return;
  }
  const Cut c = cut(x, y, im.w, im.h);
  if (c.empty()) return;
  ++revision_;
  const int64_t ja = c.ja, jb = c.jb, ia = c.ia;
  const size_t n = static_cast<size_t>(c.ib - ia + 1);
  const uint64_t flip = mode == PutMode::Not ? 0x0f0f0f0f0f0f0f0fu & im.mask : 0;
  uint8_t* dst = px_.data() + static_cast<size_t>(y + ja) * kScreenW + static_cast<size_t>(x + ia);
  for (int64_t j = ja; j <= jb; ++j, dst += kScreenW) {
    const uint64_t v = (im.rows[j] ^ flip) >> (8 * ia);
    uint8_t b[8];
    std::memcpy(b, &v, 8);
    if (mode == PutMode::Or)
      for (size_t i = 0; i < n; ++i) dst[i] |= b[i];
    else
      std::memcpy(dst, b, n);
  }
}

void Screen::put_packed(int x, int y, const PackedImage& im, PutMode mode) {
  switch (mode) {
    case PutMode::Copy: put_packed<PutMode::Copy>(x, y, im); break;
    case PutMode::Or: put_packed<PutMode::Or>(x, y, im); break;
    case PutMode::Not: put_packed<PutMode::Not>(x, y, im); break;
  }
}

void Screen::put_image(int x, int y, const Bitmap& bm, PutMode mode) {
  if (bm.empty() || bm.px.size() < static_cast<size_t>(bm.w) * static_cast<size_t>(bm.h)) return;
  if (narrow_fits(x, y, bm.w, bm.h)) {
    ++revision_;
    put_narrow(x, y, bm, mode);
    return;
  }
  // Clipped once for the whole image, then one plain loop per row for the mode: symbols are stamped
  // by the thousand in every map redraw.
  const Cut c = cut(x, y, bm.w, bm.h);
  if (c.empty()) return;
  ++revision_;
  const int64_t ia = c.ia;
  const size_t n = static_cast<size_t>(c.ib - ia + 1);
  for (int64_t j = c.ja; j <= c.jb; ++j) {
    const uint8_t* src = bm.px.data() + static_cast<size_t>(j * bm.w + ia);
    uint8_t* dst = px_.data() + static_cast<size_t>(y + j) * kScreenW + static_cast<size_t>(x + ia);
    switch (mode) {
      case PutMode::Copy: merge_row(dst, src, n, [](uint64_t, uint64_t v) { return v; }); break;
      case PutMode::Or: merge_row(dst, src, n, [](uint64_t d, uint64_t v) { return d | v; }); break;
      case PutMode::Not: merge_row(dst, src, n, [](uint64_t, uint64_t v) { return v ^ 0x0f0f0f0f0f0f0f0fu; }); break;
    }
  }
}

void Screen::move_rect(int x1, int y1, int x2, int y2, int to_x, int to_y) {
  if (x1 > x2 || y1 > y2) return;
  const int w = x2 - x1 + 1, h = y2 - y1 + 1;
  const bool on_screen = x1 >= 0 && y1 >= 0 && x2 < kScreenW && y2 < kScreenH;
  const bool inside = to_x >= vx1_ && to_y >= vy1_ && int64_t{to_x} + w - 1 <= vx2_ && int64_t{to_y} + h - 1 <= vy2_;
  if (!on_screen || !inside) {
    put_image(to_x, to_y, get_image(x1, y1, x2, y2));
    return;
  }
  // Rows in the order that never reads a row already overwritten.
  for (int k = 0; k < h; ++k) {
    const int j = to_y > y1 ? h - 1 - k : k;
    std::memmove(px_.data() + static_cast<size_t>(to_y + j) * kScreenW + static_cast<size_t>(to_x),
                 px_.data() + static_cast<size_t>(y1 + j) * kScreenW + static_cast<size_t>(x1), static_cast<size_t>(w));
  }
  ++revision_;
}

void Screen::text(int x, int y, int colour, std::string_view s, int magnify) {
  const size_t end = s.find('\0');
  if (end != std::string_view::npos) s = s.substr(0, end);
  const int m = std::clamp(magnify, 1, 16);
  if (text_observer_) text_observer_(x, y, colour, m, s);
  for (size_t i = 0; i < s.size(); ++i) {
    const int64_t gx = int64_t{x} + static_cast<int64_t>(i) * 8 * m;
    if (gx > vx2_) break;
    if (gx + 8 * m <= vx1_) continue;
    const auto& g = glyph(static_cast<unsigned char>(s[i]));
    // A plain glyph whose eight columns lie on the screen goes in a row at a time, merged under its
    // bits as a byte mask cut to the viewport: no test per pixel.
    if (m == 1 && gx >= 0 && gx + 7 < kScreenW && std::endian::native == std::endian::little) {
      static const std::array<uint64_t, 256> kRowMask = [] {
        std::array<uint64_t, 256> t{};
        for (int bits = 0; bits < 256; ++bits)
          for (int col = 0; col < 8; ++col)
            if (bits & (0x80 >> col)) t[static_cast<size_t>(bits)] |= uint64_t{0xff} << (8 * col);
        return t;
      }();
      uint64_t cols = ~uint64_t{0};
      if (gx < vx1_) cols <<= 8 * (vx1_ - gx);
      if (gx + 7 > vx2_) cols &= ~uint64_t{0} >> 8 * (gx + 7 - vx2_);
      const int64_t r0 = std::max<int64_t>(0, int64_t{vy1_} - y), r1 = std::min<int64_t>(7, int64_t{vy2_} - y);
      const uint64_t fill = uint64_t{static_cast<uint8_t>(colour & 15)} * 0x0101010101010101u;
      for (int64_t row = r0; row <= r1; ++row) {
        const uint64_t mask = kRowMask[g[static_cast<size_t>(row)]] & cols;
        if (mask == 0) continue;
        uint8_t* p = &px_[static_cast<size_t>(y + row) * kScreenW + static_cast<size_t>(gx)];
        uint64_t d;
        std::memcpy(&d, p, 8);
        d = (d & ~mask) | (fill & mask);
        std::memcpy(p, &d, 8);
        ++revision_;
      }
      continue;
    }
    for (int row = 0; row < 8; ++row)
      for (int col = 0; col < 8; ++col) {
        if (!(g[row] & (0x80 >> col))) continue;
        for (int dy = 0; dy < m; ++dy)
          for (int dx = 0; dx < m; ++dx) {
            const int64_t px = gx + col * m + dx, py = int64_t{y} + row * m + dy;
            if (px < vx1_ || px > vx2_ || py < vy1_ || py > vy2_) continue;
            plot(static_cast<int>(px), static_cast<int>(py), colour);
          }
      }
  }
}

}  // namespace plat
