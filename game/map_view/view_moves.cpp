// Bringing a hex into view: the edge scroll and re-centring.
#include "game/map_view/view_moves.h"

#include "game/core/geometry.h"
#include "game/map_view/map_drawing.h"
#include "game/map_view/scrolling.h"

namespace zano {

bool check_hex_in_view(Game& g, int h, bool scroll_at_edge, int positions) {
  const ViewGeometry v = view_geometry(g);
  if (!loc_on_map(g, h) || !v.in_view(h)) return false;
  if (!scroll_at_edge) return true;
  const int c = v.grid.col(h), r = v.grid.row(h);
  const int last_col = v.first_col() + v.columns() - 1, last_row = v.first_row() + v.rows_in_column(c) - 1;
  // The edge scrolls move by 2 whatever the player set for this zoom level.
  auto& step = g.opt.scroll_jump_size[zoom_index(g)];
  const uint8_t kept = step;
  step = 2;
  if (c == v.first_col()) scroll_map_left(g, positions);
  else if (c == last_col) scroll_map_right(g, positions);
  if (r == v.first_row()) scroll_map_up(g, positions);
  else if (r == last_row) scroll_map_down(g, positions);
  step = kept;
  return true;
}

void centre_view_on_hex(Game& g, int h, int positions, int highlighting) {
  if (!loc_on_map(g, h)) return;
  g.view.ulhex = static_cast<uint16_t>(view_geometry(g).centred_on(h));
  draw_map(g, positions, highlighting);
}

}  // namespace zano
