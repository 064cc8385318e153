// The sample symbol set: terrain pictures with their hex outline and NATO-style unit boxes, at the default
// sizes of a new set (hexes of 6, 30 and 56 pixels).
#include "tools/sample/sample.h"

#include <algorithm>
#include <cmath>

namespace sample {

namespace {

// Palette indices of the game palette.
enum : uint8_t {
  // The values run from 0 to 15, so a pixel needs only four bits. LGRAY is 0, which is also the
  // default fill of a Canvas, and BLACK is 15 with all four bits set.
  LGRAY = 0, WHITE = 1, BROWN = 2, LBLUE = 3, LRED = 4, YELLOW = 5, PEACH = 6, LGREEN = 7,
  DGRAY = 8, RED = 9, BLUE = 10, MAGENTA = 11, DGREEN = 12, GREEN = 13, DBROWN = 14, BLACK = 15
};

// One byte per pixel, row by row from the top, which is the order the file writers copy px out in.
// Everything is drawn through set, which drops points outside the picture, so shapes may run over
// the edge.
struct Canvas {
  int w, h;
  std::vector<uint8_t> px;
  Canvas(int w_, int h_, uint8_t fill = 0) : w(w_), h(h_), px(static_cast<size_t>(w_) * h_, fill) {}
  void set(int x, int y, uint8_t c) {
    if (x >= 0 && y >= 0 && x < w && y < h) px[static_cast<size_t>(y) * w + x] = c;
  }
  // Bresenham's line, with both end points drawn. From (0,0) to (3,1), err starts at 3 - 1 = 2 and
  // the pixels are (0,0), (1,0), (2,1), (3,1).
  void line(int x0, int y0, int x1, int y1, uint8_t c) {
    const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
      set(x0, y0, c);
      if (x0 == x1 && y0 == y1) break;
      // Both tests must see the same error value, so it is taken before either changes err; when
      // both hold, the step is diagonal.
      const int e2 = 2 * err;
      if (e2 >= dy) { err += dy; x0 += sx; }
      if (e2 <= dx) { err += dx; y0 += sy; }
    }
  }
  void rect(int x0, int y0, int x1, int y1, uint8_t c) {
    line(x0, y0, x1, y0, c); line(x1, y0, x1, y1, c); line(x1, y1, x0, y1, c); line(x0, y1, x0, y0, c);
  }
  // Both corners are included, so a full picture goes to w - 1 and h - 1. If x1 < x0 or y1 < y0
  // nothing is painted.
  void fill_rect(int x0, int y0, int x1, int y1, uint8_t c) {
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) set(x, y, c);
  }
  void fill_ellipse(double cx, double cy, double rx, double ry, uint8_t c) {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        // The test point is the middle of the pixel, hence the 0.5. The radii are divisors and
        // must not be zero.
        const double u = (x + 0.5 - cx) / rx, v = (y + 0.5 - cy) / ry;
        if (u * u + v * v <= 1.0) set(x, y, c);
      }
  }
  void ellipse(double cx, double cy, double rx, double ry, uint8_t c) {
    // Plots 120 separate points and does not join them, so a much larger radius would leave gaps.
    // The largest one here, 16 pixels in the capital's ring, has a circumference of about 100
    // pixels. The - 0.5 turns a position back into a pixel index, the reverse of the + 0.5 in
    // fill_ellipse.
    for (int a = 0; a < 360; a += 3) {
      const double t = a * 3.14159265 / 180;
      set(static_cast<int>(std::lround(cx + rx * std::cos(t) - 0.5)), static_cast<int>(std::lround(cy + ry * std::sin(t) - 0.5)), c);
    }
  }
  // A pixel is inside when its centre lies on the same side of all three edges. Accepting either
  // sign lets the corners come in either turning direction, and a zero counts as inside, so edges
  // are painted. Three equal corners would give zeros everywhere and paint the whole canvas.
  void fill_triangle(double ax, double ay, double bx, double by, double cx, double cy, uint8_t c) {
    auto side = [](double qx, double qy, double x0, double y0, double x1, double y1) {
      return (x1 - x0) * (qy - y0) - (y1 - y0) * (qx - x0);
    };
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const double px_ = x + 0.5, py_ = y + 0.5;
        const double d1 = side(px_, py_, ax, ay, bx, by), d2 = side(px_, py_, bx, by, cx, cy),
                     d3 = side(px_, py_, cx, cy, ax, ay);
        const bool neg = d1 < 0 || d2 < 0 || d3 < 0, pos = d1 > 0 || d2 > 0 || d3 > 0;
        if (!(neg && pos)) set(x, y, c);
      }
  }
};

