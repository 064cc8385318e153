#pragma once
// Hex numbering and the map view's geometry as plain values, with no game state and no platform:
// drawing, picking, scrolling, zoom, the hex cursor and every later feature ask these.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>

namespace zano {

// The six neighbours; the numeric pad keys 8, 2, 7, 9, 1, 3 step in these directions.
enum class Dir { N, S, UpperLeft, UpperRight, LowerLeft, LowerRight };
inline constexpr std::array<Dir, 6> kDirs{Dir::N, Dir::S, Dir::UpperLeft, Dir::UpperRight, Dir::LowerLeft,
                                          Dir::LowerRight};

// width x height hexes numbered row by row from 0 (hex = row * width + column); odd columns stand half a
// hex lower than even ones.
struct HexGrid {
  int width = 0, height = 0;

  constexpr int count() const { return width * height; }
  constexpr bool contains(int h) const { return width > 0 && h >= 0 && h < count(); }
  constexpr int col(int h) const { return width > 0 ? h % width : 0; }
  constexpr int row(int h) const { return width > 0 ? h / width : 0; }
  constexpr int hex(int c, int r) const { return r * width + c; }
  constexpr bool on_map(int c, int r) const { return c >= 0 && r >= 0 && c < width && r < height; }

  // The neighbour of h in direction d, or -1 when there is none (off the map, or h is no hex).
  constexpr int neighbour(int h, Dir d) const {
    if (!contains(h)) return -1;
    const int c = col(h), r = row(h);
    const bool odd = c % 2 == 1;
    int nc = c, nr = r;
    switch (d) {
      case Dir::N: --nr; break;
      case Dir::S: ++nr; break;
      case Dir::UpperLeft: nc = c - 1; nr = odd ? r : r - 1; break;
      case Dir::UpperRight: nc = c + 1; nr = odd ? r : r - 1; break;
      case Dir::LowerLeft: nc = c - 1; nr = odd ? r + 1 : r; break;
      case Dir::LowerRight: nc = c + 1; nr = odd ? r + 1 : r; break;
    }
    return on_map(nc, nr) ? hex(nc, nr) : -1;
  }

  // The direction from a to an adjacent b; nothing when they are not neighbours.
  constexpr std::optional<Dir> direction(int a, int b) const {
    if (!contains(b)) return std::nullopt;
    for (Dir d : kDirs)
      if (neighbour(a, d) == b) return d;
    return std::nullopt;
  }
  constexpr bool adjacent(int a, int b) const { return direction(a, b).has_value(); }

  // Steps between two hexes of the map; -1 when either is no hex.
  constexpr int distance(int a, int b) const {
    if (!contains(a) || !contains(b)) return -1;
    // Cube coordinates of the odd-columns-lower layout.
    auto cube_z = [this](int h) { return row(h) - (col(h) - (col(h) & 1)) / 2; };
    const int dx = col(a) - col(b), dz = cube_z(a) - cube_z(b), dy = -dx - dz;
    return std::max({dx < 0 ? -dx : dx, dy < 0 ? -dy : dy, dz < 0 ? -dz : dz});
  }

  // h moved to an even column and an even row (left and up by one where odd): the corner every view
  // starts on, so the half-hex stagger stays in step with the grid.
  constexpr int even_corner(int h) const {
    if (width <= 0) return h;
    const int c = col(h), r = row(h);
    return hex(c - c % 2, r - r % 2);
  }
};

// The map view: a grid shown from an upper-left hex with square cells of `cell` pixels inside a screen
// rectangle (the main screen's view is 640 x 400 from row 18).
struct ViewGeometry {
  HexGrid grid;
  int ulhex = 0;
  int cell = 0;  // S
  int left = 0, top = 18, width = 640, height = 400;

  constexpr int first_col() const { return grid.col(ulhex); }
  constexpr int first_row() const { return grid.row(ulhex); }
  // Columns of the view, and rows of whole cells in a column of this parity (odd ones lose half a cell).
  constexpr int columns() const { return cell > 0 ? width / cell : 0; }
  constexpr int rows_in_column(int c) const {
    return cell > 0 ? (c % 2 == 0 ? height : height - cell / 2) / cell : 0;
  }

  // Top-left corner of h's cell on the screen.
  constexpr int x(int h) const { return left + (grid.col(h) - first_col()) * cell; }
  constexpr int y(int h) const {
    const int dc = grid.col(h) - first_col();
    return top + (grid.row(h) - first_row()) * cell + (((dc % 2) + 2) % 2 == 1 ? cell / 2 : 0);
  }

  // Whether h stands among the view's columns and the whole rows of its column; a value that is no hex
  // of the map (an off-map unit's 30001) never is.
  constexpr bool in_view(int h) const {
    if (cell <= 0 || !grid.contains(h)) return false;
    const int c = grid.col(h), r = grid.row(h);
    return first_col() <= c && c < first_col() + columns() && first_row() <= r && r < first_row() + rows_in_column(c);
  }

  // The drawing test on a cell's top-left corner: no partial cell is ever drawn.
  constexpr bool cell_drawable(int cx, int cy) const {
    return cx >= left && cy >= top && cx + cell <= left + width - 1 && cy + cell <= top + height - 1;
  }

  // The hex under screen point (px, py), or -1: the pointer's rule, which leaves out cells cut by the
  // view's bottom edge.
  constexpr int hex_at(int px, int py) const {
    if (cell <= 0 || grid.width <= 0 || py < top || py > top + height - 2 || px < left) return -1;
    const int S = cell;
    const int k = (px - left) / S + first_col();
    if (k > first_col() + width / S || k > grid.width - 1) return -1;
    const int yy = py - top;
    int r;
    if (k % 2 == 0) {
      r = yy / S;
      if (r * S + S >= height) return -1;
    } else {
      if (yy <= S / 2) return -1;
      r = (yy - S / 2) / S;
      if (r * S + S + S / 2 >= height) return -1;
    }
    const int h = (first_row() + r) * grid.width + k;
    return h < grid.count() ? h : -1;
  }

  // The upper-left hex that puts h in the middle of the view: first row min(r - L/2, height - L) and
  // first column min(c - C/2, width - C), at least 0, rounded down to even; where that rounding leaves
  // h outside, the next even row or column. A value that is no hex keeps the view where it is.
  constexpr int centred_on(int h) const {
    if (cell <= 0 || !grid.contains(h)) return ulhex;
    const int c = grid.col(h), r = grid.row(h);
    const int C = columns(), L = rows_in_column(c);
    auto first = [](int v, int shown, int size) {
      int f = std::min(v - shown / 2, size - shown);
      f = std::max(f, 0);
      f -= f % 2;
      if (v >= f + shown && f + 2 <= v) f += 2;
      return f;
    };
    return grid.hex(first(c, C, grid.width), first(r, L, grid.height));
  }
};

}  // namespace zano
