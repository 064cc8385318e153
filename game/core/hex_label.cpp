// The printed six-character hex label: mapsheet and grid forms, the plain number and "OFFMAP".
#include "game/core/hex_label.h"

#include <cstdio>
#include <string_view>

namespace zano {

namespace {

// Turns a hex number into a label of up to six characters and prints it. hex_label picks the form
// and overwrites the shared buffer g.view.cur_mapsheet_hex on every call, and print_hex_label
// fills that buffer before drawing from it. Its return value tells sheet and grid labels from the
// rest.
void put_digits(std::array<uint8_t, 6>& out, int& pos, int value, int digits) {
  // Each digit is written on its own, as the label is printed; values out of range keep their low digits.
  int v = value < 0 ? -value : value;
  // Digits go out highest first with leading zeros: 7 in two digits gives "07", and 123 gives
  // "23".
  for (int i = digits - 1; i >= 0; --i) {
    int div = 1;
    for (int j = 0; j < i; ++j) div *= 10;
    if (pos < 6) out[pos++] = static_cast<uint8_t>('0' + (v / div) % 10);
  }
}

}  // namespace

HexLabel hex_label(const Game& g, int h) {
  HexLabel label;
  auto& out = label.chars;
  if (g.opt.use_mapsheets == 0 || g.map.maxx == 0) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%d", h);
    for (int i = 0; i < 6 && buf[i]; ++i) out[i] = static_cast<uint8_t>(buf[i]);
    return label;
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
    label.sheet_form = true;
    return label;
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
      label.sheet_form = true;
      return label;
    }
  }
  const char* off = "OFFMAP";
  for (int i = 0; i < 6; ++i) out[i] = static_cast<uint8_t>(off[i]);
  return label;
}

void print_hex_label(Game& g, int h, int x, int y, int colour) {
  const HexLabel label = hex_label(g, h);
  for (int i = 0; i < 6; ++i) {
    const uint8_t c = label.chars[i];
    if (c == 0) continue;
    const char ch = static_cast<char>(c);
    g.scr().text(x + 8 * i, y, colour, std::string_view(&ch, 1));
  }
}

}  // namespace zano
