// The whole map view and single hexes: terrain, hexsides, units of the neighbours, hexlines, contents,
// placename and units, in that order.
#include "game/map_view/map_drawing.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <memory>
#include <optional>

#include "game/core/geometry.h"
#include "game/core/hex_info.h"
#include "game/map_view/map_parts.h"
#include "toolkit/box.h"
#include "toolkit/tones.h"

namespace zano {

namespace {

const plat::Bitmap kNoBitmap{};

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

namespace {

// What every hex of a pass shares, worked out once: the view's geometry, the cell size and the kind of
// drawing, so a hex of a whole view costs no division and no lookup of the zoom.
struct PassView {
  ViewGeometry v;
  int S = 0, mx = 0, my = 0, count = 0, fc = 0, fr = 0;
  int rows_even = 0, rows_odd = 0;  // whole rows in a column of that (absolute) parity
  bool fast = false;
  const uint16_t* units = nullptr;  // unit_in_hex, when it covers every hex
  // Neighbour steps in kDirs order for even and odd columns: column, row and hex number.
  int dc[2][6] = {}, dr[2][6] = {}, dh[2][6] = {};
  // The terrain pictures of the current zoom.
  PackedPictures terrain;

  explicit PassView(const Game& g)
      : v(view_geometry(g)), terrain(g.syms.last_terrain_number, [&g](int sym) -> const plat::Bitmap& { return terrain_bitmap(g, sym); }) {
    S = v.cell;
    mx = g.map.maxx;
    my = g.map.maxy;
    count = hex_count(g);
    fc = v.first_col();
    fr = v.first_row();
    rows_even = v.rows_in_column(0);
    rows_odd = v.rows_in_column(1);
    fast = g.view.current_zoom == 1 && g.opt.zoom1_fast_draw == 1;
    if (g.unit_in_hex.size() >= static_cast<size_t>(count)) units = g.unit_in_hex.data();
    static constexpr int kCol[6] = {0, 0, -1, 1, -1, 1};
    static constexpr int kRowEven[6] = {-1, 1, -1, -1, 0, 0}, kRowOdd[6] = {-1, 1, 0, 0, 1, 1};
    for (int d = 0; d < 6; ++d) {
      dc[0][d] = dc[1][d] = kCol[d];
      dr[0][d] = kRowEven[d];
      dr[1][d] = kRowOdd[d];
      for (int p = 0; p < 2; ++p) dh[p][d] = dr[p][d] * mx + dc[p][d];
    }
  }
  // Same answers as ViewGeometry, from a hex's column and row.
  int x(int c) const { return v.left + (c - fc) * S; }
  int y(int c, int r) const { return v.top + (r - fr) * S + (((c - fc) % 2 + 2) % 2 == 1 ? S / 2 : 0); }
  bool in_view(int c, int r) const {
    return S > 0 && fc <= c && c < fc + v.columns() && fr <= r && r < fr + (c % 2 == 0 ? rows_even : rows_odd);
  }
  bool has_units(int h) const { return units && units[h] > 0; }
  // In a region's pass, how far a hex's drawing reaches beyond its cell (drawing_reach) and how far
  // its own unit pictures do; -1 in a whole view's.
  int reach = -1, unit_reach = -1;
  // The hexline and hexside shapes of a pass of many hexes (none for a single hex's).
  HexlineStamps* hexline_stamps = nullptr;
  HexsideStamps* hexside_stamps = nullptr;
  // Whether the units' pictures of the cell at (x, y) can meet the pass's clip: a region's pass also
  // walks hexes beside it, whose units may miss it altogether.
  bool units_may_show(int x, int y, const tk::Rect& clip) const {
    return unit_reach < 0 || meet(tk::Rect{x, y, x + S - 1, y + S - 1}.grown(unit_reach), clip);
  }

};

// A hex of a pass with its column, row and cell corner.
struct Cell {
  int h, c, r, x, y;
};

// The neighbour of a cell in direction kDirs[d]: its hex, column and row; false when off the map.
bool neighbour_of(const PassView& pv, const Cell& cell, int d, int& n, int& nc, int& nr) {
  const int p = cell.c & 1;
  nc = cell.c + pv.dc[p][d];
  nr = cell.r + pv.dr[p][d];
  n = cell.h + pv.dh[p][d];
  return nc >= 0 && nr >= 0 && nc < pv.mx && nr < pv.my;
}

constexpr unsigned kOwnUnits = 1u << 6;

// The unit draws the drawing of a hex on its own makes: bit d for the units of its neighbour in
// direction kDirs[d] (redrawn over the terrain just drawn), kOwnUnits for its own. A pass of many hexes
// works them out for all its hexes at once (settle_units).
unsigned unit_draws(const PassView& pv, const Cell& cell) {
  if (!pv.units) return 0;
  unsigned mask = pv.has_units(cell.h) ? kOwnUnits : 0;
  if (pv.fast) return mask;
  for (int d = 0; d < 6; ++d) {
    int n, nc, nr;
    if (neighbour_of(pv, cell, d, n, nc, nr) && pv.has_units(n) && pv.in_view(nc, nr)) mask |= 1u << d;
  }
  return mask;
}

// A terrain picture by symbol as a walk puts it: rows null where there is none or it is not packed
// (w 0: no picture at all).
struct TerrainTile {
  const uint64_t* rows = nullptr;
  int32_t w = 0, h = 0;
};

// Whether a picture of w x h at a cell has its rows from S on copied over by the picture `below` at the
// cell below, put after it in the walk: whatever comes in between there is replaced then.
template <typename Picture>
inline bool covered_below(const Picture* below, int S, int w, int h) {
  return below && below->w >= w && S + below->h >= h;
}

// What draw_cell draws of a hex over its terrain, in its order. `below`: in a walk whose cell below
// is put next in its column, the terrain picture there (see covered_below).
void draw_over_terrain(Game& g, const PassView& pv, const Cell& cell, const DrawPass& pass, unsigned units,
                       const TerrainTile* below = nullptr) {
  const int h = cell.h, x = cell.x, y = cell.y;
  auto& s = g.scr();
  const hex_struct& hx = g.map.hex[h];

  // An overlay symbol: 0 is none.
  auto overlay = [&](int sym) {
    if (sym == 0 || !pv.terrain.bitmap(sym)) return;
    const plat::PackedImage& im = pv.terrain.packed(sym);
    s.put_packed<plat::PutMode::Or>(x, y, im, covered_below(below, pv.S, im.w, im.h) ? pv.S : INT32_MAX);
  };
  overlay(hx.ter2);

  if (!pv.fast) {
    // The hex below owns our bottom side, whose upper rows the terrain just drawn has covered: a hex
    // redrawn on its own would otherwise leave a notch in a river running below it.
    if (map_index(g).sides_drawn[h]) draw_hexsides(g, h, x, y, pass.clip, pv.hexside_stamps);
    // The terrain just drawn may have covered parts of the neighbours' unit symbols.
    for (int d = 0; d < 6 && (units & 63u) != 0; ++d) {
      if (!(units & (1u << d))) continue;
      int n, nc, nr;
      neighbour_of(pv, cell, d, n, nc, nr);
      const int nx = pv.x(nc), ny = pv.y(nc, nr);
      if (pv.units_may_show(nx, ny, pass.clip)) draw_units_in_hex(g, n, pass, nx, ny);
    }
    if (hx.other & kHasHexlines) draw_hexlines(g, h, x, y, pass.clip, pv.hexline_stamps);
  }

  static constexpr uint8_t kContentBits[5] = {kHasC1, kHasC2, kHasC3, kHasC4, kHasC5};
  for (int c = 0; c < 5 && (hx.other & (kHasC1 | kHasC2 | kHasC3 | kHasC4 | kHasC5)) != 0; ++c) {
    if (!(hx.other & kContentBits[c])) continue;
    const int32_t r = map_index(g).content[c][h];
    if (r >= 0) overlay(g.map.hex_c[c][r].sym);
  }

  if (hx.other & kHasPlacename) {
    const int32_t r = map_index(g).city[h];
    if (r >= 0) {
      const city_struct& c = g.map.cities[r];
      overlay(c.sym);
      // In a whole view the name is drawn once, by the walk that puts names over their neighbours.
      if (!pass.defer_names) draw_placename(g, c, x, y, pass.clip);
    }
  }

  if ((units & kOwnUnits) && pv.units_may_show(x, y, pass.clip)) draw_units_in_hex(g, h, pass, x, y);
}

// One hex as draw_hex draws it, making only the unit draws in `units` (see unit_draws).
void draw_cell(Game& g, const PassView& pv, const Cell& cell, const DrawPass& pass, unsigned units) {
  const int ter = g.map.hex[cell.h].ter;
  if (pv.terrain.bitmap(ter)) g.scr().put_packed<plat::PutMode::Copy>(cell.x, cell.y, pv.terrain.packed(ter));
  draw_over_terrain(g, pv, cell, pass, units);
}

// Whether draw_cell draws nothing of a hex but its terrain: no unit draws, overlay, contents, name,
// hexlines or hexsides (sides_drawn: its index entry; fast: a pass that draws no sides).
inline bool terrain_only(const hex_struct& hx, unsigned units, uint8_t sides_drawn, bool fast) {
  constexpr uint8_t kMore = kHasC1 | kHasC2 | kHasC3 | kHasC4 | kHasC5 | kHasPlacename | kHasHexlines;
  return (units | hx.ter2 | (hx.other & kMore) | (fast ? 0u : sides_drawn)) == 0;
}

// Whether the map and its index are there to draw from.
bool map_drawable(const Game& g, const PassView& pv) {
  // The index is built when the map is loaded or changed; a map without one has nothing to draw.
  return g.map.hex.size() >= static_cast<size_t>(pv.count) && map_index(g).city.size() == static_cast<size_t>(pv.count) &&
         map_index(g).sides_drawn.size() == static_cast<size_t>(pv.count);
}

// The cell of the hex at column c, row r of the map; false when its cell is not wholly inside the view.
bool make_cell(const PassView& pv, int c, int r, Cell& cell) {
  cell.h = r * pv.mx + c;
  cell.c = c;
  cell.r = r;
  cell.x = pv.x(c);
  cell.y = pv.y(c, r);
  return pv.v.cell_drawable(cell.x, cell.y);
}

// Whether draw_hex draws h at all: a hex of the map with its index, its cell wholly inside the view.
bool cell_of(const Game& g, const PassView& pv, int h, Cell& cell) {
  if (h < 0 || h >= pv.count || !map_drawable(g, pv)) return false;
  return make_cell(pv, h % pv.mx, h / pv.mx, cell);
}

}  // namespace

void draw_hex(Game& g, int h, int positions, int highlighting) {
  render_map(g, MapRender::of_hex(RenderPart::Hex, h, positions, highlighting));
}

void draw_hex(Game& g, int h, const DrawPass& pass) {
  const PassView pv(g);
  Cell cell;
  if (cell_of(g, pv, h, cell)) draw_cell(g, pv, cell, pass, unit_draws(pv, cell));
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

}  // namespace

// How far a hex's drawing reaches beyond its cell: its neighbours' units (a cell away, and more where a
// symbol is larger than a cell; facing bars up to 20 pixels beside a symbol), and the half width of
// its widest line.
namespace {

// The largest side of a unit symbol at the current zoom.
int biggest_unit_symbol(const Game& g) {
  int biggest = 0;
  const int z = zoom_index(g);
  for (const sym_name& n : g.syms.sym_names) {
    if (n.x[0] == 254) break;
    biggest = std::max({biggest, static_cast<int>(n.x[z]), static_cast<int>(n.y[z])});
  }
  return biggest;
}

// How far a hex's own unit pictures reach beyond its cell: a symbol centred in a quadrant or in the
// cell (shifted on a slanted grid) stands out by at most a pixel more than its excess over half a
// cell, and facing bars go up to 20 pixels beside it.
int unit_picture_reach(const Game& g) {
  const int S = hex_pixel_size(g);
  return std::max(0, biggest_unit_symbol(g) - S / 2) + 1 + (g.map.draw_hexsides_slanted != 0 ? S / 10 : 0) +
         (g.saved.unit_facing != -1 ? 20 : 0);
}

}  // namespace

int drawing_reach(const Game& g) {
  const int S = hex_pixel_size(g);
  const int biggest = biggest_unit_symbol(g);
  int widest = 0;
  for (const hexsidetype_struct& t : g.map.hexsidetype) widest = std::max<int>(widest, t.width[zoom_index(g)]);
  const int facing = g.saved.unit_facing != -1 ? 20 : 0;
  return S + std::max(0, biggest - S) + facing + widest / 2 + 2 + (g.map.draw_hexsides_slanted == 1 ? S / 5 : 0);
}

namespace {

// fn(h, row, col) for each hex flagged as having a placename in map rows first-last, in hex order.
template <typename Fn>
void for_named_in_rows(const Game& g, int first, int last, Fn fn) {
  const auto& named = map_index(g).named;
  const int mx = g.map.maxx;
  const auto end = std::lower_bound(named.begin(), named.end(), static_cast<uint32_t>((last + 1) * mx));
  int row = first, row_end = (row + 1) * mx;  // the row of the hexes walked, which rises with them
  for (auto it = std::lower_bound(named.begin(), named.end(), static_cast<uint32_t>(first * mx)); it < end; ++it) {
    const int h = static_cast<int>(*it);
    while (h >= row_end) ++row, row_end += mx;
    fn(h, row, h - (row_end - mx));
  }
}

}  // namespace

std::vector<PlacedName> placename_rects(const Game& g) {
  const ViewSpan v = view_span(g);
  const int count = hex_count(g);
  if (!v.any || map_index(g).city.size() != static_cast<size_t>(count)) return {};
  const ViewGeometry vg = view_geometry(g);
  // The view's flagged hexes, in hex order, with the first placename record of each.
  std::vector<PlacedName> out;
  FirstByHex::Walk city(map_index(g).city, static_cast<size_t>(v.ulrow) * g.map.maxx);
  for_named_in_rows(g, v.ulrow, v.ulrow + v.rows - 1, [&](int h, int row, int col) {
    if (col < v.ulcol || col >= v.ulcol + v.cols) return;
    const int32_t r = city[static_cast<size_t>(h)];
    if (r < 0) return;
    // make_cell's corner, from the view's column and row
    const int c = col - v.ulcol, x = vg.left + c * v.S, y = vg.top + (row - v.ulrow) * v.S + (c % 2 == 1 ? v.S / 2 : 0);
    if (!vg.cell_drawable(x, y)) return;
    if (const auto rect = placename_rect(g, g.map.cities[r], x, y)) out.push_back({h, *rect});
  });
  return out;
}

std::optional<tk::Rect> hex_name_rect(const Game& g, int h) {
  if (h < 0 || h >= hex_count(g) || !(g.map.hex[h].other & kHasPlacename)) return std::nullopt;
  if (map_index(g).city.size() != static_cast<size_t>(hex_count(g)) || map_index(g).city[h] < 0) return std::nullopt;
  const int x = hex_screen_xy(g, h, Axis::X), y = hex_screen_xy(g, h, Axis::Y);
  if (!cell_drawable(g, x, y)) return std::nullopt;
  return placename_rect(g, g.map.cities[map_index(g).city[h]], x, y);
}

namespace {

// The cells a pass's settling looks at: columns c0-c1 and rows r0-r1 of the map hold the hexes with
// units it settles, and index() numbers them with a ring around them, so that a neighbour is a fixed
// step through the numbering (delta) that needs no bounds test.
struct SettleGrid {
  int c0, c1, r0, r1, W, H;
  int delta[2][6];
  SettleGrid(const PassView& pv, int c0_, int c1_, int r0_, int r1_)
      : c0(c0_), c1(c1_), r0(r0_), r1(r1_), W(c1_ - c0_ + 3), H(r1_ - r0_ + 3) {
    for (int p = 0; p < 2; ++p)
      for (int d = 0; d < 6; ++d) delta[p][d] = pv.dr[p][d] * W + pv.dc[p][d];
  }
  size_t index(int c, int r) const { return static_cast<size_t>(r - r0 + 1) * W + static_cast<size_t>(c - c0 + 1); }
  size_t cells() const { return static_cast<size_t>(W) * H; }
  // 1 at the steps of the second walk and the cells next to them: the only hexes whose units the
  // second walk may draw (it has few steps). Null while it has none; 0 elsewhere, and again once the
  // pass is over (clear_second), so that no pass clears all of it.
  uint8_t* near_second = nullptr;
  void add_second(uint8_t* cells_zeroed, int c, int r) { set_second(near_second = cells_zeroed, c, r, 1); }
  void clear_second(int c, int r) const { set_second(near_second, c, r, 0); }

