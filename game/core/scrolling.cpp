// Scrolling the map view one step: the part that stays visible is moved, only the uncovered hexes drawn.
#include <algorithm>

#include "game/core/scrolling.h"

#include "game/core/geometry.h"
#include "game/core/map_drawing.h"
#include "toolkit/tones.h"

namespace zano {

namespace {

void draw_hex_if_on_map(Game& g, int col, int row, int mode) {
  if (col < 0 || row < 0 || col >= g.map.maxx || row >= g.map.maxy) return;
  draw_hex(g, row * g.map.maxx + col, mode, 2);
}

void finish_scroll(Game& g) {
  g.scr().line(0, 418, 639, 418, g.magenta);
  g.scr().line(0, 419, 639, 419, g.magenta);
  tk::tone(g.ui, 1000, 50);
}

// Moves the view's picture by dy rows (vertical) in the two halves that each fit one saved bitmap.
void shift_vertical(Game& g, int shift, bool down) {
  auto& s = g.scr();
  for (int x0 : {0, 320}) {
    if (down) {
      const plat::Bitmap bm = s.get_image(x0, 18 + shift, x0 + 319, 417);
      s.put_image(x0, 18, bm);
    } else {
      const plat::Bitmap bm = s.get_image(x0, 18, x0 + 319, 417 - shift);
      s.put_image(x0, 18 + shift, bm);
    }
  }
}

// Moves the view's picture sideways in three bands of rows.
void shift_horizontal(Game& g, int shift, bool right) {
  auto& s = g.scr();
  static constexpr int kBands[3][2] = {{18, 151}, {152, 284}, {285, 417}};
  for (const auto& b : kBands) {
    if (right) {
      const plat::Bitmap bm = s.get_image(shift, b[0], 639, b[1]);
      s.put_image(0, b[0], bm);
    } else {
      const plat::Bitmap bm = s.get_image(0, b[0], 639 - shift, b[1]);
      s.put_image(shift, b[0], bm);
    }
  }
}

// The copy can carry cells across the edge the picture moves toward, and a full draw never shows a
// cell that is not wholly in view. These put the edge back as a full draw leaves it: the cut cells
// grey, the whole cells beside them drawn again for what they draw beyond their own square.

// After a move down: the tops of odd columns hold the lower halves of cells above the view.
void mend_top_edge(Game& g, int mode) {
  const int S = hex_pixel_size(g);
  const int ulcol = g.view.ulhex % g.map.maxx, ulrow = g.view.ulhex / g.map.maxx;
  for (int c = 1; c * S <= 639; c += 2) g.scr().bar(c * S, 18, std::min(c * S + S - 1, 639), 17 + S / 2, g.dk_gray);
  for (int c = 0; c < 640 / S; ++c) draw_hex_if_on_map(g, ulcol + c, ulrow, mode);
}

// After a move up: the bottom of every column holds cells that reach past row 417.
void mend_bottom_edge(Game& g, int mode) {
  const int S = hex_pixel_size(g);
  const int ulcol = g.view.ulhex % g.map.maxx, ulrow = g.view.ulhex / g.map.maxx;
  for (int c = 0; c * S <= 639; ++c) {
    const int stagger = c % 2 == 1 ? S / 2 : 0;
    const int whole = (399 - stagger) / S;  // rows whose cells end by row 417
    g.scr().bar(c * S, 18 + stagger + whole * S, std::min(c * S + S - 1, 639), 417, g.dk_gray);
    if (whole > 0) draw_hex_if_on_map(g, ulcol + c, ulrow + whole - 1, mode);
  }
}

// After a move left: the right edge holds cells that reach past column 639.
void mend_right_edge(Game& g, int mode) {
  const int S = hex_pixel_size(g);
  const int ulcol = g.view.ulhex % g.map.maxx, ulrow = g.view.ulhex / g.map.maxx;
  const int whole = 639 / S;  // columns whose cells end by column 639
  g.scr().bar(whole * S, 18, 639, 417, g.dk_gray);
  if (whole == 0) return;
  for (int r = ulrow; r <= ulrow + 400 / S; ++r) draw_hex_if_on_map(g, ulcol + whole - 1, r, mode);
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
  const int S = hex_pixel_size(g);
  const int ulcol = g.view.ulhex % g.map.maxx, old_ulrow = g.view.ulhex / g.map.maxx;
  g.view.ulhex = static_cast<uint16_t>(g.view.ulhex + n * g.map.maxx);
  const int shift = n * S;
  if (417 - shift < S) {
    draw_map(g, mode, 2);
  } else {
    shift_vertical(g, shift, true);
    g.scr().bar(0, 418 - shift, 639, 417, g.dk_gray);
    // The cells cut off at the old bottom edge are completed too. Odd columns start a row higher and
    // run on to the same last row as even ones: where 400 leaves more than half a cell over (S 6, 14,
    // 24, ...) an odd column's last whole row lies a row further down than n + 1 rows would reach.
    const int old_last = old_ulrow + 400 / S - 1;
    for (int c = 0; c < 640 / S; ++c) {
      const int k = ulcol + c;
      const int first = (c % 2 == 0) ? old_last : old_last - 1;
      for (int r = first; r <= old_last + n; ++r) draw_hex_if_on_map(g, k, r, mode);
    }
    mend_top_edge(g, mode);
  }
  finish_scroll(g);
}

void scroll_map_up(Game& g, int mode) {
  const int n = scroll_amount(g, ScrollDir::Up);
  if (n == 0) return;
  const int S = hex_pixel_size(g);
  g.view.ulhex = static_cast<uint16_t>(g.view.ulhex - n * g.map.maxx);
  const int ulcol = g.view.ulhex % g.map.maxx, ulrow = g.view.ulhex / g.map.maxx;
  const int shift = n * S;
  if (417 - shift < S) {
    draw_map(g, mode, 2);
  } else {
    shift_vertical(g, shift, false);
    g.scr().bar(0, 18, 639, 17 + shift, g.dk_gray);
    for (int r = ulrow; r < ulrow + n; ++r)
      for (int c = 0; c < 640 / S; ++c) draw_hex_if_on_map(g, ulcol + c, r, mode);
    mend_bottom_edge(g, mode);
  }
  finish_scroll(g);
}

void scroll_map_right(Game& g, int mode) {
  const int n = scroll_amount(g, ScrollDir::Right);
  if (n == 0) return;
  const int S = hex_pixel_size(g);
  const int old_ulcol = g.view.ulhex % g.map.maxx;
  g.view.ulhex = static_cast<uint16_t>(g.view.ulhex + n);
  const int ulrow = g.view.ulhex / g.map.maxx;
  const int shift = n * S;
  if (shift >= 639) {
    draw_map(g, mode, 2);
  } else {
    shift_horizontal(g, shift, true);
    g.scr().bar(640 - shift, 18, 639, 417, g.dk_gray);
    const int old_last = old_ulcol + 640 / S - 1;
    for (int r = ulrow; r <= ulrow + 400 / S; ++r)
      for (int k = old_last; k <= old_last + n; ++k) draw_hex_if_on_map(g, k, r, mode);
  }
  finish_scroll(g);
}

void scroll_map_left(Game& g, int mode) {
  const int n = scroll_amount(g, ScrollDir::Left);
  if (n == 0) return;
  const int S = hex_pixel_size(g);
  g.view.ulhex = static_cast<uint16_t>(g.view.ulhex - n);
  const int ulcol = g.view.ulhex % g.map.maxx, ulrow = g.view.ulhex / g.map.maxx;
  const int shift = n * S;
  if (shift >= 639) {
    draw_map(g, mode, 2);
  } else {
    shift_horizontal(g, shift, false);
    g.scr().bar(0, 18, shift - 1, 417, g.dk_gray);
    for (int r = ulrow; r <= ulrow + 400 / S; ++r)
      for (int k = ulcol; k < ulcol + n; ++k) draw_hex_if_on_map(g, k, r, mode);
    mend_right_edge(g, mode);
  }
  finish_scroll(g);
}

}  // namespace zano