// A small repeatable scatter so the pictures are not too regular.
uint32_t mix(uint32_t a) {
  // Each step can be undone, so different inputs give different results.
  a ^= a >> 16; a *= 0x7feb352dU; a ^= a >> 15; a *= 0x846ca68bU; a ^= a >> 16;
  return a;
}

// Scatter n marks over the square, avoiding the outline band.
template <typename F>
void scatter(Canvas& c, int n, uint32_t seed, F mark) {
  // Only the centre of a mark is kept in the band: a width of 30 gives m = 3 and x from 3 to 26.
  // What mark draws around that point may reach further.
  const int m = std::max(1, c.w / 8);
  for (int i = 0; i < n; ++i) {
    const uint32_t r = mix(seed * 977u + static_cast<uint32_t>(i) * 131u);
    const int x = m + static_cast<int>(r % static_cast<uint32_t>(std::max(1, c.w - 2 * m)));
    // Takes higher bits than x does. The terrain canvases are square, so using the same bits for
    // both would put every mark on the diagonal.
    const int y = m + static_cast<int>((r >> 12) % static_cast<uint32_t>(std::max(1, c.h - 2 * m)));
    mark(x, y);
  }
}

// The hex outline as this cell draws it: the top side and the two left sides (the right ones belong to
// the neighbours to the right, the bottom one to the hex below).
void outline(Canvas& c, uint8_t colour) {
  // With s = 30, g is 6: the top runs from (6,0) to (29,0), and the left sides meet at (0,15) and
  // end at (6,29).
  const int s = c.w, g = s / 5;
  c.line(g, 0, s - 1, 0, colour);
  c.line(g, 0, 0, s / 2, colour);
  c.line(0, s / 2, g, s - 1, colour);
}

using Painter = void (*)(Canvas&, uint32_t);

