// Placeholder bodies so the program links while loading and saving are written; replaced wholesale by them.
#include "game/core/game_files.h"

namespace zano {
void read_handover(Game&) {}
void load_game(Game&) {}
void save_game(Game&, int) {}
void check_autosave(Game&) {}
void save_on_close(Game&) {}
void rebuild_unit_in_hex(Game&) {}
std::string first_free_save_name() { return "AA.OPS"; }
}  // namespace zano
