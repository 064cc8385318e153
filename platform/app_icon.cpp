// The icon: a cluster of map hexes with a unit counter on the middle one. Each size is laid out in its
// own pixels (boxes on whole pixels, lines at least one pixel wide) and drawn with 8 x 8 samples a pixel.
#include "platform/app_icon.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace plat {

namespace {

struct Colour {
  uint8_t r, g, b;
};

constexpr Colour kOutline{0x1c, 0x24, 0x30};
constexpr Colour kGrass{0x3c, 0xa8, 0x4e};
constexpr Colour kForest{0x1f, 0x75, 0x35};
constexpr Colour kHills{0xb0, 0x77, 0x35};
constexpr Colour kWater{0x3a, 0x8c, 0xf0};
constexpr Colour kSand{0xe0, 0xc8, 0x7c};
constexpr Colour kCounter{0xd8, 0x3b, 0x30};
constexpr Colour kMark{0xff, 0xff, 0xff};

struct Pt {
  double x, y;
};

// A convex polygon, its points in either turning order.
struct Shape {
  std::vector<Pt> pts;
  Colour colour;
};

constexpr double kSqrt3 = 1.7320508075688772;

std::vector<Pt> hexagon(double cx, double cy, double r) {  // flat top, r the circumradius
  std::vector<Pt> v;
  for (int i = 0; i < 6; ++i) {
    const double a = i * 3.14159265358979323846 / 3.0;
    v.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
  return v;
}

std::vector<Pt> box(double x0, double y0, double x1, double y1) { return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}; }

// A straight stroke of width w from a to b, as a quadrilateral.
std::vector<Pt> stroke(Pt a, Pt b, double w) {
  const double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
  const double nx = -dy / len * w / 2, ny = dx / len * w / 2;
  return {{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}};
}

// The picture for an s x s icon, back to front. Below 32 pixels one big hex and a plain counter; from 32
// the cluster of seven; from 64 a river runs across and the counter carries its infantry mark.
std::vector<Shape> layout(int s) {
  const double S = s;
  const double lw = std::max(1.0, std::round(S / 32.0));  // outline width
  std::vector<Shape> out;
  const double c = S / 2;
  double counter_w, counter_h;
  // The hexes' flat tops and bottoms lie on pixel edges: apothems are whole pixels, and the middle is
  // moved by half a pixel where the outline is an odd number of pixels wide.
  double cy = c;
  if (s < 32) {
    const double a = std::floor(S * 0.45);  // apothem
    const double r = a * 2 / kSqrt3;
    out.push_back({hexagon(c, c, r), kOutline});
    out.push_back({hexagon(c, c, (a - lw) * 2 / kSqrt3), kGrass});
    counter_w = std::round(S * 0.5);
    counter_h = std::round(S * 0.375);
  } else {
    // Seven hexes: the middle one and a ring. The cluster is 6 apothems and an outline high, 5 r wide.
    const double a = std::floor((S - 1 - lw) / 6);
    const double r = a * 2 / kSqrt3;
    cy = std::floor((S - 6 * a - lw) / 2) + 3 * a + lw / 2;
    std::array<Pt, 7> centres{};
    centres[0] = {c, cy};
    for (int i = 0; i < 6; ++i) {
      const double ang = (30 + 60 * i) * 3.14159265358979323846 / 180.0;
      centres[i + 1] = {c + 2 * a * std::cos(ang), cy + 2 * a * std::sin(ang)};
    }
    const std::array<Colour, 7> land{kGrass, kGrass, kHills, kForest, kSand, kGrass, kForest};
    for (const Pt& p : centres) out.push_back({hexagon(p.x, p.y, (a + lw / 2) * 2 / kSqrt3), kOutline});
    for (int i = 0; i < 7; ++i) out.push_back({hexagon(centres[i].x, centres[i].y, (a - lw / 2) * 2 / kSqrt3), land[i]});
    if (s >= 64) {
      // A river along hexsides: round the top hex, over the middle hex, from the left corner to the right.
      const double w = std::max(2.0, std::round(S / 28.0));
      const std::array<Pt, 8> bank{{{c - 2.5 * r, cy - a}, {c - 2 * r, cy - 2 * a}, {c - r, cy - 2 * a}, {c - r / 2, cy - a},
                                    {c + r / 2, cy - a}, {c + r, cy - 2 * a}, {c + 2 * r, cy - 2 * a}, {c + 2.5 * r, cy - a}}};
      for (size_t i = 0; i + 1 < bank.size(); ++i) {
        out.push_back({stroke(bank[i], bank[i + 1], w), kWater});
        out.push_back({hexagon(bank[i + 1].x, bank[i + 1].y, w / kSqrt3), kWater});  // the bend, rounded
      }
    }
    counter_w = std::round(r * 1.4);
    counter_h = std::round(r * 1.0);
  }
  // The counter: whole pixels, a dark edge, the red face.
  const double x0 = std::round(c - counter_w / 2), y0 = std::round(cy - counter_h / 2);
  const double x1 = x0 + counter_w, y1 = y0 + counter_h;
  const double edge = s < 32 ? lw : std::max(1.0, std::round(S / 64.0));
  out.push_back({box(x0, y0, x1, y1), kOutline});
  out.push_back({box(x0 + edge, y0 + edge, x1 - edge, y1 - edge), kCounter});
  if (s >= 64) {
    // The infantry mark: a frame with its diagonals.
    const double m = std::round(counter_h * 0.16), t = std::max(1.0, std::round(S / 80.0));
    const double fx0 = x0 + edge + m, fy0 = y0 + edge + m, fx1 = x1 - edge - m, fy1 = y1 - edge - m;
    out.push_back({box(fx0, fy0, fx1, fy0 + t), kMark});
    out.push_back({box(fx0, fy1 - t, fx1, fy1), kMark});
    out.push_back({box(fx0, fy0, fx0 + t, fy1), kMark});
    out.push_back({box(fx1 - t, fy0, fx1, fy1), kMark});
    out.push_back({stroke({fx0 + t / 2, fy0 + t / 2}, {fx1 - t / 2, fy1 - t / 2}, t), kMark});
    out.push_back({stroke({fx0 + t / 2, fy1 - t / 2}, {fx1 - t / 2, fy0 + t / 2}, t), kMark});
  }
  return out;
}

bool inside(const std::vector<Pt>& poly, double x, double y) {
  int sign = 0;
  for (size_t i = 0; i < poly.size(); ++i) {
    const Pt& a = poly[i];
    const Pt& b = poly[(i + 1) % poly.size()];
    const double cross = (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x);
    const int sg = cross > 0 ? 1 : cross < 0 ? -1 : 0;
    if (sg == 0) continue;
    if (sign == 0) sign = sg;
    else if (sg != sign) return false;
  }
  return true;
}

}  // namespace

