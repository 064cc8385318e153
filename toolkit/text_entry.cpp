#include "toolkit/text_entry.h"

#include <algorithm>
#include <string_view>

#include "toolkit/mouse.h"

namespace tk {

namespace {

bool accepted(int accept, int key) {
  switch (accept) {
    case 0: return true;  // unfiltered form
    case 'A': return key >= 32 && key <= 126;
    case 'N': return key >= '0' && key <= '9';
    case 'L': return key >= 65 && key <= 122;
    default: return false;
  }
}

void draw_char(Ui& ui, int x, int y, int colour, uint8_t c) {
  const char ch = static_cast<char>(c);
  ui.scr().text(x, y, colour, std::string_view(&ch, 1));
}

}  // namespace

void draw_text_cursor(Ui& ui, int flag, int x, int y, int text_colour, int field_colour) {
  const int colour = flag ? text_colour : field_colour;
  ui.scr().line(x, y, x + 7, y, colour);
  ui.scr().line(x, y + 1, x + 7, y + 1, colour);
}

int edit_text_array(Ui& ui, int length, int x, int y, const TextForm& form) {
  KeysOnlyScreen keys_only(ui);
  auto& buf = ui.text_array;
  // A field never reaches past the shared buffer, whatever length the caller asks for.
  length = std::clamp(length, 0, static_cast<int>(buf.size()));

  int i = 0;
  while (i < length && buf[i] != 0) ++i;
  // Whatever lay beyond the offered text would otherwise reappear behind newly typed characters.
  std::fill(buf.begin() + i, buf.end(), uint8_t{0});

  while (true) {
    draw_text_cursor(ui, 1, x + 8 * i, y + 6, form.text_colour, form.field_colour);
    const int key = ui.p.read_key();
    draw_text_cursor(ui, 0, x + 8 * i, y + 6, form.text_colour, form.field_colour);

    if (key == 8) {
      if (i > 0) {
        --i;
        draw_char(ui, x + 8 * i, y, form.field_colour, buf[i]);
        buf[i] = 0;
      }
      continue;
    }
    if (key == 13 || key < 32 || key >= 128) return key;
    if (i < length && accepted(form.accept, key)) {
      buf[i] = static_cast<uint8_t>(key);
      draw_char(ui, x + 8 * i, y, form.text_colour, buf[i]);
      ++i;
    }
  }
}

}  // namespace tk
