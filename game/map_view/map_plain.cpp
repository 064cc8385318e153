// The map view drawn the plain way: every hex on its own, in the whole draw's order, each drawing its
// terrain, hexsides, its neighbours' units, hexlines, contents, placename and units, with every table
// searched from its start. Nothing is kept between drawings and nothing is left out because a later
// step covers it, so this is the drawing the fast path must match, and the place to try a new feature.
#include <algorithm>
#include <string_view>

#include "game/core/geometry.h"
#include "game/map_view/map_drawing.h"
#include "game/map_view/map_parts.h"

namespace zano {

namespace {

struct PlainDrawing {
  Game& g;
  plat::Screen& s;
  int positions, highlighting;
  ViewGeometry v;
  int S, z, count;
  bool fast;

  PlainDrawing(Game& game, plat::Screen& screen, int positions_, int highlighting_)
      : g(game),
        s(screen),
        positions(positions_),
        highlighting(highlighting_),
        v(view_geometry(game)),
        S(v.cell),
        z(zoom_index(game)),
        count(hex_count(game)),
        fast(game.view.current_zoom == 1 && game.opt.zoom1_fast_draw == 1) {}

  bool is_hex(int h) const { return h >= 0 && h < count && static_cast<size_t>(h) < g.map.hex.size(); }
  bool has_sides(int h) const { return is_hex(h) && (g.map.hex[h].other & kHasHexsides) != 0; }
  int units_in(int h) const {
    return is_hex(h) && g.unit_in_hex.size() >= static_cast<size_t>(count) ? g.unit_in_hex[h] : 0;
  }

  const plat::Bitmap* terrain(int sym) const {
    if (sym < 0 || sym >= g.syms.last_terrain_number || sym >= static_cast<int>(g.syms.terrain_window.size())) return nullptr;
    const auto& t = g.syms.terrain_window[sym];
    const plat::Bitmap& bm = z == 1 ? t.zoom2 : z == 2 ? t.zoom3 : t.zoom1;
    return bm.empty() ? nullptr : &bm;
  }
  void overlay(int x, int y, int sym) {
    if (sym == 0) return;
    if (const plat::Bitmap* bm = terrain(sym)) s.put_image(x, y, *bm, plat::PutMode::Or);
  }

  // A one-pixel line, only its points inside the rectangle (and the viewport already set).
  void line_within(int ax, int ay, int bx, int by, int colour, plat::LineStyle style, const tk::Rect& within) {
    int x1, y1, x2, y2;
    s.viewport(x1, y1, x2, y2);
    const tk::Rect r = intersect(within, {x1, y1, x2, y2});
    if (r.empty()) return;
    s.set_viewport(r.x1, r.y1, r.x2, r.y2);
    s.line(ax, ay, bx, by, colour, style, 1);
    s.set_viewport(x1, y1, x2, y2);
  }

  // The first record of a table with this loc, searched up to the end record.
  template <typename Rec>
  const Rec* first_record(const std::vector<Rec>& table, int h) const {
    for (const Rec& rec : table) {
      if (rec.loc == kEndLoc) break;
      if (rec.loc == h) return &rec;
    }
    return nullptr;
  }

  int width_of(const hexsidetype_struct& t) const { return t.width[static_cast<size_t>(z)]; }

  // A hex's own hexsides, then the top side of the hex below as its bottom side.
  void hexsides(int h, int x, int y) {
    const auto& types = g.map.hexsidetype;
    const int gs = g.map.draw_hexsides_slanted != 0 ? S / 5 : 0;
    for (const hexside_struct& rec : g.map.hexsides) {
      if (rec.loc == kEndLoc) break;
      if (rec.loc != h || static_cast<size_t>(rec.sym / 8) >= types.size()) continue;
      const hexsidetype_struct& type = types[rec.sym / 8];
      const int colour = type_colour(type), t = width_of(type);
      const auto style = type_style(type);
      if (rec.sym & 4)
        for (int i = 0; i < t; ++i) {
          const int row = y - t / 2 + i;
          if (row >= 18) line_within(x + gs, row, x + S, row, colour, style, {0, 18, 639, 479});
        }
      for (int i = 0; i < t; ++i) {
        const int dx = i - t / 2;
        if (rec.sym & 2) line_within(x + gs + dx, y, x + dx, y + S / 2, colour, style, {1, 18, 639, 479});
        if (rec.sym & 1) line_within(x + dx, y + S / 2, x + gs + dx, y + S - 1, colour, style, {1, 18, 639, 479});
      }
    }
    const int below = h + g.map.maxx;
    if (!has_sides(below)) return;
    for (const hexside_struct& rec : g.map.hexsides) {
      if (rec.loc == kEndLoc) break;
      if (rec.loc != below || !(rec.sym & 4) || static_cast<size_t>(rec.sym / 8) >= types.size()) continue;
      const hexsidetype_struct& type = types[rec.sym / 8];
      const int t = width_of(type);
      for (int i = 0; i < t; ++i) {
        const int row = y + S - t / 2 + i;
        if (row >= 18 && row <= 419) line_within(x + gs, row, x + S, row, type_colour(type), type_style(type), {0, 18, 639, 419});
      }
    }
  }

