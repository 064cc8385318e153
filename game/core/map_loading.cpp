// Placeholder bodies so the program links while the loaders are written; replaced wholesale by them.
#include "game/core/map_loading.h"

#include "game/core/messages.h"

namespace zano {
bool read_map_header(Game&, const std::string&) { return false; }
void load_terrain_symbols(Game&) {}
void load_unit_symbols(Game&) {}
void load_map(Game&) {}
void sets_not_linked(Game& g, int) { start_hublan(g); }
void build_map_index(Game&) {}
}  // namespace zano
