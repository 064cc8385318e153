// Placename texts beside their hex: right-aligned to the left of the cell, else above it, else to the right.
#include "game/core/geometry.h"
#include "game/map_view/map_parts.h"

namespace zano {

std::optional<tk::Rect> placename_rect(const Game& g, const city_struct& c, int x, int y) {
  const int zoom = g.view.current_zoom >= 1 && g.view.current_zoom <= 3 ? g.view.current_zoom : 1;
  // The text's length and whether it is a major name (no lower-case letter), in one look at it.
  int len = 0;
  bool major = true;
  for (; len < 12 && c.name[len] != 0; ++len) major = major && !(c.name[len] >= 'a' && c.name[len] <= 'z');
  const int bit = major ? 2 + zoom : zoom - 1;
  if (!((g.opt.draw_names_flag >> bit) & 1)) return std::nullopt;
  const int w = 8 * len;
  if (w == 0) return std::nullopt;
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
  // A name above a cell of the first column starts at the screen's edge, not four pixels before it.
  if (tx < 0) tx = 0;
  if (ty < 18) ty = 18;
  return tk::Rect{tx, ty, tx + w - 1, ty + 7};
}

void draw_placename(Game& g, const city_struct& c, int x, int y, const tk::Rect& clip) {
  const auto r = placename_rect(g, c, x, y);
  // A region's pass draws only the texts that reach into it: any other would put no pixel, yet be
  // logged as drawn.
  if (!r || !meet(*r, clip)) return;
  // The whole name in one text: the same pixels and log line as a character at a time.
  int len = 0;
  while (len < 12 && c.name[len] != 0) ++len;
  g.scr().text(r->x1, r->y1, g.map.placename_color, std::string_view(reinterpret_cast<const char*>(c.name.data()), len));
}

}  // namespace zano
