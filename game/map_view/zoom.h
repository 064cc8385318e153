#pragma once
// The zoom change: a drop-down choice of level, a box cursor to pick the area when zooming in.
#include "game/core/game.h"

namespace zano {

// mode 1: the box cursor picks the area and the map is redrawn; any other mode leaves both to the caller.
void change_zoom(Game& g, int mode);
// The upper-left hex of the view after zooming out from cell size s_old to s_new, centred on the old view.
int zoom_out_ulhex(const Game& g, int s_old, int s_new);

}  // namespace zano
