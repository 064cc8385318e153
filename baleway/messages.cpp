// The file manager's message boxes and question: white boxes framed in magenta, red titles for errors,
// each waiting for a key or a click and putting back the screen under it.
#include <algorithm>
#include <string>

#include "baleway/baleway.h"
#include "toolkit/box.h"
#include "toolkit/menu.h"
#include "toolkit/mouse.h"

namespace baleway {

namespace {

struct Line {
  int x, y, colour;
  std::string text;
};

void message(Baleway& b, const tk::Rect& r, std::initializer_list<Line> lines) {
  tk::Box box(b.scr(), r, {.fill = b.slots.white, .frame = b.slots.magenta});
  for (const auto& l : lines) b.scr().text(l.x, l.y, l.colour, l.text);
  wait_key_or_click(b);
}

// Centres text on x 320, or shows its end when it is wider than width characters.
std::string fitted(const std::string& s, size_t width) {
  return s.size() <= width ? s : "..." + s.substr(s.size() - (width - 3));
}
int centred(const std::string& s) { return 320 - static_cast<int>(s.size()) * 4; }

}  // namespace

void wait_key_or_click(Baleway& b) {
  tk::mouse_click(b.ui, 'A');  // a press counted before the box does not answer it
  while (true) {
    if (b.ui.p.key_waiting()) break;
    if (tk::mouse_click(b.ui, 'A') == 'Y') break;
  }
  tk::flush_keys(b.ui);  // the key that answered, and any typed ahead of it
}

void title_line(Baleway& b, const std::string& text) {
  b.scr().bar(0, 0, 639, 17, b.slots.white);
  b.scr().text(centred(text), 5, b.slots.blue, text);
}

void general_file_error_msg(Baleway& b) {
  message(b, {175, 100, 464, 195},
          {{247, 110, b.slots.red, "GENERAL FILE ERROR!"},
           {191, 130, b.slots.black, "EITHER A FILE TO COPY IS MISSING"},
           {191, 145, b.slots.black, "OR DAMAGED, OR THE NEW FILE CAN"},
           {191, 160, b.slots.black, "NOT BE CREATED.  COPY ABORTED!"},
           {223, 180, b.slots.blue, "HIT ANY KEY TO CONTINUE."}});
}

void path_error_msg(Baleway& b) {
  message(b, {175, 175, 464, 255},
          {{275, 185, b.slots.red, "PATH ERROR!"},
           {207, 203, b.slots.black, "INVALID DIRECTORY PATH NAME."},
           {195, 218, b.slots.black, "PLEASE REENTER, OR ESC TO EXIT."},
           {223, 240, b.slots.blue, "HIT ANY KEY TO CONTINUE."}});
}

void copying_completed_msg(Baleway& b) {
  message(b, {151, 189, 487, 218}, {{171, 200, b.slots.blue, "COPY COMPLETE.  PLEASE HIT ANY KEY..."}});
}

void no_free_name_msg(Baleway& b) {
  message(b, {175, 100, 464, 195},
          {{255, 110, b.slots.red, "NO FREE FILE NAME!"},
           {191, 130, b.slots.black, "ALL 676 NAMES AA TO ZZ OF THIS"},
           {191, 145, b.slots.black, "TYPE ARE TAKEN IN THE GAME"},
           {191, 160, b.slots.black, "DIRECTORY.  COPY ABORTED!"},
           {223, 180, b.slots.blue, "HIT ANY KEY TO CONTINUE."}});
}

void delete_error_msg(Baleway& b) {
  message(b, {175, 175, 464, 255},
          {{275, 185, b.slots.red, "FILE ERROR!"},
           {199, 210, b.slots.black, "THE FILE COULD NOT BE DELETED."},
           {223, 240, b.slots.blue, "HIT ANY KEY TO CONTINUE."}});
}

bool replace_question(Baleway& b) {
  tk::Box box(b.scr(), {203, 100, 435, 170}, {.fill = b.slots.white, .frame = b.slots.red});
  b.scr().text(219, 110, b.slots.red, "FILE EXISTS.  REPLACE IT?");
  b.scr().text(307, 132, b.slots.blue, "NO");
  b.scr().text(303, 152, b.slots.blue, "YES");
  tk::MenuForm form;
  form.esc_returns = true;
  // NO comes first and is highlighted first: replacing takes a deliberate choice.
  return tk::generic_menu_block(b.ui, 203, 100, 232, 132, 2, 1, 20, form) == 2;
}

bool delete_question(Baleway& b, const std::string& name, const std::string& title) {
  const std::string line = "DELETE " + fitted(name, 66) + "?";
  const int w = std::max(240, static_cast<int>(line.size()) * 8 + 32);
  const int x1 = 320 - w / 2;
  tk::Box box(b.scr(), {x1, 100, x1 + w - 1, 185}, {.fill = b.slots.white, .frame = b.slots.red});
  b.scr().text(centred(line), 110, b.slots.red, line);
  b.scr().text(centred(title), 125, b.slots.black, title);
  b.scr().text(centred("NO"), 147, b.slots.blue, "NO");
  b.scr().text(centred("YES"), 167, b.slots.blue, "YES");
  tk::MenuForm form;
  form.esc_returns = true;
  // NO comes first and is highlighted first: deleting takes a deliberate choice.
  return tk::generic_menu_block(b.ui, x1, 100, w - 1, 147, 2, 1, 20, form) == 2;
}

void copying_box(Baleway& b, const std::string& from, const std::string& to) {
  tk::draw_box(b.scr(), {99, 100, 540, 185}, {.fill = b.slots.white, .frame = b.slots.magenta});
  const std::string f = fitted(from, 54), t = fitted(to, 54);
  b.scr().text(centred("COPYING"), 110, b.slots.black, "COPYING");
  b.scr().text(centred(f), 125, b.slots.blue, f);
  b.scr().text(centred("TO"), 140, b.slots.black, "TO");
  b.scr().text(centred(t), 155, b.slots.blue, t);
  b.scr().text(centred("PLEASE WAIT."), 170, b.slots.black, "PLEASE WAIT.");
}

}  // namespace baleway
