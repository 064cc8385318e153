#pragma once
// The status panels below the map view: the hex information panel and the units panel.
#include "game/core/game.h"

namespace zano {

// The frame below the view: magenta lines at rows 418-419 and the hex information panel with "HEX #:".
void draw_hex_info_frame(Game& g);
void show_hex_info(Game& g, int h);
void show_units_in_hex(Game& g, int h);

}  // namespace zano
