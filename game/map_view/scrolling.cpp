// Scrolling the map view one step: the part that stays visible is moved, and only what differs from a
// whole draw of the new view is drawn again: the uncovered strip, the edges (where cells are cut and
// lines clipped), and every placename text that moved, came, went or changed its side.
#include "game/map_view/scrolling.h"

#include <algorithm>
#include <vector>

#include "game/core/geometry.h"
#include "game/map_view/map_drawing.h"
#include "game/map_view/map_parts.h"
#include "game/map_view/map_render.h"
#include "toolkit/tones.h"

namespace zano {

namespace {

constexpr tk::Rect kView{0, 18, 639, 417};

void finish_scroll(Game& g) {
  g.scr().line(0, 418, 639, 418, g.magenta);
  g.scr().line(0, 419, 639, 419, g.magenta);
  tk::tone(g.ui, 1000, 50);
}

// Moves the view's picture dy rows down (up where negative) in the two halves that each fit one
// saved bitmap. The signed move goes straight into the rectangles: GCC 12 at -O2 turned the
// magnitude-and-direction form into a move the wrong way.
void shift_vertical(Game& g, int dy) {
  auto& s = g.scr();
  const int from = std::max(0, -dy), to = std::max(0, dy);  // the moved rows' first row, before and after
  for (int x0 : {0, 320}) s.move_rect(x0, 18 + from, x0 + 319, 417 - to, x0, 18 + to);
}

// Moves the view's picture dx columns right (left where negative) in three bands of rows.
void shift_horizontal(Game& g, int dx) {
  auto& s = g.scr();
  static constexpr int kBands[3][2] = {{18, 151}, {152, 284}, {285, 417}};
  const int from = std::max(0, -dx), to = std::max(0, dx);
  for (const auto& b : kBands) s.move_rect(from, b[0], 639 - to, b[1], to, b[0]);
}

long area(const tk::Rect& r) { return r.empty() ? 0 : static_cast<long>(r.width()) * r.height(); }

tk::Rect bounding(const tk::Rect& a, const tk::Rect& b) {
  return {std::min(a.x1, b.x1), std::min(a.y1, b.y1), std::max(a.x2, b.x2), std::max(a.y2, b.y2)};
}

// Regions near each other drawn as one: every region costs the walk of the hexes that can reach it,
// and names side by side would otherwise walk the same hexes again and again. Any region is drawn
// exactly, so a larger one changes no pixel.
std::vector<tk::Rect> merged(std::vector<tk::Rect> rects, int reach) {
  rects.erase(std::remove_if(rects.begin(), rects.end(), [](const tk::Rect& r) { return r.empty(); }), rects.end());
  // What a region costs: the hexes whose drawing reaches it.
  auto cost = [reach](const tk::Rect& r) { return area({r.x1 - reach, r.y1 - reach, r.x2 + reach, r.y2 + reach}); };
  for (size_t i = 0; i < rects.size(); ++i) {
    size_t j = i + 1;
    while (j < rects.size()) {
      const tk::Rect b = bounding(rects[i], rects[j]);
      if (cost(b) <= cost(rects[i]) + cost(rects[j])) {
        rects[i] = b;
        rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
        j = i + 1;  // the grown region may now take in one passed over
      } else {
        ++j;
      }
    }
  }
  return rects;
}

// One step: the view moves to new_ulhex and its picture by (dx, dy) pixels; `strip` is what it uncovers.
void scroll_step(Game& g, int mode, int new_ulhex, int dx, int dy, const tk::Rect& strip) {
  const int S = hex_pixel_size(g);
  const std::vector<PlacedName> before = placename_rects(g);
  g.view.ulhex = static_cast<uint16_t>(new_ulhex);
  if (dy != 0)
    shift_vertical(g, dy);
  else
    shift_horizontal(g, dx);
  const std::vector<PlacedName> names = placename_rects(g);

  std::vector<tk::Rect> dirty{strip};
  // The edges of the new view and of the old one where the picture took them: cut cells, clipped lines.
  // Only the edges across the move: everything that depends on where a cell stands on the screen
  // (cells cut by the view, symbols and lines kept to the screen) does so along one axis at a time, so
  // along the edges parallel to the move the moved picture is what a whole draw gives (placename texts,
  // whose side depends on both, are compared one by one below). Each edge is as wide as the cut cells
  // and as far as the drawing of a hex reaches out of its cell.
  const int spill = drawing_reach(g);
  const int inner = S + S / 2 + spill, outer = 2 * S + spill;
  const tk::Rect top{0, 18, 639, 18 + inner}, bottom{0, 417 - outer, 639, 417}, left{0, 18, inner, 417},
      right{639 - outer, 18, 639, 417};
  for (const tk::Rect& e : dy != 0 ? std::vector<tk::Rect>{top, bottom} : std::vector<tk::Rect>{left, right}) {
    dirty.push_back(e);
    dirty.push_back(intersect(e.moved(dx, dy), kView));
  }
  // A name whose text is not where the moved picture has it, old places first: both lists are in
  // hex order, so each is walked beside the other.
  auto changed = [&](const std::vector<PlacedName>& from, const std::vector<PlacedName>& to, int mx, int my, bool old) {
    auto t = to.begin();
    for (const PlacedName& n : from) {
      while (t != to.end() && t->hex < n.hex) ++t;
      const bool same = t != to.end() && t->hex == n.hex && n.rect.moved(mx, my) == t->rect;
      if (!same) dirty.push_back(old ? intersect(n.rect.moved(dx, dy), kView) : n.rect);
    }
  };
  changed(before, names, dx, dy, true);
  changed(names, before, -dx, -dy, false);

  MapRender r = MapRender::view(mode, 2, merged(std::move(dirty), spill + S));
  r.names = &names;
  render_map(g, r);
  finish_scroll(g);
}

}  // namespace

int scroll_amount(const Game& g, ScrollDir d) {
  const int S = hex_pixel_size(g);
  if (S <= 0 || g.map.maxx == 0 || g.map.maxy == 0) return 0;
  int n = g.opt.scroll_jump_size[zoom_index(g)];
  const int ulcol = g.view.ulhex % g.map.maxx, ulrow = g.view.ulhex / g.map.maxx;
  const int maxx = g.map.maxx, maxy = g.map.maxy;
  switch (d) {
    case ScrollDir::Down:
      if (ulrow + 400 / S - 1 >= maxy - 1) return 0;
      if (ulrow + n >= maxy - 1) n = maxy - 1 - ulrow;
      break;
    case ScrollDir::Up:
      if (ulrow <= 1) return 0;
      if (ulrow < n) n = ulrow;
      break;
    case ScrollDir::Right:
      // The view may move on until empty columns show at its right.
      if (ulcol + 640 / S - 1 >= maxx) return 0;
      if (ulcol + n >= maxx) n = maxx - ulcol;
      // A step as wide as the view or wider would otherwise carry ulhex past the row's last column
      // into the next row: the view keeps at least one column of the map.
      if (ulcol + n > maxx - 1) n = maxx - 1 - ulcol;
      break;
    case ScrollDir::Left:
      if (ulcol == 0) return 0;
      n -= n % 2;
      if (ulcol < n) n = ulcol;
      return std::max(n, 0);
  }
  // Whole pairs of columns and rows only, so the half-hex stagger stays in step with the grid.
  n -= n % 2;
  return std::max(n, 0);
}

void scroll_map_down(Game& g, int mode) {
  const int n = scroll_amount(g, ScrollDir::Down);
  if (n == 0) return;
  const int S = hex_pixel_size(g), shift = n * S;
  const int ul = g.view.ulhex + n * g.map.maxx;
  if (417 - shift < S) {
    g.view.ulhex = static_cast<uint16_t>(ul);
    draw_map(g, mode, 2);
    finish_scroll(g);
    return;
  }
  scroll_step(g, mode, ul, 0, -shift, {0, 418 - shift, 639, 417});
}

void scroll_map_up(Game& g, int mode) {
  const int n = scroll_amount(g, ScrollDir::Up);
  if (n == 0) return;
  const int S = hex_pixel_size(g), shift = n * S;
  const int ul = g.view.ulhex - n * g.map.maxx;
  if (417 - shift < S) {
    g.view.ulhex = static_cast<uint16_t>(ul);
    draw_map(g, mode, 2);
    finish_scroll(g);
    return;
  }
  scroll_step(g, mode, ul, 0, shift, {0, 18, 639, 17 + shift});
}

void scroll_map_right(Game& g, int mode) {
  const int n = scroll_amount(g, ScrollDir::Right);
  if (n == 0) return;
  const int S = hex_pixel_size(g), shift = n * S;
  const int ul = g.view.ulhex + n;
  if (shift >= 639) {
    g.view.ulhex = static_cast<uint16_t>(ul);
    draw_map(g, mode, 2);
    finish_scroll(g);
    return;
  }
  scroll_step(g, mode, ul, -shift, 0, {640 - shift, 18, 639, 417});
}

void scroll_map_left(Game& g, int mode) {
  const int n = scroll_amount(g, ScrollDir::Left);
  if (n == 0) return;
  const int S = hex_pixel_size(g), shift = n * S;
  const int ul = g.view.ulhex - n;
  if (shift >= 639) {
    g.view.ulhex = static_cast<uint16_t>(ul);
    draw_map(g, mode, 2);
    finish_scroll(g);
    return;
  }
  scroll_step(g, mode, ul, shift, 0, {0, 18, shift - 1, 417});
}

}  // namespace zano
