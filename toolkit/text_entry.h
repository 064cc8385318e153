#pragma once
// One-line text entry into text_array with an underline cursor.
#include "toolkit/ui.h"

namespace tk {

struct TextForm {
  int text_colour = 0;
  int field_colour = 0;
  // 'A' printable 32-126, 'N' digits, 'L' codes 65-122, 0 = no filter (baleway); other values accept nothing.
  int accept = 0;
};

// Returns the key that ended the entry (13 Enter, 27 Esc, 0 for an extended key, ...).
int edit_text_array(Ui& ui, int length, int x, int y, const TextForm& form);
void draw_text_cursor(Ui& ui, int flag, int x, int y, int text_colour, int field_colour);

}  // namespace tk
