// The screen parts every symforge page shares: palettes, the title bar, keys, message and question boxes,
// name entry and the backdrop.
#include <algorithm>
#include <string>

#include "symforge/symforge.h"
#include "toolkit/backdrop.h"
#include "toolkit/box.h"
#include "toolkit/menu.h"
#include "toolkit/mouse.h"
#include "toolkit/text_entry.h"

namespace symforge {

void use_menu_palette(Symforge& s) { tk::program_palette(s.scr(), tk::kSymbolMenuPalette, s.c); }
void use_game_palette(Symforge& s) { tk::program_palette(s.scr(), tk::kGamePalette, s.c); }

void title_bar(Symforge& s, const std::string& text, int x) {
  auto& scr = s.scr();
  scr.clear(0);
  scr.bar(0, 0, 639, 17, s.c.white);
  scr.line(0, 18, 639, 18, s.c.black);
  scr.line(0, 19, 639, 19, s.c.black);
  if (x < 0) x = std::max(0, 320 - static_cast<int>(text.size()) * 4);
  scr.text(x, 5, s.c.blue, text);
}

int get_key(Symforge& s) {
  const int k = s.ui.p.read_key();
  if (k != 0) return k;
  return kExtended + s.ui.p.read_key();
}

int poll_input(Symforge& s) {
  if (s.ui.p.key_waiting()) return get_key(s);
  if (tk::mouse_click(s.ui, 'L') == 'Y') return kLeftClick;
  if (tk::mouse_click(s.ui, 'R') == 'Y') return kRightClick;
  return 0;
}

void message(Symforge& s, const std::string& text) {
  const int w = std::min(632, std::max(300, static_cast<int>(text.size()) * 8 + 24));
  const int x1 = 320 - w / 2;
  tk::Box box(s.scr(), {x1, 200, x1 + w - 1, 230}, {.fill = s.c.white, .frame = s.c.red});
  s.scr().text(std::max(x1 + 12, 320 - static_cast<int>(text.size()) * 4), 212, s.c.red, text);
  tk::flush_keys(s.ui);
  tk::mouse_click(s.ui, 'A');  // presses made before the message do not answer it
  while (poll_input(s) == 0) {
  }
}

formats::DiagnosticSink diagnostics(Symforge& s) {
  return [&s](const formats::Diagnostic& d) { message(s, d.message); };
}

namespace {

struct SmallBox {
  const char* title;
  std::vector<const char*> items;
  int x, y;
};

SmallBox small_box(int kind) {
  switch (kind) {
    case 1: return {"SAVE NEW SYMBOLS?", {"YES", "NO"}, 232, 200};
    case 3: return {"SELECT AUTO MODE", {"PATTERN", "RANDOM", "INSIDE LINES", "HEX OUTLINE"}, 50, 35};
    case 4: return {"VERIFY DELETION:", {"OOPS: KEEP IT", "YES: DELETE"}, 232, 200};
    case 5: return {"USE A DEFINED SET?", {"NO: ADD A NEW SET", "YES: COPY AN OLD SET"}, 350, 350};
    case 6: return {"COPYING FILES", {"PLEASE WAIT..."}, 232, 200};
    case 7: return {"COPYING TERRAIN", {"PLEASE WAIT..."}, 232, 200};
    default: return {"COPYING UNIT SYMS", {"PLEASE WAIT..."}, 232, 200};
  }
}

tk::Rect small_box_rect(const SmallBox& b) {
  return {b.x, b.y, b.x + 175, b.y + (b.items.size() > 2 ? 109 : 69)};
}

// The box with its shadow (three lines below, two to the right), title and items.
void draw_small_box(Symforge& s, const SmallBox& b) {
  const tk::Rect r = small_box_rect(b);
  tk::draw_box(s.scr(), r, {.fill = s.c.white, .frame = s.c.magenta});
  s.scr().bar(r.x1 + 3, r.y2 + 1, r.x2 + 2, r.y2 + 3, s.c.black);
  s.scr().bar(r.x2 + 1, r.y1 + 3, r.x2 + 2, r.y2 + 3, s.c.black);
  s.scr().text(r.x1 + 88 - static_cast<int>(std::string(b.title).size()) * 4, r.y1 + 10, s.c.magenta, b.title);
  for (size_t i = 0; i < b.items.size(); ++i)
    s.scr().text(r.x1 + 88 - static_cast<int>(std::string(b.items[i]).size()) * 4, r.y1 + 30 + 20 * static_cast<int>(i),
                 s.c.blue, b.items[i]);
}

}  // namespace

int get_small_box_pick(Symforge& s, int kind) {
  const SmallBox b = small_box(kind);
  const tk::Rect r = small_box_rect(b);
  tk::SavedArea under(s.scr(), r.x1, r.y1, r.x2 + 2, r.y2 + 3);
  draw_small_box(s, b);
  return tk::generic_menu_block(s.ui, r.x1, r.y1, 176, r.y1 + 30, static_cast<int>(b.items.size()), 1, 20);
}

ProgressBox::ProgressBox(Symforge& s, int kind)
    : box_(s.scr(), small_box_rect(small_box(kind)), {.fill = s.c.white, .frame = s.c.magenta},
           small_box_rect(small_box(kind)).grown(3)) {
  draw_small_box(s, small_box(kind));
}

int edit_name(Symforge& s, std::string& text, int max, int x, int y, int text_colour, int field_colour) {
  tk::KeysOnlyScreen keys_only(s.ui);
  auto& scr = s.scr();
  if (static_cast<int>(text.size()) > max) text.resize(static_cast<size_t>(max));
  scr.text(x, y, text_colour, text);
  while (true) {
    const int at = x + 8 * static_cast<int>(text.size());
    tk::draw_text_cursor(s.ui, 1, at, y + 6, text_colour, field_colour);
    const int k = get_key(s);
    tk::draw_text_cursor(s.ui, 0, at, y + 6, text_colour, field_colour);
    if (k == 8) {
      if (!text.empty()) {
        text.pop_back();
        const int cx = x + 8 * static_cast<int>(text.size());
        scr.bar(cx, y, cx + 7, y + 7, field_colour);
      }
      continue;
    }
    if (k == 13 || k == 27 || k < 32 || k > 126) return k;
    // Either delimiter in a name would split the symbol file's records.
    if (k == ':' || k == '{' || static_cast<int>(text.size()) >= max) continue;
    const char ch = static_cast<char>(k);
    scr.text(at, y, text_colour, std::string(1, ch));
    text.push_back(ch);
  }
}

void backdrop(Symforge& s) { tk::draw_random_hexagons(s.ui); }

}  // namespace symforge
