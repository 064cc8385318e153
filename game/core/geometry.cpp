#include "game/core/geometry.h"

#include <cstdio>

namespace zano {

int neighbour(const Game& g, int h, Dir d) {
  const int mx = g.map.maxx, n = hex_count(g);
  if (h < 0 || h >= n || mx == 0) return -1;
  const int k = h % mx;
  const bool odd = (k % 2) == 1;
  int r = -1;
  switch (d) {
    case Dir::N: r = h - mx; break;
    case Dir::S: r = h + mx; break;
    case Dir::UpperLeft: r = odd ? h - 1 : h - mx - 1; break;
    case Dir::UpperRight: r = odd ? h + 1 : h - mx + 1; break;
    case Dir::LowerLeft: r = odd ? h + mx - 1 : h - 1; break;
    case Dir::LowerRight: r = odd ? h + mx + 1 : h + 1; break;
  }
  const bool left = d == Dir::UpperLeft || d == Dir::LowerLeft;
  const bool right = d == Dir::UpperRight || d == Dir::LowerRight;
  if (left && k == 0) return -1;
  if (right && k == mx - 1) return -1;
  if (r < 0 || r >= n) return -1;
  return r;
}

int hex_pixel_size(const Game& g) {
  switch (g.view.current_zoom) {
    case 2: return 2 * g.syms.zoom2;
    case 3: return 2 * g.syms.zoom3;
    default: return 2 * g.syms.zoom1;
  }
}

int hex_screen_xy(const Game& g, int h, char axis) {
  const int S = hex_pixel_size(g);
  if (g.map.maxx == 0) return 0;
  const int k = h % g.map.maxx, r = h / g.map.maxx;
  const int ulcol = g.view.ulhex % g.map.maxx, ulrow = g.view.ulhex / g.map.maxx;
  if (axis == 'X' || axis == 'x') return (k - ulcol) * S;
  int y = (r - ulrow) * S + 18;
  if (((k - ulcol) % 2 + 2) % 2 == 1) y += S / 2;
  return y;
}

int hex_in_view(const Game& g, int h) {
  const int S = hex_pixel_size(g);
  if (S <= 0 || g.map.maxx == 0 || h < 0 || h >= hex_count(g)) return 0;
  const int k = h % g.map.maxx, r = h / g.map.maxx;
  const int ulcol = g.view.ulhex % g.map.maxx, ulrow = g.view.ulhex / g.map.maxx;
  const int L = (k % 2 == 0) ? 400 : 400 - S / 2;
  return (ulcol <= k && k < ulcol + 640 / S && ulrow <= r && r < ulrow + L / S) ? 1 : 0;
}

bool cell_drawable(const Game& g, int x, int y) {
  const int S = hex_pixel_size(g);
  return x >= 0 && y >= 18 && x + S <= 639 && y + S <= 417;
}

namespace {

void put_digits(std::array<uint8_t, 6>& out, int& pos, int value, int digits) {
  // Each digit is written on its own, as the label is printed; values out of range keep their low digits.
  int v = value < 0 ? -value : value;
  for (int i = digits - 1; i >= 0; --i) {
    int div = 1;
    for (int j = 0; j < i; ++j) div *= 10;
    if (pos < 6) out[pos++] = static_cast<uint8_t>('0' + (v / div) % 10);
  }
}

}  // namespace

int hex_label(Game& g, int h) {
  auto& out = g.view.cur_mapsheet_hex;
  out.fill(0);
  if (g.opt.use_mapsheets == 0 || g.map.maxx == 0) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%d", h);
    for (int i = 0; i < 6 && buf[i]; ++i) out[i] = static_cast<uint8_t>(buf[i]);
    return 0;
  }
  const int k = h % g.map.maxx, r = h / g.map.maxx;
  const int o = g.map.mapsheet_orientation;
  const bool cols_up = (o == 1 || o == 3), rows_up = (o == 1 || o == 2);
  int pos = 0;
  if (g.map.mapsheets.empty() || g.map.mapsheets[0].width == 0) {
    const int kk = cols_up ? k + g.map.xoffset : g.map.xoffset - k;
    const int rr = rows_up ? r + g.map.yoffset : g.map.yoffset - r;
    const bool three = (rows_up && g.map.maxy + g.map.yoffset > 100) || (!rows_up && g.map.maxy > 100) ||
                       (cols_up && g.map.maxx + g.map.xoffset > 100) || (!cols_up && g.map.maxx > 100);
    put_digits(out, pos, kk, three ? 3 : 2);
    put_digits(out, pos, rr, three ? 3 : 2);
    return 1;
  }
  for (size_t i = 0; i < g.map.mapsheets.size() && i < 10; ++i) {
    const auto& s = g.map.mapsheets[i];
    if (s.width == 0) break;
    if (s.startx <= k && k < s.startx + s.width && s.starty <= r && r < s.starty + s.height) {
      const int dk = k - s.startx, dr = r - s.starty;
      const int kk = cols_up ? dk + g.map.xoffset : g.map.xoffset - dk;
      const int rr = rows_up ? dr + g.map.yoffset : g.map.yoffset - dr;
      out[pos++] = s.sheet[0];
      out[pos++] = s.sheet[1];
      put_digits(out, pos, kk, 2);
      put_digits(out, pos, rr, 2);
      return 1;
    }
  }
  const char* off = "OFFMAP";
  for (int i = 0; i < 6; ++i) out[i] = static_cast<uint8_t>(off[i]);
  return 0;
}

void print_hex_label(Game& g, int h, int x, int y, int colour) {
  hex_label(g, h);
  for (int i = 0; i < 6; ++i) {
    const uint8_t c = g.view.cur_mapsheet_hex[i];
    if (c == 0) continue;
    const char ch = static_cast<char>(c);
    g.scr().text(x + 8 * i, y, colour, std::string_view(&ch, 1));
  }
}

}  // namespace zano
