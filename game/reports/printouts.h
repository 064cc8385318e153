#pragma once
// INFO PRINTOUTS: the four reports as the printer receives them (CR LF written out, no page control).
#include <string>

#include "game/core/game.h"

namespace zano {

void printout_menu(Game& g);
// 1 to print, 0 to give up: the sink's readiness, or the PRINTER ERROR! notice and the player's answer.
int printer_ready(Game& g, int x, int y);

std::string unit_classes_report(Game& g);
std::string units_report(Game& g);
std::string turn_replay_report(Game& g);
std::string force_pools_report(Game& g);

// Each sends its report as one print job; false when the sink did not take all of it.
bool print_unit_classes(Game& g);
bool print_units(Game& g);
bool print_turn_replay(Game& g);
bool print_force_pools(Game& g);

}  // namespace zano
