#pragma once
// The hand-over from the main menu, loading and saving the game, and the automatic save.
#include <string>

#include "game/core/game.h"
#include "game/model/operations.h"  // for the callers that rebuild the counts after loading
#include "platform/files.h"

namespace zano {

void read_handover(Game& g);
void load_game(Game& g);
// The save routine's two forms, by the numbers its callers pass.
enum class SaveMode : int { Automatic = 0, Interactive = 1 };
// Interactive: the questions of DONE; Automatic: the automatic save to AUTOSAV.OPS.
void save_game(Game& g, SaveMode mode);
// A yes/no question in the box under DONE; true for the first item.
bool ask_under_done(Game& g, const char* question, const char* yes, const char* no);
void check_autosave(Game& g);
// Writes AUTOSAV.OPS without any box or key wait (the window is being closed).
void save_on_close(Game& g);
// The first of AA.OPS ... ZZ.OPS that does not exist, or "" when all 676 do.
std::string first_free_save_name(const plat::files::Dir& dir = plat::files::Dir());

}  // namespace zano
