// The emblem and the title letters, built only from polygons, lines and text of one colour, so drawing
// one again in another colour covers exactly the same pixels.
#include <cmath>
#include <vector>

#include "launcher/welcome_screen.h"

namespace launcher {

namespace {

struct PointF {
  double x, y;
};

// Draws a convex polygon given in local units, scaled and shifted onto the screen.
void solid(plat::Screen& s, int colour, const std::vector<PointF>& pts, double ox, double oy, double scale,
           double shear = 0.0, double shear_base = 0.0) {
  std::vector<plat::Point> out;
  out.reserve(pts.size());
  for (const PointF& p : pts) {
    const double x = p.x + (shear_base - p.y) * shear;
    out.push_back({static_cast<int>(std::lround(ox + x * scale)), static_cast<int>(std::lround(oy + p.y * scale))});
  }
  s.fill_polygon(out, colour, colour);
}

std::vector<PointF> rect(double x1, double y1, double x2, double y2) {
  return {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}};
}

// A ring between two polygons with the same number of corners, as one convex quad per side.
void ring(plat::Screen& s, int colour, const std::vector<PointF>& outer, const std::vector<PointF>& inner,
          double ox, double oy, double scale, double shear = 0.0, double shear_base = 0.0) {
  const size_t n = outer.size();
  for (size_t i = 0; i < n; ++i) {
    const size_t j = (i + 1) % n;
    solid(s, colour, {outer[i], outer[j], inner[j], inner[i]}, ox, oy, scale, shear, shear_base);
  }
}

std::vector<PointF> hexagon_points(double cx, double cy, double r) {
  std::vector<PointF> pts;
  for (int k = 0; k < 6; ++k) {
    const double a = k * M_PI / 3.0;
    pts.push_back({cx + r * std::sin(a), cy - r * std::cos(a)});
  }
  return pts;
}

}  // namespace

void maker_logo(plat::Screen& s, int x, int y, int colour) {
  const double ox = x, oy = y;
  // The badge: a thick hexagon ring with a five-pointed star.
  const double cx = 52, cy = 55;
  ring(s, colour, hexagon_points(cx, cy, 54), hexagon_points(cx, cy, 46), ox, oy, 1.0);
  ring(s, colour, hexagon_points(cx, cy, 41), hexagon_points(cx, cy, 39), ox, oy, 1.0);
  std::vector<PointF> outer_pts, inner_pts;
  for (int k = 0; k < 5; ++k) {
    const double a = k * 2.0 * M_PI / 5.0;
    const double b = a + M_PI / 5.0;
    outer_pts.push_back({cx + 29 * std::sin(a), cy + 2 - 29 * std::cos(a)});
    inner_pts.push_back({cx + 11.5 * std::sin(b), cy + 2 - 11.5 * std::cos(b)});
  }
  solid(s, colour, inner_pts, ox, oy, 1.0);
  for (int k = 0; k < 5; ++k) {
    solid(s, colour, {outer_pts[k], inner_pts[k], inner_pts[(k + 4) % 5]}, ox, oy, 1.0);
  }
  // The banner: slanted stripes around the maker's name.
  solid(s, colour, {{112, 14}, {200, 14}, {196, 26}, {108, 26}}, ox, oy, 1.0);
  solid(s, colour, {{110, 31}, {200, 31}, {198, 35}, {108, 35}}, ox, oy, 1.0);
  s.text(x + 116, y + 44, colour, "HEXMARCH");
  s.text(x + 112, y + 58, colour, "SIMULATIONS");
  solid(s, colour, {{108, 73}, {198, 73}, {200, 77}, {110, 77}}, ox, oy, 1.0);
  solid(s, colour, {{108, 82}, {196, 82}, {200, 94}, {112, 94}}, ox, oy, 1.0);
}

void title_logo(plat::Screen& s, int x, int y, int colour, int scale) {
  // Letters 58 wide and 66 high, 10 apart, leaning forward by a fifth of their height.
  constexpr double W = 58, H = 66, T = 15, shear = 0.2;
  const double ox = x, oy = y, sc = scale;
  auto part = [&](double dx, std::vector<PointF> pts) {
    for (PointF& p : pts) p.x += dx;
    solid(s, colour, pts, ox, oy, sc, shear, H);
  };

  // Q: a chamfered ring with a tail through its lower right corner.
  {
    const double c = 16, ci = 6;
    const std::vector<PointF> outer{{c, 0}, {W - c, 0}, {W, c}, {W, H - c}, {W - c, H}, {c, H}, {0, H - c}, {0, c}};
    const double l = T, r = W - T, t = T, b = H - T;
    const std::vector<PointF> inner{{l + ci, t}, {r - ci, t}, {r, t + ci}, {r, b - ci},
                                    {r - ci, b}, {l + ci, b}, {l, b - ci}, {l, t + ci}};
    ring(s, colour, outer, inner, ox, oy, sc, shear, H);
    part(0, {{31, 38}, {42, 30}, {66, 60}, {55, 69}});
  }
  // E: a stem and three arms, the middle one shorter.
  {
    const double dx = W + 10;
    part(dx, rect(0, 0, T, H));
    part(dx, rect(T, 0, W, T));
    part(dx, rect(T, (H - T) / 2, W - 10, (H + T) / 2));
    part(dx, rect(T, H - T, W, H));
  }
  // T: a bar over a centred stem.
  {
    const double dx = 2 * (W + 10);
    part(dx, rect(0, 0, W, T));
    part(dx, rect((W - T) / 2, T, (W + T) / 2, H));
  }
}

}  // namespace launcher