std::vector<uint8_t> app_icon_rgba(int size) {
  size = std::clamp(size, 1, 1024);
  const std::vector<Shape> shapes = layout(size);
  // Each shape's bounding box, so most samples are told apart without the edge tests.
  struct Box {
    double x0, y0, x1, y1;
  };
  std::vector<Box> boxes;
  for (const Shape& sh : shapes) {
    Box b{sh.pts[0].x, sh.pts[0].y, sh.pts[0].x, sh.pts[0].y};
    for (const Pt& p : sh.pts) {
      b.x0 = std::min(b.x0, p.x);
      b.y0 = std::min(b.y0, p.y);
      b.x1 = std::max(b.x1, p.x);
      b.y1 = std::max(b.y1, p.y);
    }
    boxes.push_back(b);
  }
  constexpr int kSamples = 8;
  std::vector<uint8_t> px(static_cast<size_t>(size) * size * 4, 0);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      double r = 0, g = 0, b = 0;
      int covered = 0;
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          const double fx = x + (sx + 0.5) / kSamples, fy = y + (sy + 0.5) / kSamples;
          for (size_t k = shapes.size(); k-- > 0;) {
            const Box& bb = boxes[k];
            if (fx < bb.x0 || fx > bb.x1 || fy < bb.y0 || fy > bb.y1 || !inside(shapes[k].pts, fx, fy)) continue;
            r += shapes[k].colour.r;
            g += shapes[k].colour.g;
            b += shapes[k].colour.b;
            ++covered;
            break;
          }
        }
      }
      uint8_t* p = &px[(static_cast<size_t>(y) * size + x) * 4];
      if (covered == 0) continue;
      p[0] = static_cast<uint8_t>(std::lround(r / covered));
      p[1] = static_cast<uint8_t>(std::lround(g / covered));
      p[2] = static_cast<uint8_t>(std::lround(b / covered));
      p[3] = static_cast<uint8_t>(std::lround(255.0 * covered / (kSamples * kSamples)));
    }
  }
  return px;
}

std::string app_icon_svg() {
  constexpr int kSize = 256;
  std::string svg =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"0 0 256 256\">\n";
  char buf[64];
  for (const Shape& sh : layout(kSize)) {
    std::snprintf(buf, sizeof buf, "  <polygon fill=\"#%02x%02x%02x\" points=\"", sh.colour.r, sh.colour.g, sh.colour.b);
    svg += buf;
    for (size_t i = 0; i < sh.pts.size(); ++i) {
      std::snprintf(buf, sizeof buf, "%s%.2f,%.2f", i ? " " : "", sh.pts[i].x, sh.pts[i].y);
      svg += buf;
    }
    svg += "\"/>\n";
  }
  svg += "</svg>\n";
  return svg;
}

}  // namespace plat
