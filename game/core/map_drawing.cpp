// The whole map view and single hexes: terrain, hexsides, units of the neighbours, hexlines, contents,
// placename and units, in that order.
#include "game/core/map_drawing.h"

#include <algorithm>

#include "game/core/geometry.h"
#include "game/core/hex_info.h"
#include "game/core/map_parts.h"
#include "toolkit/box.h"
#include "toolkit/tones.h"

namespace zano {

namespace {

const plat::Bitmap kNoBitmap{};

bool has_units(const Game& g, int h) {
  return h >= 0 && static_cast<size_t>(h) < g.work.unit_in_hex.size() && g.work.unit_in_hex[h] > 0;
}

}  // namespace

const plat::Bitmap& terrain_bitmap(const Game& g, int sym) {
  if (sym < 0 || sym >= g.syms.last_terrain_number || sym >= static_cast<int>(g.syms.terrain_window.size())) return kNoBitmap;
  const auto& t = g.syms.terrain_window[sym];
  return g.view.current_zoom == 2 ? t.zoom2 : g.view.current_zoom == 3 ? t.zoom3 : t.zoom1;
}

const plat::Bitmap& unit_bitmap(const Game& g, int sym) {
  if (sym < 0 || sym >= g.syms.last_unitsym_number || sym >= static_cast<int>(g.syms.unitsym.size())) return kNoBitmap;
  const auto& u = g.syms.unitsym[sym];
  return g.view.current_zoom == 2 ? u.z2 : g.view.current_zoom == 3 ? u.z3 : u.z1;
}

void overlay_terrain_symbol(Game& g, int x, int y, int sym) {
  if (sym == 0) return;
  const auto& bm = terrain_bitmap(g, sym);
  if (!bm.empty()) g.scr().put_image(x, y, bm, plat::PutMode::Or);
}

void draw_hex(Game& g, int h, int positions, int highlighting) { draw_hex(g, h, DrawPass{positions, highlighting, nullptr}); }

void draw_hex(Game& g, int h, const DrawPass& pass) {
  if (h < 0 || h >= hex_count(g) || g.map.hex.size() < static_cast<size_t>(hex_count(g))) return;
  // The index is built when the map is loaded or changed; a map without one has nothing to draw.
  if (g.map_index.city.size() != static_cast<size_t>(hex_count(g))) return;
  const int x = hex_screen_xy(g, h, Axis::X), y = hex_screen_xy(g, h, Axis::Y);
  if (!cell_drawable(g, x, y)) return;
  auto& s = g.scr();
  const hex_struct& hx = g.map.hex[h];
  const bool fast = g.view.current_zoom == 1 && g.opt.zoom1_fast_draw == 1;

  if (hx.ter < g.syms.last_terrain_number) {
    const auto& bm = terrain_bitmap(g, hx.ter);
    if (!bm.empty()) s.put_image(x, y, bm, plat::PutMode::Copy);
  }
  overlay_terrain_symbol(g, x, y, hx.ter2);

  if (!fast) {
    auto sides_at = [&g](int n) { return n >= 0 && (g.map.hex[n].other & kHasHexsides) != 0; };
    // The hex below owns our bottom side, whose upper rows the terrain just drawn has covered: a hex
    // redrawn on its own would otherwise leave a notch in a river running below it.
    if ((hx.other & kHasHexsides) || sides_at(neighbour(g, h, Dir::UpperRight)) ||
        sides_at(neighbour(g, h, Dir::LowerRight)) || sides_at(neighbour(g, h, Dir::S)))
      draw_hexsides(g, h, x, y, pass.clip);
    // The terrain just drawn may have covered parts of the neighbours' unit symbols.
    for (Dir d : {Dir::N, Dir::S, Dir::UpperLeft, Dir::UpperRight, Dir::LowerLeft, Dir::LowerRight}) {
      const int n = neighbour(g, h, d);
      if (n >= 0 && has_units(g, n) && hex_in_view(g, n)) draw_units_in_hex(g, n, pass);
    }
    if (hx.other & kHasHexlines) draw_hexlines(g, h, x, y, pass.clip);
  }

  static constexpr uint8_t kContentBits[5] = {kHasC1, kHasC2, kHasC3, kHasC4, kHasC5};
  for (int c = 0; c < 5; ++c) {
    if (!(hx.other & kContentBits[c])) continue;
    const int32_t r = g.map_index.content[c][h];
    if (r >= 0) overlay_terrain_symbol(g, x, y, g.map.hex_c[c][r].sym);
  }

  if (hx.other & kHasPlacename) {
    const int32_t r = g.map_index.city[h];
    if (r >= 0) {
      const city_struct& c = g.map.cities[r];
      overlay_terrain_symbol(g, x, y, c.sym);
      // In a whole view the name is drawn once, by the walk that puts names over their neighbours.
      if (!pass.defer_names) draw_placename(g, c, x, y);
    }
  }

  if (has_units(g, h)) draw_units_in_hex(g, h, pass);
}

namespace {

constexpr tk::Rect kView{0, 18, 639, 417};

int floor_div(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// The part of the map the view walks: its first column and row, and how many columns and rows.
struct ViewSpan {
  int S = 0, ulcol = 0, ulrow = 0, cols = 0, rows = 0;
  bool any = false;
};

ViewSpan view_span(const Game& g) {
  ViewSpan v;
  v.S = hex_pixel_size(g);
  if (v.S <= 0 || g.map.maxx == 0 || g.map.maxy == 0 || g.map.hex.size() < static_cast<size_t>(hex_count(g)))
    return v;
  v.ulcol = g.view.ulhex % g.map.maxx;
  v.ulrow = g.view.ulhex / g.map.maxx;
  v.cols = std::min(640 / v.S, g.map.maxx - v.ulcol);
  v.rows = std::min(400 / v.S, g.map.maxy - v.ulrow);
  v.any = true;
  return v;
}

// How far a hex's drawing reaches beyond its cell: its neighbours' units (a cell away, and more where a
// symbol is larger than a cell; facing bars up to 20 pixels beside a symbol), and the half width of
// its widest line.
int reach(const Game& g, int S) {
  int biggest = 0;
  const int z = zoom_index(g);
  for (const sym_name& n : g.syms.sym_names) {
    if (n.x[0] == 254) break;
    biggest = std::max({biggest, static_cast<int>(n.x[z]), static_cast<int>(n.y[z])});
  }
  int widest = 0;
  for (const hexsidetype_struct& t : g.map.hexsidetype) widest = std::max<int>(widest, t.width[z]);
  const int facing = g.saved.unit_facing != -1 ? 20 : 0;
  return S + std::max(0, biggest - S) + facing + widest / 2 + 2 + (g.map.draw_hexsides_slanted == 1 ? S / 5 : 0);
}

}  // namespace

std::vector<int> placename_hexes(const Game& g) {
  std::vector<int> out;
  const ViewSpan v = view_span(g);
  if (!v.any || g.map_index.city.size() != static_cast<size_t>(hex_count(g))) return out;
  const auto& cities = g.map.cities;
  for (size_t i = 0; i < cities.size(); ++i) {
    const int h = cities[i].loc;
    if (h == kEndLoc) break;
    if (h >= hex_count(g) || !(g.map.hex[h].other & kHasPlacename) || g.map_index.city[h] != static_cast<int32_t>(i))
      continue;
    const int r = h / g.map.maxx - v.ulrow, c = h % g.map.maxx - v.ulcol;
    if (r >= 0 && r < v.rows && c >= 0 && c < v.cols) out.push_back(h);
  }
  std::sort(out.begin(), out.end());
  return out;
}

std::optional<tk::Rect> hex_name_rect(const Game& g, int h) {
  if (h < 0 || h >= hex_count(g) || !(g.map.hex[h].other & kHasPlacename)) return std::nullopt;
  if (g.map_index.city.size() != static_cast<size_t>(hex_count(g)) || g.map_index.city[h] < 0) return std::nullopt;
  const int x = hex_screen_xy(g, h, Axis::X), y = hex_screen_xy(g, h, Axis::Y);
  if (!cell_drawable(g, x, y)) return std::nullopt;
  return placename_rect(g, g.map.cities[g.map_index.city[h]], x, y);
}

void draw_view_region(Game& g, const DrawPass& base, const tk::Rect& wanted, const std::vector<int>& names) {
  const tk::Rect region = intersect(wanted, kView);
  if (region.empty()) return;
  auto& s = g.scr();
  // The whole view needs no clip: its drawing stays inside it, as the whole draw always has.
  const bool whole = region == kView;
  if (!whole) s.set_viewport(region.x1, region.y1, region.x2, region.y2);
  s.bar(region.x1, region.y1, region.x2, region.y2, g.dk_gray);
  const ViewSpan v = view_span(g);
  if (v.any) {
    DrawPass pass = base;
    pass.clip = whole ? kWholeScreen : region;
    DrawPass first = pass;
    first.defer_names = true;
    const int mx = g.map.maxx, count = hex_count(g);
    auto relative = [&](int h, int& r, int& c) {
      r = h / mx - v.ulrow;
      c = h % mx - v.ulcol;
    };
    auto walk = [&](auto&& each) {
      if (whole) {
        // The whole view: every hex in order, as the one-row-more walk of a whole draw.
        for (int r = 0; r <= v.rows; ++r)
          for (int c = 0; c < v.cols; ++c) each(g.view.ulhex + r * mx + c);
        return;
      }
      // Only the hexes whose drawing can reach the region, in the same order.
      const int S = v.S, M = reach(g, S);
      const int c_lo = std::max(0, floor_div(region.x1 - M - S + 1, S)), c_hi = std::min(v.cols - 1, (region.x2 + M) / S);
      const int r_lo = std::max(0, floor_div(region.y1 - 18 - M - S - S / 2 + 1, S));
      const int r_hi = std::min(v.rows, (region.y2 - 18 + M) / S);
      std::vector<int> hexes;
      for (int r = r_lo; r <= r_hi; ++r)
        for (int c = c_lo; c <= c_hi; ++c) hexes.push_back(g.view.ulhex + r * mx + c);
      for (int h : names)
        if (const auto nr = hex_name_rect(g, h); nr && meet(*nr, region)) hexes.push_back(h);
      std::sort(hexes.begin(), hexes.end());
      hexes.erase(std::unique(hexes.begin(), hexes.end()), hexes.end());
      for (int h : hexes) each(h);
    };
    walk([&](int h) {
      int r, c;
      relative(h, r, c);
      if (h < count && c >= 0 && c < v.cols && r >= 0 && r <= v.rows && hex_in_view(g, h)) draw_hex(g, h, first);
    });
    // Placename texts go on top of the neighbouring hexes.
    walk([&](int h) {
      int r, c;
      relative(h, r, c);
      if (h < count && c >= 0 && c < v.cols && r >= 0 && r < v.rows && (g.map.hex[h].other & kHasPlacename))
        draw_hex(g, h, pass);
    });
  }
  if (!whole) s.reset_viewport();
}

void draw_map(Game& g, int positions, int highlighting) {
  auto& s = g.scr();
  {
    tk::Box box(s, {50, 425, 158, 470}, {.fill = g.red, .frame = g.yellow});
    s.text(60, 435, g.yellow, "DRAWING MAP");
    s.text(60, 455, g.yellow, "PLEASE WAIT");

    const UnitsByHex units(g, positions, true);
    draw_view_region(g, DrawPass{positions, highlighting, &units}, kView, {});
  }
  draw_hex_info_frame(g);
  tk::tone(g.ui, 1000, 50);
}

}  // namespace zano
