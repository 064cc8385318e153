#pragma once
// Bringing a hex into view: the edge scroll of goto, movement, combat and the replay, and re-centring.
#include <optional>

#include "game/core/game.h"
#include "game/map_view/scrolling.h"

namespace zano {

// The scrolls that bring a visible hex standing in the view's first or last column or row further in:
// across first, then up or down; none for a hex inside or out of view. Each moves by the edge step.
struct EdgeScrolls {
  std::optional<ScrollDir> across, up_down;
};
EdgeScrolls edge_scrolls(const Game& g, int h);
// While it lives, the scroll step of the zoom level is the edge scrolls' 2, whatever the player set.
class EdgeStep {
 public:
  explicit EdgeStep(Game& g);
  ~EdgeStep() { step_ = kept_; }
  EdgeStep(const EdgeStep&) = delete;
  EdgeStep& operator=(const EdgeStep&) = delete;

 private:
  uint8_t& step_;
  uint8_t kept_;
};

// Whether h is inside the view. With scroll_at_edge, a visible hex in the view's first or last column
// or row scrolls the view one step of 2 towards it (positions: the unit positions the scroll draws).
// A value that is no hex of the map (30000, an off-map unit's 30001) is never in view and moves
// nothing.
bool check_hex_in_view(Game& g, int h, bool scroll_at_edge, int positions);
// Puts h in the middle of the view (ViewGeometry::centred_on) and redraws the whole map with the given
// positions and highlighting; a value that is no hex leaves the view and the screen alone.
void centre_view_on_hex(Game& g, int h, int positions, int highlighting);

}  // namespace zano