  void hexlines(int h, int x, int y) {
    const auto& types = g.map.hexsidetype;
    for (const hexline_struct& rec : g.map.hexlines) {
      if (rec.loc == kEndLoc) break;
      if (rec.loc != h || rec.sym >= types.size()) continue;
      const int colour = type_colour(types[rec.sym]), t = width_of(types[rec.sym]);
      const auto style = type_style(types[rec.sym]);
      hexline_strokes(x, y, S, rec.sides, t,
                      [&](int ax, int ay, int bx, int by) { line_within(ax, ay, bx, by, colour, style, {0, 18, 639, 417}); });
    }
  }

  // Right-aligned just left of the cell, else above it, else right of it; kept on the screen and below
  // the command bar.
  void placename(const city_struct& c, int x, int y) {
    int len = 0;
    bool major = true;
    for (; len < 12 && c.name[len] != 0; ++len)
      if (c.name[len] >= 'a' && c.name[len] <= 'z') major = false;
    const int zoom = z + 1;
    if (!((g.opt.draw_names_flag >> (major ? 2 + zoom : zoom - 1)) & 1)) return;
    const int w = 8 * len;
    if (w == 0) return;
    int tx = x + S + 4, ty = y - 4;
    if (w < x - 4) {
      tx = x - 4 - w;
    } else if (y - 4 > 26) {
      tx = x - 4;
      ty = y - 12;
    }
    tx = std::max(0, std::min(tx, 636 - w));
    ty = std::max(ty, 18);
    for (int i = 0; i < len; ++i)
      s.text(tx + 8 * i, ty, g.map.placename_color, std::string_view(reinterpret_cast<const char*>(&c.name[i]), 1));
  }

  bool listed(int unit) const {
    auto in = [unit](const auto& a) { return std::find(a.begin(), a.end(), unit) != a.end(); };
    return unit >= 0 && (in(g.work.attacking_array) || in(g.work.defending_array) || in(g.work.array));
  }

  const unit_class* class_of(int cls) const {
    return cls >= 0 && static_cast<size_t>(cls) < g.saved.classes.size() ? &g.saved.classes[cls] : nullptr;
  }

  void symbol(int cx, int cy, int quadrant, int sym, plat::PutMode how, int facing) {
    if (sym < 0 || sym >= g.syms.last_unitsym_number || static_cast<size_t>(sym) >= g.syms.sym_names.size()) return;
    const int f = g.syms.sym_names[sym].x[static_cast<size_t>(z)], gh = g.syms.sym_names[sym].y[static_cast<size_t>(z)];
    const int o = S / 2;
    int x, y;
    if (g.saved.symbols_per_hex == 1) {
      x = cx + o - f / 2 + (g.map.draw_hexsides_slanted != 0 ? S / 10 : 0);
      y = cy + o - gh / 2;
    } else {
      x = cx + (quadrant == 2 || quadrant == 4 ? o : 0) + (o - f) / 2;
      y = cy + (quadrant >= 3 ? o : 0) + (o - gh) / 2;
    }
    if (x < 0 || x > 638 || y < 0 || y >= 419) return;
    if (static_cast<size_t>(sym) < g.syms.unitsym.size()) {
      const auto& u = g.syms.unitsym[sym];
      s.put_image(x, y, z == 1 ? u.z2 : z == 2 ? u.z3 : u.z1, how);
    }
    if (facing != kNoFacing) draw_facing_mark(s, x, y, f, gh, S, facing, g.saved.unit_facing);
  }

  void units_of(int h, int cx, int cy) {
    std::vector<HexUnit> us;
    walk_units_of_hex(g, h, positions, us);
    const bool hl = highlighting == 2;
    const size_t per_hex = g.saved.symbols_per_hex;
    for (size_t i = 0; i < us.size(); ++i) {
      const int quadrant = static_cast<int>(i % 4) + 1;
      if (per_hex > 0 && i == per_hex - 1 && us.size() > per_hex) {
        if (const int sym = choose_stack_symbol(g, us, i); sym >= 0) {
          bool any = false;
          for (size_t j = i; j < us.size(); ++j) any = any || listed(us[j].index);
          symbol(cx, cy, quadrant, sym, hl && any ? plat::PutMode::Not : plat::PutMode::Copy, kNoFacing);
          return;
        }
      }
      const unit_class* c = class_of(us[i].cls);
      if (!c || c->sym >= kEndClassSym) continue;
      const size_t u = static_cast<size_t>(us[i].index);
      const int facing = g.saved.unit_facing != -1 && u < g.saved.unit_info.size() ? g.saved.unit_info[u].values[0] : kNoFacing;
      symbol(cx, cy, quadrant, c->sym, hl && listed(us[i].index) ? plat::PutMode::Not : plat::PutMode::Copy, facing);
    }
  }

