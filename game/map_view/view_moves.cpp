// Bringing a hex into view: the edge scroll and re-centring.
#include "game/map_view/view_moves.h"

#include "game/core/geometry.h"
#include "game/map_view/map_drawing.h"
#include "game/map_view/scrolling.h"

namespace zano {

EdgeScrolls edge_scrolls(const Game& g, int h) {
  const ViewGeometry v = view_geometry(g);
  if (!loc_on_map(g, h) || !v.in_view(h)) return {};
  const int c = v.grid.col(h), r = v.grid.row(h);
  const int last_col = v.first_col() + v.columns() - 1, last_row = v.first_row() + v.rows_in_column(c) - 1;
  EdgeScrolls e;
  if (c == v.first_col()) e.across = ScrollDir::Left;
  else if (c == last_col) e.across = ScrollDir::Right;
  if (r == v.first_row()) e.up_down = ScrollDir::Up;
  else if (r == last_row) e.up_down = ScrollDir::Down;
  return e;
}

EdgeStep::EdgeStep(Game& g) : step_(g.opt.scroll_jump_size[zoom_index(g)]), kept_(step_) { step_ = 2; }

bool check_hex_in_view(Game& g, int h, bool scroll_at_edge, int positions) {
  if (!loc_on_map(g, h) || !view_geometry(g).in_view(h)) return false;
  if (!scroll_at_edge) return true;
  const EdgeScrolls e = edge_scrolls(g, h);
  const EdgeStep edge(g);
  for (const auto& d : {e.across, e.up_down}) {
    if (!d) continue;
    switch (*d) {
      case ScrollDir::Left: scroll_map_left(g, positions); break;
      case ScrollDir::Right: scroll_map_right(g, positions); break;
      case ScrollDir::Up: scroll_map_up(g, positions); break;
      case ScrollDir::Down: scroll_map_down(g, positions); break;
    }
  }
  return true;
}

void centre_view_on_hex(Game& g, int h, int positions, int highlighting) {
  if (!loc_on_map(g, h)) return;
  g.view.ulhex = static_cast<uint16_t>(view_geometry(g).centred_on(h));
  draw_map(g, positions, highlighting);
}

}  // namespace zano
