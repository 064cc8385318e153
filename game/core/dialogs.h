#pragma once
// ZANO's forms of the toolkit's menu and text entry, boxes, and text written a character at a time.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "game/core/game.h"
#include "toolkit/menu.h"
#include "toolkit/panel.h"

namespace zano {

// ZANO's form of the menu: discards waiting keys first and runs the autosave check on every pass.
tk::MenuForm menu_form(Game& g);
int menu(Game& g, int x, int y, int width, int firsty, int picks, int curpick, int step);
// A choice box as the game's screens draw it: white, framed in the given colour (magenta unless told),
// blue labels, the game's form of the menu; the caller adds the texts, the items and the rows.
tk::Panel menu_box(Game& g, const tk::Rect& box, int frame = -1);
// ZANO's text entry: yellow on dark brown; accept is 'A', 'N' or 'L'. The entry starts from `initial`
// (cut at length; the caller has drawn it) and gives the text as the player leaves it.
std::string enter_text(Game& g, int length, int x, int y, int accept, std::string_view initial = {});
// A typed text into a fixed-width field, the rest of the field zero.
template <size_t N>
void store_text(std::array<uint8_t, N>& field, std::string_view text) {
  field.fill(0);
  for (size_t i = 0; i < N && i < text.size(); ++i) field[i] = static_cast<uint8_t>(text[i]);
}
// A white box with a one-pixel frame.
void draw_box(Game& g, int x1, int y1, int x2, int y2, int frame);
// Text written one 8-pixel character at a time, up to n bytes or the first zero byte.
// One int written by a printf format ("%2i"), for the texts that pad a number.
std::string int_text(const char* format, int v);
void draw_chars(Game& g, int x, int y, int colour, const uint8_t* s, int n);

}  // namespace zano
