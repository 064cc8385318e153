// Placename texts beside their hex: right-aligned to the left of the cell, else above it, else to the right.
#include "game/core/geometry.h"
#include "game/core/map_parts.h"
#include "game/core/messages.h"

namespace zano {

bool is_major_placename(const Name12& name) {
  for (uint8_t c : name) {
    if (c == 0) break;
    if (c >= 'a' && c <= 'z') return false;
  }
  return true;
}

void draw_placename(Game& g, const city_struct& c, int x, int y) {
  const int zoom = g.view.current_zoom >= 1 && g.view.current_zoom <= 3 ? g.view.current_zoom : 1;
  const int bit = is_major_placename(c.name) ? 2 + zoom : zoom - 1;
  if (!((g.opt.draw_names_flag >> bit) & 1)) return;
  int len = 0;
  while (len < 12 && c.name[len] != 0) ++len;
  const int w = 8 * len;
  if (w == 0) return;
  const int S = hex_pixel_size(g);
  int tx, ty;
  if (w < x - 4) {
    tx = x - 4 - w;
    ty = y - 4;
  } else if (y - 4 > 26) {
    tx = x - 4;
    ty = y - 12;
  } else {
    tx = x + S + 4;
    ty = y - 4;
  }
  if (tx + w > 636) tx = 636 - w;
  if (ty < 18) ty = 18;
  draw_chars(g, tx, ty, g.map.placename_color, c.name.data(), 12);
}

}  // namespace zano