// The terrain painters share one signature so that kTerrain can hold them; the seed argument has
// no effect on the pictures, as each scatter uses its own constant. The limit of 20 separates the
// 6-pixel level, which has room for a dot or so, from those of 30 and 56.
void clear_(Canvas& c, uint32_t) {
  c.fill_rect(0, 0, c.w - 1, c.h - 1, LGREEN);
  if (c.w >= 20) scatter(c, c.w / 5, 11, [&](int x, int y) { c.set(x, y, GREEN); });
}
void forest(Canvas& c, uint32_t) {
  c.fill_rect(0, 0, c.w - 1, c.h - 1, DGREEN);
  if (c.w < 20) { c.set(c.w / 2, c.h / 2, GREEN); return; }
  const double r = c.w / 9.0;
  scatter(c, c.w / 4, 21, [&](int x, int y) {
    c.fill_ellipse(x, y, r, r * 0.9, GREEN);
    // The trunk pixel falls just below the crown: at 30 pixels the crown's half height is 3.0 and
    // the trunk is 3 rows down, with its centre at 3.5.
    c.set(x, y + static_cast<int>(r), DBROWN);
  });
}
void hills(Canvas& c, uint32_t) {
  c.fill_rect(0, 0, c.w - 1, c.h - 1, PEACH);
  if (c.w < 20) { c.set(c.w / 2, c.h / 2, BROWN); return; }
  const int r = c.w / 7;
  scatter(c, 4, 31, [&](int x, int y) {
    // Since y grows downwards, the angles from 200 to 340 degrees, where the sine is negative,
    // give the upper arc, a hump open at the bottom.
    for (int a = 200; a <= 340; a += 4) {
      const double t = a * 3.14159265 / 180;
      c.set(x + static_cast<int>(r * std::cos(t)), y + static_cast<int>(r * std::sin(t) * 0.8), BROWN);
    }
  });
}
void mountains(Canvas& c, uint32_t) {
  c.fill_rect(0, 0, c.w - 1, c.h - 1, BROWN);
  if (c.w < 20) { c.set(c.w / 2, c.h / 2 - 1, WHITE); return; }
  const double s = c.w;
  c.fill_triangle(s * 0.15, s * 0.8, s * 0.42, s * 0.22, s * 0.7, s * 0.8, DBROWN);
  c.fill_triangle(s * 0.45, s * 0.85, s * 0.68, s * 0.35, s * 0.92, s * 0.85, DBROWN);
  // The snow caps share their peaks' tips and have their lower corners on the slopes, so they must
  // come after both dark triangles.
  c.fill_triangle(s * 0.35, s * 0.37, s * 0.42, s * 0.22, s * 0.49, s * 0.37, WHITE);
  c.fill_triangle(s * 0.63, s * 0.45, s * 0.68, s * 0.35, s * 0.73, s * 0.45, WHITE);
}
void swamp(Canvas& c, uint32_t) {
  c.fill_rect(0, 0, c.w - 1, c.h - 1, GREEN);
  if (c.w < 20) { c.set(c.w / 2, c.h / 2, BLUE); return; }
  const int l = c.w / 8;
  scatter(c, c.w / 5, 41, [&](int x, int y) {
    c.line(x - l, y, x + l, y, LBLUE);
    c.line(x, y - l, x, y, DGREEN);
    c.line(x - l / 2, y - l / 2, x, y, DGREEN);
  });
}
void desert(Canvas& c, uint32_t) {
  c.fill_rect(0, 0, c.w - 1, c.h - 1, YELLOW);
  if (c.w < 20) { c.set(c.w / 2, c.h / 2, PEACH); return; }
  scatter(c, c.w, 51, [&](int x, int y) { c.set(x, y, PEACH); });
}
void water(Canvas& c, uint32_t) {
  c.fill_rect(0, 0, c.w - 1, c.h - 1, BLUE);
  if (c.w < 20) return;
  const int step = c.w / 5, l = c.w / 8;
  // Odd rows start at step / 2 and even ones at step, which staggers the waves. At 30 pixels the
  // row y = 6 has waves at x = 3 and 15, the row y = 12 at 6 and 18.
  for (int y = step; y < c.h - 2; y += step)
    for (int x = (y / step) % 2 ? step / 2 : step; x < c.w - l; x += 2 * step) {
      c.line(x, y, x + l / 2, y - 1, LBLUE);
      c.line(x + l / 2, y - 1, x + l, y, LBLUE);
    }
}
void buildings(Canvas& c, int n, uint32_t seed, uint8_t roof) {
  // The house spans b / 2 to either side of its centre: b = 3 gives 3 by 3 pixels with one of
  // roof, b = 6 gives 7 by 7 with 5 by 5 of roof. The walls cover the roof's rim, so they are
  // drawn second.
  const int b = std::max(2, c.w / 9);
  scatter(c, n, seed, [&](int x, int y) {
    c.fill_rect(x - b / 2, y - b / 2, x + b / 2, y + b / 2, roof);
    c.rect(x - b / 2, y - b / 2, x + b / 2, y + b / 2, BLACK);
  });
}
void town(Canvas& c, uint32_t) {
  c.fill_rect(0, 0, c.w - 1, c.h - 1, LGREEN);
  if (c.w < 20) { c.set(c.w / 2, c.h / 2, RED); return; }
  buildings(c, 6, 61, RED);
}
void city(Canvas& c, uint32_t) {
  c.fill_rect(0, 0, c.w - 1, c.h - 1, LGRAY);
  if (c.w < 20) { c.set(c.w / 2, c.h / 2, RED); c.set(c.w / 2 + 1, c.h / 2, BLACK); return; }
  const int m = c.w / 6;
  for (int y = m; y < c.h - m; y += c.w / 6) c.line(m, y, c.w - m, y, DGRAY);
  buildings(c, 14, 71, LRED);
}
void rough(Canvas& c, uint32_t) {
  c.fill_rect(0, 0, c.w - 1, c.h - 1, PEACH);
  if (c.w < 20) { c.set(c.w / 2, c.h / 2, DBROWN); return; }
  scatter(c, c.w / 2, 81, [&](int x, int y) { c.fill_rect(x, y, x + 1, y + 1, DBROWN); });
}
void marsh(Canvas& c, uint32_t) {
  c.fill_rect(0, 0, c.w - 1, c.h - 1, LGREEN);
  if (c.w < 20) { c.set(c.w / 2, c.h / 2, LBLUE); return; }
  const int l = c.w / 7;
  scatter(c, c.w / 4, 91, [&](int x, int y) {
    c.line(x - l, y, x + l, y, LBLUE);
    c.line(x - l / 2, y + 2, x + l / 2, y + 2, BLUE);
  });
}
void farmland(Canvas& c, uint32_t) {
  c.fill_rect(0, 0, c.w - 1, c.h - 1, YELLOW);
  if (c.w < 20) { c.set(c.w / 2, c.h / 2, LGREEN); return; }
  // x + y is constant along a diagonal, so the stripes slant. At 30 pixels the band is 4: sums 0
  // to 3 are green, 4 to 7 stay yellow.
  const int band = std::max(2, c.w / 7);
  for (int y = 0; y < c.h; ++y)
    for (int x = 0; x < c.w; ++x)
      if (((x + y) / band) % 2 == 0) c.set(x, y, LGREEN);
}

