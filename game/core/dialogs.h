#pragma once
// ZANO's forms of the toolkit's menu and text entry, boxes, and text written a character at a time.
#include <cstdint>

#include "game/core/game.h"
#include "toolkit/menu.h"

namespace zano {

// ZANO's form of the menu: discards waiting keys first and runs the autosave check on every pass.
tk::MenuForm menu_form(Game& g);
int menu(Game& g, int x, int y, int width, int firsty, int picks, int curpick, int step);
// ZANO's text entry: yellow on dark brown; accept is 'A', 'N' or 'L'.
void edit_text(Game& g, int length, int x, int y, int accept);
// A white box with a one-pixel frame.
void draw_box(Game& g, int x1, int y1, int x2, int y2, int frame);
// Text written one 8-pixel character at a time, up to n bytes or the first zero byte.
void draw_chars(Game& g, int x, int y, int colour, const uint8_t* s, int n);

}  // namespace zano
