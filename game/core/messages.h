#pragma once
// Console text over the graphics screen, key waits, ZANO's forms of the menu and text entry, and boxes.
#include <string_view>

#include "formats/diagnostics.h"
#include "game/core/game.h"

namespace zano {

// Writes like the DOS console over the graphics screen: 80 columns of 8 pixels, rows of 16, in black;
// "\n" goes down a row, "\r" back to column 0.
void console_print(Game& g, std::string_view text);
void console_home(Game& g);

// Reads one key; an extended key's scan code is read too and returned as 256 + scan code.
int wait_key(Game& g);
// The "at most N keyboard polls or a key" waits: ends after ms milliseconds or at a key (which is read).
void wait_key_or_timeout(Game& g, int ms);
// Prints a reader's diagnostic, waits for a key when it asks, ends the program when it is fatal.
void show_diagnostic(Game& g, const formats::Diagnostic& d);
// Restores text mode and ends the program after a fatal error.
[[noreturn]] void fatal_end(Game& g);
// Closes graphics and starts the main menu in place of this program.
[[noreturn]] void start_hublan(Game& g);

// ZANO's menu: discards waiting keys first and runs the autosave check on every pass.
int menu(Game& g, int x, int y, int width, int firsty, int picks, int curpick, int step);
// ZANO's text entry: yellow on dark brown; accept is 'A', 'N' or 'L'.
void edit_text(Game& g, int length, int x, int y, int accept);
// A white box with a one-pixel frame.
void draw_box(Game& g, int x1, int y1, int x2, int y2, int frame);
// Text written one 8-pixel character at a time, up to n bytes or the first zero byte.
void draw_chars(Game& g, int x, int y, int colour, const uint8_t* s, int n);

}  // namespace zano