// Overlays are ORed onto what lies below: black (all colour bits) shows the same on every base.
void bridge(Canvas& c, uint32_t) {
  const int s = c.w;
  if (s < 20) { c.set(s / 2, s / 2, BLACK); return; }
  c.fill_rect(s * 3 / 10, s * 2 / 5, s * 7 / 10, s * 2 / 5 + 1, BLACK);
  c.fill_rect(s * 3 / 10, s * 3 / 5, s * 7 / 10, s * 3 / 5 + 1, BLACK);
  // Each rail is two rows thick. The + 4 and + 1 on the lower one allow for its second row, so
  // that both rails flare outwards by 3 pixels.
  c.line(s / 4, s * 2 / 5 - 3, s * 3 / 10, s * 2 / 5, BLACK);
  c.line(s / 4, s * 3 / 5 + 4, s * 3 / 10, s * 3 / 5 + 1, BLACK);
  c.line(s * 3 / 4, s * 2 / 5 - 3, s * 7 / 10, s * 2 / 5, BLACK);
  c.line(s * 3 / 4, s * 3 / 5 + 4, s * 7 / 10, s * 3 / 5 + 1, BLACK);
}
void woods(Canvas& c, uint32_t) {
  if (c.w < 20) { c.set(c.w / 2, c.h / 2, BLACK); return; }
  const double r = c.w / 12.0;
  scatter(c, 6, 101, [&](int x, int y) { c.ellipse(x, y, r, r, BLACK); });
}
void village(Canvas& c, uint32_t) {
  const int s = c.w;
  if (s < 20) { c.set(s / 2, s / 2, BLACK); return; }
  const int b = s / 8;
  for (int i = 0; i < 3; ++i) {
    // At 30 pixels the houses stand at x = 9, 15 and 21, the middle one raised to y = 12 and the
    // others at 16.
    const int x = s * (3 + 2 * i) / 10, y = s / 2 + (i == 1 ? -b : b / 2);
    c.fill_rect(x - b / 2, y - b / 2, x + b / 2, y + b / 2, BLACK);
  }
}
void fort(Canvas& c, uint32_t) {
  const int s = c.w;
  if (s < 20) { c.set(s / 2, s / 2, BLACK); c.set(s / 2 + 1, s / 2, BLACK); return; }
  const int a = s / 5;
  c.rect(s / 2 - a, s / 2 - a, s / 2 + a, s / 2 + a, BLACK);
  c.rect(s / 2 - a + 1, s / 2 - a + 1, s / 2 + a - 1, s / 2 + a - 1, BLACK);
  // Battlements on the top wall: at 30 pixels a is 6 and the step 3, giving teeth at x = 9, 12,
  // 15, 18 and 21.
  for (int x = s / 2 - a; x <= s / 2 + a; x += std::max(2, a / 2)) c.line(x, s / 2 - a - 2, x, s / 2 - a, BLACK);
}
void airfield(Canvas& c, uint32_t) {
  const int s = c.w;
  if (s < 20) { c.set(s / 2, s / 2, BLACK); return; }
  c.line(s / 4, s * 3 / 4, s * 3 / 4, s / 4, BLACK);
  c.line(s / 4 + 1, s * 3 / 4, s * 3 / 4 + 1, s / 4, BLACK);
  c.line(s / 4, s / 2, s * 3 / 4, s / 2, BLACK);
  c.line(s / 4, s / 2 + 1, s * 3 / 4, s / 2 + 1, BLACK);
}
void objective(Canvas& c, uint32_t) {
  const int s = c.w;
  if (s < 20) { c.set(s / 2, s / 2, BLACK); return; }
  const double cx = s / 2.0, cy = s / 2.0, R = s / 5.0, r = s / 12.0;
  for (int i = 0; i < 5; ++i) {
    // The first point is at -90 degrees, which is straight up here. Each point is a triangle from
    // radius R down to two base corners at radius r, 36 degrees to either side.
    const double a = -3.14159265 / 2 + i * 2 * 3.14159265 / 5, b = a + 3.14159265 / 5, d = a - 3.14159265 / 5;
    c.fill_triangle(cx + R * std::cos(a), cy + R * std::sin(a), cx + r * std::cos(b), cy + r * std::sin(b),
                    cx + r * std::cos(d), cy + r * std::sin(d), BLACK);
  }
  // Fills the middle, which the five triangles leave open between their bases.
  c.fill_ellipse(cx, cy, r * 1.1, r * 1.1, BLACK);
}
void depot(Canvas& c, uint32_t) {
  const int s = c.w;
  if (s < 20) { c.set(s / 2, s / 2, BLACK); return; }
  const int a = s / 6;
  c.rect(s / 2 - a, s / 2 - a / 2, s / 2 + a, s / 2 + a, BLACK);
  c.line(s / 2 - a, s / 2 - a / 2, s / 2, s / 2 - a - a / 2, BLACK);
  c.line(s / 2, s / 2 - a - a / 2, s / 2 + a, s / 2 - a / 2, BLACK);
}
void mines(Canvas& c, uint32_t) {
  const int s = c.w;
  if (s < 20) { c.set(s / 2, s / 2, BLACK); return; }
  for (int i = 0; i < 4; ++i) {
    // i % 2 picks the column and i / 2 the row: at 30 pixels the crosses are centred on 9 and 21
    // both ways.
    const int x = s * (3 + (i % 2) * 4) / 10, y = s * (3 + (i / 2) * 4) / 10;
    c.line(x - 2, y - 2, x + 2, y + 2, BLACK);
    c.line(x - 2, y + 2, x + 2, y - 2, BLACK);
  }
}
void capital(Canvas& c, uint32_t seed) {
  // Also handles the smallest level, where a capital looks the same as an objective. The ring at s
  // / 3.5 clears the star's points at s / 5.
  objective(c, seed);
  const int s = c.w;
  if (s >= 20) c.ellipse(s / 2.0, s / 2.0, s / 3.5, s / 3.5, BLACK);
}