 private:
  void set_second(uint8_t* near, int c, int r, uint8_t to) const {
    const size_t i = index(c, r);
    near[i] = to;
    for (int d = 0; d < 6; ++d) near[i + delta[c & 1][d]] = to;
  }
};

// Which unit draws each step makes. A unit draw only puts pixels (copied or complemented symbols and
// solid bars) that do not depend on what is beneath, so of all the drawings of a hex's units in a pass
// only the last one counts: they are drawn there alone. The steps that draw a hex's units are its own
// and, while it stands in the view, its six neighbours'; steps of the second walk come after all of
// the first. `mark(walk, i, bits)` adds bits to the unit draws of that walk's step at grid cell i and
// says whether there is one; `named_out_of_view` calls its argument for each placename hex of the
// second walk outside the view's whole rows, which draws its own units only.
template <typename Mark, typename NamedOutOfView>
void settle_units(const PassView& pv, const SettleGrid& grid, Mark mark, NamedOutOfView named_out_of_view) {
  if (!pv.units) return;
  static constexpr uint8_t kFrom[6] = {1u << 1, 1u << 0, 1u << 5, 1u << 4, 1u << 3, 1u << 2};  // the opposite side
  // A walk takes its hexes in hex order, so the last step among a hex and its neighbours is the first
  // found from the highest hex number down: for even and odd columns, the directions (6: the hex
  // itself) in that order.
  static constexpr int kDown[2][7] = {{1, 5, 6, 4, 3, 0, 2}, {5, 1, 4, 3, 6, 2, 0}};
  auto settle = [&](int c, int r, bool in_view) {
    const int p = c & 1;
    const size_t base = grid.index(c, r);
    const bool neighbours = !pv.fast && in_view;
    const bool second = grid.near_second && grid.near_second[base];
    for (int walk = second ? 1 : 0; walk >= 0; --walk) {
      if (!neighbours) {
        if (mark(walk, base, kOwnUnits)) return;
        continue;
      }
      for (int d : kDown[p])
        if (d == 6 ? mark(walk, base, kOwnUnits) : mark(walk, base + grid.delta[p][d], kFrom[d])) return;
    }
  };
  const int c_end = std::min({pv.fc + pv.v.columns(), pv.mx, grid.c1 + 1});
  thread_local std::vector<int> with_units;  // the rows of a column's hexes that have units
  for (int c = std::max(pv.fc, grid.c0); c < c_end; ++c) {
    const int r_end = std::min({pv.fr + (c % 2 == 0 ? pv.rows_even : pv.rows_odd), pv.my, grid.r1 + 1});
    const int r_start = std::max(pv.fr, grid.r0);
    if (r_end <= r_start) continue;
    // Gathered without a branch on each hex: which hexes have units follows no pattern.
    with_units.resize(static_cast<size_t>(r_end - r_start));
    size_t k = 0;
    for (int r = r_start, n = r * pv.mx + c; r < r_end; ++r, n += pv.mx) {
      with_units[k] = r;
      k += pv.units[n] > 0;
    }
    for (size_t i = 0; i < k; ++i) settle(c, with_units[i], true);
  }
  named_out_of_view([&](int c, int r, int h) {
    if (pv.has_units(h)) settle(c, r, false);
  });
}

// What every block of a view's walks shares: how many rows of a column are drawable at all, for
// columns of the view's first and second column's parity; whether terrain pictures are taller than a
// cell. A whole view's walk puts thousands of terrain pictures, so all of them are packed for it
// (pack_tiles); a region's walk packs the few it puts as it puts them.
struct WalkShape {
  int R = 0;  // the view's rows a first walk takes: its whole rows and the one below them
  int fit[2] = {0, 0};
  bool tall = false;
  int packed_w = 0, packed_h = 0;        // the largest packed terrain picture
  bool tiles_packed = false;             // whether tiles holds the pictures
  std::array<TerrainTile, 256> tiles{};  // the terrain pictures by symbol
  WalkShape(const PassView& pv, const ViewSpan& v) : R(std::min(v.rows, pv.my - 1 - v.ulrow) + 1) {
    for (int k = 0; k < 2 && k < v.cols; ++k) {
      const int c = v.ulcol + k;
      while (fit[k] < R && pv.v.cell_drawable(pv.v.left, pv.y(c, v.ulrow + fit[k]))) ++fit[k];
    }
    // Where pictures are taller than a cell, the rows of a cell that the next cell down covers are
    // copied over by it (a terrain picture replaces every pixel of its rectangle; whatever comes
    // between the two in the walk is overwritten with them), so they are left out.
    for (int sym = 0; sym < 256; ++sym)
      if (const plat::Bitmap* bm = pv.terrain.bitmap(sym)) {
        tall = tall || bm->h > v.S;
        if (plat::packable(*bm)) {
          packed_w = std::max(packed_w, bm->w);
          packed_h = std::max(packed_h, bm->h);
        }
      }
  }
  void pack_tiles(const PassView& pv) {
    if (tiles_packed) return;
    tiles_packed = true;
    pv.terrain.pack_all();
    for (int sym = 0; sym < 256; ++sym)
      if (const plat::PackedImage* im = pv.terrain.packed_or_none(sym)) tiles[static_cast<size_t>(sym)] = {im->rows, im->w, im->h};
  }
};

// One row of a block's first walk, kept apart from the block's set-up so that its few values stay in
// registers across the screen's stores.
struct RowWalk {
  Game& g;
  const PassView& pv;
  const DrawPass& first;
  const hex_struct* hex;
  const uint8_t* sides;
  const int *xs, *ys, *n, *fit_lo, *fit_hi;  // by column of the block (see draw_block)
  int S, bc, c0;                              // c0: the map column of the block's first
  bool tall;
  const TerrainTile* tiles;
  const size_t* offsets;  // by column of the block: its cell corner's offset on the screen in the first row
  // The rows every column takes, with the one below it where pictures are cut (plain_end), and whose
  // pictures all lie inside the viewport (plain_lo-plain_hi): walked without a test per column.
  int plain_lo, plain_hi;
  // Row ro of the view (map row r), with the unit draws u of its columns.
  [[gnu::noinline]] void operator()(int ro, int r, const uint8_t* u) const;
  void plain_row(int ro, int r, const uint8_t* u) const;
};

// A block of the view's walk: view columns co0-co1 and rows ro0-ro1, counted from the upper-left hex.
struct Block {
  int co0, co1, ro0, ro1;
};

constexpr uint8_t kStep = 0x80;  // a step of a walk, in the settling's tables

void RowWalk::operator()(int ro, int r, const uint8_t* u) const {
  if (ro >= plain_lo && ro <= plain_hi) {
    plain_row(ro, r, u);
    return;
  }
  // The hexes that are their terrain alone (terrain_only) are put in the walk itself, with what they
  // need held in locals, apart from the screen (whose stores could otherwise be taken to change it).
  const hex_struct* const hx_row = hex + static_cast<ptrdiff_t>(r) * pv.mx + c0;
  const uint8_t* const sides_row = sides + static_cast<ptrdiff_t>(r) * pv.mx + c0;
  const int* const nn = n;
  const int* const lo = fit_lo;
  const int* const hi = fit_hi;
  const int* const x = xs;
  const int* const y = ys;
  const int cells = bc, size = S, mx = pv.mx, dy = ro * S;
  const bool cut = tall, fast = pv.fast;
  const PackedPictures& terrain = pv.terrain;
  auto& s = g.scr();
  for (int k = 0; k < cells; ++k) {
    if (ro >= nn[k]) continue;
    const hex_struct hx = hx_row[k];
    const unsigned draws = u[k] & ~kStep;
    if (terrain_only(hx, draws, sides_row[k], fast)) {
      if (const plat::PackedImage* im = terrain.packed_if_any(hx.ter)) {
        // Where pictures are taller than a cell, the rows of a cell that the next cell down covers
        // are copied over by it (see WalkShape), so they are left out.
        int picture_rows = INT32_MAX;
        if (cut && ro + 1 < nn[k] && covered_below(terrain.packed_if_any(hx_row[k + mx].ter), size, im->w, im->h))
          picture_rows = size;
        if (ro >= lo[k] && ro <= hi[k] && im->rows)
          s.put_packed_inside<plat::PutMode::Copy>(x[k], y[k] + dy, *im, picture_rows);
        else
          s.put_packed<plat::PutMode::Copy>(x[k], y[k] + dy, *im, picture_rows);
      }
      continue;
    }
    draw_cell(g, pv, {static_cast<int>(hx_row - hex) + k, c0 + k, r, x[k], y[k] + dy}, first, draws);
  }
}

// A row whose columns all take it (and the row below, where pictures are cut) and whose terrain
// pictures all lie inside the viewport: the same puts as the walk above, with those tests left out.
void RowWalk::plain_row(int ro, int r, const uint8_t* u) const {
  const hex_struct* const hx_row = hex + static_cast<ptrdiff_t>(r) * pv.mx + c0;
  const uint8_t* const sides_row = sides + static_cast<ptrdiff_t>(r) * pv.mx + c0;
  const TerrainTile* const tile = tiles;
  const size_t* const at = offsets;
  const size_t row_at = static_cast<size_t>(ro) * static_cast<size_t>(S) * plat::kScreenW;
  const int cells = bc, size = S, mx = pv.mx;
  const bool cut = tall, fast = pv.fast;
  const auto run = g.scr().copy_run();
  for (int k = 0; k < cells; ++k) {
    const hex_struct hx = hx_row[k];
    const unsigned draws = u[k] & ~kStep;
    const TerrainTile t = tile[hx.ter];
    const TerrainTile* const below = cut ? &tile[hx_row[k + mx].ter] : nullptr;
    if (t.rows)
      run.put(at[k] + row_at, t.rows, t.w, covered_below(below, size, t.w, t.h) ? size : t.h);
    else if (t.w)
      g.scr().put_packed<plat::PutMode::Copy>(xs[k], ys[k] + ro * size, pv.terrain.packed(hx.ter));
    if (!terrain_only(hx, draws, sides_row[k], fast))
      draw_over_terrain(g, pv, {static_cast<int>(hx_row - hex) + k, c0 + k, r, xs[k], ys[k] + ro * size}, first, draws,
                        below);
  }
}

// Draws the hexes of a block of the view as the whole draw walks them: every hex of its rows and the
// one below them (the first walk), then its placename hexes again (the second walk) merged in hex
// order with `far`, placename hexes outside the block whose texts reach in. Which cells the first walk
// takes is a prefix of each column's rows (cells wholly inside the view, among the whole rows of the
// column), so no list of steps is needed. A block smaller than the view is one of a region's pass: it
// holds every hex whose drawing can reach the region, and the far hexes' drawing is their text alone.
void draw_block(Game& g, const PassView& pv, const ViewSpan& v, const WalkShape& shape, const Block& b,
                const std::vector<Cell>& far, const DrawPass& first, const DrawPass& pass) {
  const int S = v.S, rows = v.rows;
  const int co0 = std::max(0, b.co0), co1 = std::min(v.cols - 1, b.co1);
  const int ro0 = std::max(0, b.ro0), ro1 = std::min(shape.R - 1, b.ro1);
  const int bc = co1 - co0 + 1;
  if (bc <= 0 || ro1 < ro0) {  // a region no hex reaches but texts from afar
    for (const Cell& cell : far) draw_cell(g, pv, cell, pass, 0);
    return;
  }
  // Each column's cell corner in the view's first row, and how many of its rows are drawable at all
  // (d) and taken by the first walk (n, up to the block's last row). A cell is drawable when its
  // corner is on both axes, and how far down a column goes depends only on its half-cell offset,
  // which alternates.
  thread_local std::vector<int> xs, ys, d, n, fit_lo, fit_hi;
  thread_local std::vector<size_t> offsets;
  for (auto* a : {&xs, &ys, &d, &n, &fit_lo, &fit_hi}) a->resize(static_cast<size_t>(bc));
  offsets.resize(static_cast<size_t>(bc));
  const int* fit = shape.fit;
  for (int k = 0; k < bc; ++k) {
    const int co = co0 + k, c = v.ulcol + co;
    xs[k] = pv.x(c);
    ys[k] = pv.y(c, v.ulrow);
    d[k] = pv.v.cell_drawable(xs[k], pv.v.top) ? fit[co & 1] : 0;
    n[k] = std::min({d[k], c % 2 == 0 ? pv.rows_even : pv.rows_odd, ro1 + 1});
  }
  // The rows of each column whose packed terrain pictures all lie inside the viewport, put without a
  // test of their own.
  int vx1, vy1, vx2, vy2;
  g.scr().viewport(vx1, vy1, vx2, vy2);
  for (int k = 0; k < bc; ++k) {
    const bool across = shape.packed_w > 0 && xs[k] >= vx1 && xs[k] + shape.packed_w - 1 <= vx2;
    fit_lo[k] = std::max(0, -floor_div(ys[k] - vy1, S));
    fit_hi[k] = across ? floor_div(vy2 - shape.packed_h + 1 - ys[k], S) : -1;
    offsets[k] = static_cast<size_t>(ys[k]) * plat::kScreenW + static_cast<size_t>(xs[k]);
  }
  // The unit draws of each walk's steps by cell of the settling's grid (the block, the ring around it
  // whose units its hexes may draw, and one more); kStep marks a step.
  SettleGrid grid(pv, v.ulcol + co0 - 1, v.ulcol + co1 + 1, v.ulrow + ro0 - 1, v.ulrow + ro1 + 1);
  // The first walk's cells are all written here: the block's by its steps, the ring's with 0. The
  // second walk's, and near_second, are 0 between passes: a pass sets and clears its few steps only.
  thread_local std::vector<uint8_t> units[2], near_second;
  units[0].resize(grid.cells());
  for (auto* a : {&units[1], &near_second})
    if (a->size() < grid.cells()) a->resize(grid.cells(), 0);
  {
    uint8_t* u = units[0].data();
    const size_t W = static_cast<size_t>(grid.W), H = static_cast<size_t>(grid.H);
    std::fill(u, u + 2 * W, 0);
    std::fill(u + (H - 2) * W, u + H * W, 0);
    for (size_t j = 2; j + 2 < H; ++j) {
      u[j * W] = u[j * W + 1] = 0;
      u[j * W + W - 2] = u[j * W + W - 1] = 0;
    }
  }
  // Every column takes at least its first min_n rows.
  const int min_n = *std::min_element(n.begin(), n.end());
  for (int ro = ro0; ro <= ro1; ++ro) {
    uint8_t* u = &units[0][grid.index(v.ulcol + co0, v.ulrow + ro)];
    if (ro < min_n)
      std::fill(u, u + bc, kStep);
    else
      for (int k = 0; k < bc; ++k) u[k] = ro < n[k] ? kStep : 0;
  }
  thread_local std::vector<Cell> named;  // the second walk's hexes of the block, in hex order
  named.clear();
  for_named_in_rows(g, v.ulrow + ro0, v.ulrow + std::min(ro1, rows - 1), [&](int h, int r, int c) {
    const int k = c - v.ulcol - co0, ro = r - v.ulrow;
    if (k < 0 || k >= bc || ro >= d[k]) return;
    named.push_back({h, c, r, xs[k], ys[k] + ro * S});
    units[1][grid.index(c, r)] = kStep;
    grid.add_second(near_second.data(), c, r);
  });
  auto mark = [&](int walk, size_t i, uint8_t bits) {
    uint8_t& u = units[walk][i];
    if (!(u & kStep)) return false;
    u |= bits;
    return true;
  };
  settle_units(pv, grid, mark, [&](auto&& fn) {
    for (const Cell& cell : named)
      if (!pv.in_view(cell.c, cell.r)) fn(cell.c, cell.r, cell.h);
  });

  // The first walk, row by row.
  const int plain_end = min_n - (shape.tall ? 1 : 0);
  const int plain_lo = std::max(ro0, *std::max_element(fit_lo.begin(), fit_lo.end()));
  const int plain_hi = shape.tiles_packed ? std::min({ro1, plain_end - 1, *std::min_element(fit_hi.begin(), fit_hi.end())}) : -1;
  const RowWalk walk{g,        pv,      first,    g.map.hex.data(), map_index(g).sides_drawn.data(),
                     xs.data(), ys.data(), n.data(), fit_lo.data(),   fit_hi.data(),
                     S,        bc,      v.ulcol + co0, shape.tall, shape.tiles.data(),
                     offsets.data(), plain_lo, plain_hi};
  for (int ro = ro0; ro <= ro1; ++ro) walk(ro, v.ulrow + ro, &units[0][grid.index(v.ulcol + co0, v.ulrow + ro)]);
  // The second walk: the block's placename hexes and the far ones, in hex order.
  auto a = named.begin();
  auto f = far.begin();
  while (a != named.end() || f != far.end()) {
    if (f == far.end() || (a != named.end() && a->h < f->h)) {
      draw_cell(g, pv, *a, pass, units[1][grid.index(a->c, a->r)] & ~kStep);
      ++a;
    } else {
      draw_cell(g, pv, *f, pass, 0);
      ++f;
    }
  }
  for (const Cell& cell : named) {
    units[1][grid.index(cell.c, cell.r)] = 0;
    grid.clear_second(cell.c, cell.r);
  }
}

// The block of a region's pass: the hexes whose drawing can reach it.
Block region_block(const PassView& pv, const ViewSpan& v, const tk::Rect& region) {
  const int S = v.S, M = pv.reach;
  return {floor_div(region.x1 - M - S + 1, S), (region.x2 + M) / S, floor_div(region.y1 - 18 - M - S - S / 2 + 1, S),
          (region.y2 - 18 + M) / S};
}

// The placename hexes outside the block whose texts reach into the region, in hex order.
void far_names(const Game& g, const PassView& pv, const ViewSpan& v, const Block& b, const tk::Rect& region,
               const std::vector<PlacedName>& names, std::vector<Cell>& far) {
  for (const PlacedName& nm : names) {
    Cell cell;
    if (!meet(nm.rect, region) || !cell_of(g, pv, nm.hex, cell)) continue;
    const int co = cell.c - v.ulcol, ro = cell.r - v.ulrow;
    if (co >= b.co0 && co <= b.co1 && ro >= b.ro0 && ro <= b.ro1) continue;  // the block's own
    far.push_back(cell);
  }
}
}  // namespace

void draw_view_regions(Game& g, const DrawPass& base, const std::vector<tk::Rect>& wanted,
                       const std::vector<PlacedName>& names) {
  auto& s = g.scr();
  const ViewSpan v = view_span(g);
  // What every region shares: the view, its pictures, how far a hex's drawing reaches.
  std::optional<PassView> pv;
  std::optional<WalkShape> shape;
  std::optional<PackedPictures> unit_pictures;
  HexlineStamps hexline_stamps;
  HexsideStamps hexside_table;
  int reach = -1, unit_reach = -1;
  for (const tk::Rect& want : wanted) {
    const tk::Rect region = intersect(want, kView);
    if (region.empty()) continue;
    // The whole view needs no clip: its drawing stays inside it, as the whole draw always has.
    const bool whole = region == kView;
    if (!whole) s.set_viewport(region.x1, region.y1, region.x2, region.y2);
    s.bar(region.x1, region.y1, region.x2, region.y2, g.dk_gray);
    if (v.any) {
      if (!pv) {
        pv.emplace(g);
        unit_pictures.emplace(g.syms.last_unitsym_number, [&g](int sym) -> const plat::Bitmap& { return unit_bitmap(g, sym); });
      }
      DrawPass pass = base;
      pass.clip = whole ? kWholeScreen : region;
      if (!pass.unit_pictures) pass.unit_pictures = &*unit_pictures;
      DrawPass first = pass;
      first.defer_names = true;
      if (!whole && reach < 0) reach = drawing_reach(g);
      if (!whole && unit_reach < 0) unit_reach = unit_picture_reach(g);
      pv->reach = whole ? -1 : reach;
      pv->unit_reach = whole ? -1 : unit_reach;
      // The line shapes put so far, shared by all the regions (their points are kept for the thread).
      pv->hexline_stamps = &hexline_stamps;
      pv->hexside_stamps = &hexside_table;
      // A region walks the block of hexes that can reach it, and the placename hexes whose texts do.
      if (map_drawable(g, *pv)) {
        if (!shape) shape.emplace(*pv, v);
        if (whole) shape->pack_tiles(*pv);
        thread_local std::vector<Cell> far;
        const Block b = whole ? Block{0, v.cols - 1, 0, v.rows} : region_block(*pv, v, region);
        far.clear();
        if (!whole) far_names(g, *pv, v, b, region, names, far);
        draw_block(g, *pv, v, *shape, b, far, first, pass);
      }
    }
    if (!whole) s.reset_viewport();
  }
}

void draw_view_region(Game& g, const DrawPass& base, const tk::Rect& wanted, const std::vector<PlacedName>& names) {
  draw_view_regions(g, base, {wanted}, names);
}

void render_map(Game& g, const MapRender& r) {
  if (map_view(g).path == RenderPath::Plain) {
    render_plain(g, r);
    return;
  }
  switch (r.part) {
    case RenderPart::Hex: draw_hex(g, r.hex, DrawPass{r.positions, r.highlighting, r.units}); return;
    case RenderPart::Units: draw_units_in_hex(g, r.hex, DrawPass{r.positions, r.highlighting, r.units}); return;
    case RenderPart::View: break;
  }
  // A whole view walks only the rows it shows; a scroll's regions too, all inside the one view.
  std::optional<UnitsByHex> grouped;
  const UnitsByHex* units = r.units;
  if (!units) units = &grouped.emplace(g, r.positions, true);
  const DrawPass pass{r.positions, r.highlighting, units};
  if (r.regions.empty()) {
    draw_view_region(g, pass, kView, {});
    return;
  }
  std::vector<PlacedName> names;
  if (!r.names) names = placename_rects(g);
  draw_view_regions(g, pass, r.regions, r.names ? *r.names : names);
}

void set_render_path(Game& g, RenderPath path) { map_view(g).path = path; }

void draw_map(Game& g, int positions, int highlighting) {
  auto& s = g.scr();
  {
    tk::Box box(s, {50, 425, 158, 470}, {.fill = g.red, .frame = g.yellow});
    s.text(60, 435, g.yellow, "DRAWING MAP");
    s.text(60, 455, g.yellow, "PLEASE WAIT");
    render_map(g, MapRender::view(positions, highlighting));
  }
  draw_hex_info_frame(g);
  tk::tone(g.ui, 1000, 50);
}

}  // namespace zano
