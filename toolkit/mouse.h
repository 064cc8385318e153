#pragma once
// The six mouse routines shared by ZANO, symforge and baleway.
#include <cstdint>

#include "toolkit/ui.h"

namespace tk {

void initialize_mouse(Ui& ui);
int draw_mouse_cursor(Ui& ui);  // 'N' when there is no mouse
void erase_mouse_cursor(Ui& ui);
void get_mouse_position(Ui& ui);  // out.cx, out.dx = x, y; out.bx = buttons held
void set_mouse_position(Ui& ui, int x, int y);
// 'L', 'M', 'R' or 'A' (any): 'Y' when that button was pressed since the last query, else 'N'.
int mouse_click(Ui& ui, int button);

// Drops the presses counted and not yet taken (without polling the input).
void drop_presses(Ui& ui);

// Held by a screen that takes only keys: a press made while it shows is dropped when it ends, so the
// click cannot act on the screen that follows.
class KeysOnlyScreen {
 public:
  explicit KeysOnlyScreen(Ui& ui) : ui_(ui) {}
  ~KeysOnlyScreen() { drop_presses(ui_); }
  KeysOnlyScreen(const KeysOnlyScreen&) = delete;
  KeysOnlyScreen& operator=(const KeysOnlyScreen&) = delete;

 private:
  Ui& ui_;
};

// Discards waiting keys, then waits until no mouse button is held.
void wait_input_released(Ui& ui);
// Discards every waiting key.
void flush_keys(Ui& ui);

}  // namespace tk