struct TerrainDef {
  const char* name;
  Painter paint;
  bool overlay;
};

// The position in this table is the terrain's index: terrain_index returns it and
// terrain_file_bytes writes in this order. An entry inserted in the middle renumbers all those
// after it.
const TerrainDef kTerrain[] = {
    {"CLEAR", clear_, false},     {"FOREST", forest, false},     {"HILLS", hills, false},
    {"MOUNTAINS", mountains, false}, {"SWAMP", swamp, false},   {"DESERT", desert, false},
    {"WATER", water, false},      {"TOWN", town, false},         {"CITY", city, false},
    {"ROUGH", rough, false},      {"MARSH", marsh, false},       {"FARMLAND", farmland, false},
    {"BRIDGE", bridge, true},     {"WOODS", woods, true},        {"VILLAGE", village, true},
    {"FORT", fort, true},         {"AIRFIELD", airfield, true},  {"OBJECTIVE", objective, true},
    {"DEPOT", depot, true},       {"MINEFIELD", mines, true},    {"CAPITAL", capital, true},
};

// ---- units ----
struct UnitSize {
  int x, y;
};
// Width and height for each zoom level, in the order of kZoom. Each is written as a single byte,
// so neither may exceed 255.
const UnitSize kUnitSizes[3] = {{3, 2}, {13, 9}, {24, 16}};

