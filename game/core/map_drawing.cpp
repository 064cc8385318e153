// The whole map view and single hexes: terrain, hexsides, units of the neighbours, hexlines, contents,
// placename and units, in that order.
#include "game/core/map_drawing.h"

#include "game/core/geometry.h"
#include "game/core/hex_info.h"
#include "game/core/map_parts.h"
#include "toolkit/saved_area.h"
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
      draw_hexsides(g, h, x, y);
    // The terrain just drawn may have covered parts of the neighbours' unit symbols.
    for (Dir d : {Dir::N, Dir::S, Dir::UpperLeft, Dir::UpperRight, Dir::LowerLeft, Dir::LowerRight}) {
      const int n = neighbour(g, h, d);
      if (n >= 0 && has_units(g, n) && hex_in_view(g, n)) draw_units_in_hex(g, n, pass);
    }
    if (hx.other & kHasHexlines) draw_hexlines(g, h, x, y);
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
      draw_placename(g, c, x, y);
    }
  }

  if (has_units(g, h)) draw_units_in_hex(g, h, pass);
}

void draw_map(Game& g, int positions, int highlighting) {
  auto& s = g.scr();
  {
    tk::SavedArea under(s, 50, 425, 158, 470);
    s.bar(50, 425, 158, 470, g.red);
    s.rectangle(50, 425, 158, 470, g.yellow);
    s.text(60, 435, g.yellow, "DRAWING MAP");
    s.text(60, 455, g.yellow, "PLEASE WAIT");

    s.bar(0, 18, 639, 417, g.dk_gray);
    const UnitsByHex units(g, positions);
    const DrawPass pass{positions, highlighting, &units};
    const int S = hex_pixel_size(g);
    if (S > 0 && g.map.maxx > 0 && g.map.maxy > 0 && g.map.hex.size() >= static_cast<size_t>(hex_count(g))) {
      const int ulcol = g.view.ulhex % g.map.maxx, ulrow = g.view.ulhex / g.map.maxx;
      int cols = 640 / S, rows = 400 / S;
      if (cols > g.map.maxx - ulcol) cols = g.map.maxx - ulcol;
      if (rows > g.map.maxy - ulrow) rows = g.map.maxy - ulrow;
      // One row more than shows whole, for the half-shown bottom cells of odd columns.
      for (int r = 0; r <= rows; ++r)
        for (int c = 0; c < cols; ++c) {
          const int h = g.view.ulhex + r * g.map.maxx + c;
          if (h < hex_count(g) && hex_in_view(g, h)) draw_hex(g, h, pass);
        }
      // Placename texts go on top of the neighbouring hexes.
      for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
          const int h = g.view.ulhex + r * g.map.maxx + c;
          if (h < hex_count(g) && (g.map.hex[h].other & kHasPlacename)) draw_hex(g, h, pass);
        }
    }
  }
  draw_hex_info_frame(g);
  tk::tone(g.ui, 1000, 50);
}

}  // namespace zano
