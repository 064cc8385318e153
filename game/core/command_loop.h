#pragma once
// The main screen, the command loop, the hex cursor, scrolling and zoom.
#include <string>
#include <vector>

#include "game/core/commands.h"
#include "game/core/game.h"

namespace zano {

void program_palette(Game& g);

void command_loop(Game& g);
void draw_command_bar(Game& g);
void draw_arrow_pad(Game& g);
void highlight_item(Game& g, int item);

int select_hex(Game& g, int start, int mode, int width, int height);
int mouse_pick(Game& g);
void highlight_hex(Game& g, int h);
void show_hex_info(Game& g, int h);
void show_units_in_hex(Game& g, int h);
void reset_unit_lists(Game& g);

void scroll_map_down(Game& g, int mode);
void scroll_map_up(Game& g, int mode);
void scroll_map_right(Game& g, int mode);
void scroll_map_left(Game& g, int mode);
void change_zoom(Game& g, int mode);


}  // namespace zano