enum class Arm { Infantry, Armour, Artillery, Headquarters, Cavalry, Engineers, Supply, Air, Stack };

void unit_picture(Canvas& c, Arm arm, uint8_t fill) {
  c.fill_rect(0, 0, c.w - 1, c.h - 1, fill);
  if (c.w < 6) return;  // the smallest level is just the side's colour
  if (arm == Arm::Stack) {
    // Wipes the fill so that the two corners the shifted boxes leave free are 0. The rear box sits
    // d to the right and the front one d lower, and the front one is drawn last to cover the rear.
    c.fill_rect(0, 0, c.w - 1, c.h - 1, 0);
    const int d = c.w >= 20 ? 3 : 2;
    c.fill_rect(d, 0, c.w - 1, c.h - 1 - d, fill);
    c.rect(d, 0, c.w - 1, c.h - 1 - d, BLACK);
    c.fill_rect(0, d, c.w - 1 - d, c.h - 1, fill);
    c.rect(0, d, c.w - 1 - d, c.h - 1, BLACK);
    c.line(d + 1, d + 2, c.w - 2 - d, c.h - 2, BLACK);
    c.line(d + 1, c.h - 2, c.w - 2 - d, d + 2, BLACK);
    return;
  }
  c.rect(0, 0, c.w - 1, c.h - 1, BLACK);
  const int x0 = 1, y0 = 1, x1 = c.w - 2, y1 = c.h - 2;
  const int cx = c.w / 2, cy = c.h / 2;
  switch (arm) {
    case Arm::Infantry:
      c.line(x0, y0, x1, y1, BLACK);
      c.line(x0, y1, x1, y0, BLACK);
      break;
    case Arm::Armour:
      c.ellipse(c.w / 2.0, c.h / 2.0, c.w * 0.32, c.h * 0.26, BLACK);
      break;
    case Arm::Artillery:
      // Takes the height for both radii, so the dot is round although the box is wider than tall.
      c.fill_ellipse(c.w / 2.0, c.h / 2.0, c.h * 0.22, c.h * 0.22, BLACK);
      break;
    case Arm::Headquarters:
      c.fill_rect(x0, y0, x1, y0 + c.h / 5, BLACK);
      break;
    case Arm::Cavalry:
      c.line(x0, y1, x1, y0, BLACK);
      break;
    case Arm::Engineers: {
      // A bar with three prongs pointing down. In the 24 by 16 box it runs from x = 6 to 18 at y =
      // 6, and the prongs reach y = 10.
      const int t = cy - c.h / 6, b = cy + c.h / 6, l = cx - c.w / 4, r = cx + c.w / 4;
      c.line(l, t, r, t, BLACK);
      c.line(l, t, l, b, BLACK);
      c.line(r, t, r, b, BLACK);
      c.line(cx, t, cx, b, BLACK);
      break;
    }
    case Arm::Supply:
      c.fill_rect(x0, y1 - c.h / 5, x1, y1, BLACK);
      break;
    case Arm::Air:
      c.ellipse(c.w * 0.36, c.h / 2.0, c.w * 0.14, c.h * 0.16, BLACK);
      c.ellipse(c.w * 0.64, c.h / 2.0, c.w * 0.14, c.h * 0.16, BLACK);
      break;
    // Already drawn and returned above; listed here so that the switch names every Arm.
    case Arm::Stack: break;
  }
}

struct UnitDef {
  const char* name;
  Arm arm;
  uint8_t fill;
};

