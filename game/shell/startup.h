#pragma once
// The start-up steps of ZANO that the tests drive one by one.
#include "game/core/game.h"

namespace zano {

void program_palette(Game& g);
// The autosave notice: D or d turns the automatic save off, any other key leaves it on.
void ask_autosave(Game& g);
// Large maps are offered the zoom 1 fast draw: 75 hexes or more along a side and 5000 or more in all.
bool fast_draw_offered(const Game& g);
// Asks the fast draw question when offered, else leaves zoom1_fast_draw at 0.
void ask_fast_draw(Game& g);
// The option values every start begins with, whatever the map and the game hold.
void set_start_defaults(Game& g);
// The window's title: the game's title and the file it is saved in.
std::string window_title(const Game& g);
// The start-up with the platform's Game, from the memory figure to the main menu.
void run_zano(Game& g);

}  // namespace zano
