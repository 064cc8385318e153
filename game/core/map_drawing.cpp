// Placeholder bodies so the program links while the map drawing is written; replaced wholesale by it.
#include "game/core/map_drawing.h"

namespace zano {
void draw_map(Game& g, int, int) { g.scr().bar(0, 18, 639, 417, g.dk_gray); }
void draw_hex(Game&, int, int, int) {}
void draw_units_in_hex(Game&, int, int, int) {}
void draw_unit_symbol(Game&, int, int, int, plat::PutMode, int) {}
void overlay_terrain_symbol(Game&, int, int, int) {}
void draw_hex_info_frame(Game&) {}
}  // namespace zano
