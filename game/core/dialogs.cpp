// ZANO's forms of the toolkit's menu and text entry, boxes, and text written a character at a time.
#include "game/core/dialogs.h"

#include <cstdio>

#include "formats/name_text.h"
#include "game/core/commands.h"
#include "toolkit/box.h"
#include "toolkit/menu.h"
#include "toolkit/text_entry.h"

namespace zano {

tk::MenuForm menu_form(Game& g) {
  tk::MenuForm form;
  form.flush_first = true;
  form.each_pass = [&g] {
    if (g.opt.autosave == 1) autosave_check(g);
  };
  return form;
}

int menu(Game& g, int x, int y, int width, int firsty, int picks, int curpick, int step) {
  return tk::generic_menu_block(g.ui, x, y, width, firsty, picks, curpick, step, menu_form(g));
}

tk::Panel menu_box(Game& g, const tk::Rect& box, int frame) {
  return {.box = box,
          .style = {.fill = g.white, .frame = frame >= 0 ? frame : g.magenta},
          .item_colour = g.blue,
          .form = menu_form(g)};
}

std::string enter_text(Game& g, int length, int x, int y, int accept, std::string_view initial) {
  tk::TextForm form;
  form.text_colour = g.yellow;
  form.field_colour = g.dk_brown;
  form.accept = accept;
  // The toolkit's entry works in its shared buffer; nothing of ZANO reads that buffer but this.
  auto& buf = g.ui.text_array;
  buf.fill(0);
  for (size_t i = 0; i < buf.size() && i < initial.size(); ++i) buf[i] = static_cast<uint8_t>(initial[i]);
  // An extended key ends the entry; its scan code is taken too, so it does not reach the next reader.
  if (tk::edit_text_array(g.ui, length, x, y, form) == 0) g.p().read_key();
  return formats::name_text(buf);
}

void draw_box(Game& g, int x1, int y1, int x2, int y2, int frame) {
  tk::draw_box(g.scr(), {x1, y1, x2, y2}, {.fill = g.white, .frame = frame});
}

std::string int_text(const char* format, int v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, format, v);
  return buf;
}

void draw_chars(Game& g, int x, int y, int colour, const uint8_t* s, int n) {
  for (int i = 0; i < n && s[i] != 0; ++i) {
    const char ch = static_cast<char>(s[i]);
    g.scr().text(x + 8 * i, y, colour, std::string_view(&ch, 1));
  }
}

}  // namespace zano