  // One hex, when its cell is wholly in view.
  void hex(int h) {
    if (!is_hex(h)) return;
    const int x = v.x(h), y = v.y(h);
    if (!v.cell_drawable(x, y)) return;
    const hex_struct& hx = g.map.hex[h];
    if (const plat::Bitmap* bm = terrain(hx.ter)) s.put_image(x, y, *bm, plat::PutMode::Copy);
    overlay(x, y, hx.ter2);
    if (!fast) {
      // The hex below counts too: its top side is drawn as our bottom side.
      const HexGrid grid_ = v.grid;
      if (has_sides(h) || has_sides(grid_.neighbour(h, Dir::S)) || has_sides(grid_.neighbour(h, Dir::UpperRight)) ||
          has_sides(grid_.neighbour(h, Dir::LowerRight)))
        hexsides(h, x, y);
      for (Dir d : kDirs) {
        const int n = grid_.neighbour(h, d);
        if (n >= 0 && units_in(n) > 0 && v.in_view(n)) units_of(n, v.x(n), v.y(n));
      }
      if (hx.other & kHasHexlines) hexlines(h, x, y);
    }
    static constexpr uint8_t kContentBits[5] = {kHasC1, kHasC2, kHasC3, kHasC4, kHasC5};
    for (int c = 0; c < 5; ++c)
      if (hx.other & kContentBits[c])
        if (const c_struct* rec = first_record(g.map.hex_c[static_cast<size_t>(c)], h)) overlay(x, y, rec->sym);
    if (hx.other & kHasPlacename)
      if (const city_struct* c = first_record(g.map.cities, h)) {
        overlay(x, y, c->sym);
        placename(*c, x, y);
      }
    if (units_in(h) > 0) units_of(h, x, y);
  }

  // The grey ground, every hex in view row by row (with the row below, whose odd columns show), then
  // every placename hex again, so that names lie over their neighbours.
  void view() {
    s.bar(0, 18, 639, 417, g.dk_gray);
    const int mx = g.map.maxx, my = g.map.maxy;
    if (S <= 0 || mx <= 0 || my <= 0 || g.map.hex.size() < static_cast<size_t>(count)) return;
    const int ulcol = g.view.ulhex % mx, ulrow = g.view.ulhex / mx;
    const int cols = std::min(640 / S, mx - ulcol), rows = std::min(400 / S, my - ulrow);
    for (int r = 0; r <= rows; ++r)
      for (int c = 0; c < cols; ++c)
        if (const int h = g.view.ulhex + r * mx + c; h < count && v.in_view(h)) hex(h);
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < cols; ++c)
        if (const int h = g.view.ulhex + r * mx + c; h < count && (g.map.hex[h].other & kHasPlacename)) hex(h);
  }
};

constexpr tk::Rect kView{0, 18, 639, 417};

}  // namespace

void render_plain(Game& g, const MapRender& r) {
  switch (r.part) {
    case RenderPart::Hex: PlainDrawing(g, g.scr(), r.positions, r.highlighting).hex(r.hex); return;
    case RenderPart::Units:
      if (r.hex >= 0 && r.hex < hex_count(g)) {
        const ViewGeometry v = view_geometry(g);
        PlainDrawing(g, g.scr(), r.positions, r.highlighting).units_of(r.hex, v.x(r.hex), v.y(r.hex));
      }
      return;
    case RenderPart::View: break;
  }
  auto& s = g.scr();
  if (r.regions.empty() || (r.regions.size() == 1 && r.regions[0] == kView)) {
    PlainDrawing(g, s, r.positions, r.highlighting).view();
    return;
  }
  // A region is what the whole draw leaves there: the whole view drawn apart, and the regions taken.
  plat::Screen apart = s;
  apart.set_text_observer(nullptr);
  apart.reset_viewport();
  PlainDrawing(g, apart, r.positions, r.highlighting).view();
  for (const tk::Rect& want : r.regions) {
    const tk::Rect region = intersect(want, kView);
    if (!region.empty()) s.put_image(region.x1, region.y1, apart.get_image(region.x1, region.y1, region.x2, region.y2));
  }
}

}  // namespace zano