// The file follows this order. The eight red arms repeat the order of the blue ones, so a red unit
// is 8 places after its blue counterpart; the two stacks come last.
const UnitDef kUnits[] = {
    {"INFANTRY", Arm::Infantry, LBLUE},     {"ARMOUR", Arm::Armour, LBLUE},
    {"ARTILLERY", Arm::Artillery, LBLUE},   {"HQ", Arm::Headquarters, LBLUE},
    {"CAVALRY", Arm::Cavalry, LBLUE},       {"ENGINEERS", Arm::Engineers, LBLUE},
    {"SUPPLY", Arm::Supply, LBLUE},         {"AIR", Arm::Air, LBLUE},
    {"RED INF", Arm::Infantry, LRED},       {"RED ARMOUR", Arm::Armour, LRED},
    {"RED ARTY", Arm::Artillery, LRED},     {"RED HQ", Arm::Headquarters, LRED},
    {"RED CAV", Arm::Cavalry, LRED},        {"RED ENGR", Arm::Engineers, LRED},
    {"RED SUPPLY", Arm::Supply, LRED},      {"RED AIR", Arm::Air, LRED},
    {"BLUE STACK", Arm::Stack, LBLUE},      {"RED STACK", Arm::Stack, LRED},
};

// Writes neither a length nor a closing zero; in the records the ':' that follows marks the end of
// the name.
void put_name(std::vector<uint8_t>& out, const char* name) {
  for (const char* p = name; *p; ++p) out.push_back(static_cast<uint8_t>(*p));
}

}  // namespace

int terrain_index(const char* name) {
  for (size_t i = 0; i < std::size(kTerrain); ++i)
    if (std::string(kTerrain[i].name) == name) return static_cast<int>(i);
  // An unknown name gives the same 0 as CLEAR, so a caller cannot tell the two apart. The
  // comparison is exact, capitals included.
  return 0;
}

std::vector<uint8_t> set_header_bytes() {
  std::vector<uint8_t> out{kZoom[0], kZoom[1], kZoom[2]};
  put_name(out, "QET SAMPLE SET");
  return out;
}

// Each record is '{', the name, ':', 36 pixel bytes, '[', 900, '(' and 3136. No sizes are stored:
// a side is twice the zoom byte in the set header, so both must come from kZoom. Pixels are at
// most 15 and cannot equal one of the marks.
std::vector<uint8_t> terrain_file_bytes() {
  std::vector<uint8_t> out;
  for (size_t i = 0; i < std::size(kTerrain); ++i) {
    const auto& t = kTerrain[i];
    out.push_back('{');
    put_name(out, t.name);
    out.push_back(':');
    for (int z = 0; z < 3; ++z) {
      const int side = 2 * kZoom[z];
      Canvas c(side, side, 0);
      t.paint(c, static_cast<uint32_t>(i));
      // Drawn after the picture so that no painter covers it. An overlay gets none, because it
      // would be ORed onto the base hex as well.
      if (!t.overlay) outline(c, DGRAY);
      out.insert(out.end(), c.px.begin(), c.px.end());
      if (z == 0) out.push_back('[');
      if (z == 1) out.push_back('(');
    }
  }
  return out;
}

std::vector<uint8_t> unit_file_bytes() {
  std::vector<uint8_t> out;
  for (const auto& u : kUnits) {
    out.push_back('{');
    put_name(out, u.name);
    out.push_back(':');
    for (int z = 0; z < 3; ++z) {
      Canvas c(kUnitSizes[z].x, kUnitSizes[z].y);
      unit_picture(c, u.arm, u.fill);
      // Unlike terrain, each unit picture carries its own width and height ahead of its pixels, so
      // the 13 by 9 level takes 2 + 117 = 119 bytes.
      out.push_back(static_cast<uint8_t>(c.w));
      out.push_back(static_cast<uint8_t>(c.h));
      out.insert(out.end(), c.px.begin(), c.px.end());
      if (z == 0) out.push_back('[');
      if (z == 1) out.push_back('(');
    }
  }
  return out;
}

int unit_symbol_count() { return static_cast<int>(std::size(kUnits)); }

}  // namespace sample
