// The screen parts every symforge page shares: palettes, the title bar, keys, message and question boxes,
// name entry and the backdrop.
#include <algorithm>
#include <string>
#include <vector>

#include "symforge/symforge.h"
#include "toolkit/backdrop.h"
#include "toolkit/panel.h"
#include "toolkit/shell.h"

namespace symforge {

void use_menu_palette(Symforge& s) { s.use_palette(tk::kSymbolMenuPalette); }
void use_game_palette(Symforge& s) { s.use_palette(tk::kGamePalette); }

void title_bar(Symforge& s, const std::string& text, int x) {
  auto& scr = s.scr();
  scr.clear(0);
  scr.bar(0, 0, 639, 17, s.white);
  scr.line(0, 18, 639, 18, s.black);
  scr.line(0, 19, 639, 19, s.black);
  if (x < 0) x = std::max(0, 320 - static_cast<int>(text.size()) * 4);
  scr.text(x, 5, s.blue, text);
}

void message(Symforge& s, const std::string& text) {
  // As wide as the text needs, at least 300 pixels, about the screen's middle.
  const int len = static_cast<int>(text.size());
  const int w = std::min(632, std::max(300, len * 8 + 24));
  const int x1 = 320 - w / 2;
  const tk::Panel box{.box = {x1, 200, x1 + w - 1, 230},
                      .style = {.fill = s.white, .frame = s.red},
                      .title = tk::PanelText{text, 212, -1, std::max(x1 + 12, 320 - len * 4)}};
  // Keys and presses made before the message do not answer it; the middle button does not either.
  tk::message_box(s.ui, box, {.flush_first = true, .drop_earlier_press = true, .buttons = "LR"});
}

// The returned function holds a reference to s, so it must not outlive s. It stops at each
// diagnostic until the user answers the message.
formats::DiagnosticSink diagnostics(Symforge& s) {
  return [&s](const formats::Diagnostic& d) { message(s, d.message); };
}

namespace {

// The small boxes: a title and items centred on the box, 20 rows apart, with a shadow three lines below
// and two to the right.
tk::Panel small_box(Symforge& s, int kind) {
  struct Kind {
    const char* title;
    std::vector<std::string> items;
    int x, y;
  };
  const Kind k = [kind]() -> Kind {
    switch (kind) {
      case 1: return {"SAVE NEW SYMBOLS?", {"YES", "NO"}, 232, 200};
      case 3: return {"SELECT AUTO MODE", {"PATTERN", "RANDOM", "INSIDE LINES", "HEX OUTLINE"}, 50, 35};
      case 4: return {"VERIFY DELETION:", {"OOPS: KEEP IT", "YES: DELETE"}, 232, 200};
      case 5: return {"USE A DEFINED SET?", {"NO: ADD A NEW SET", "YES: COPY AN OLD SET"}, 350, 350};
      case 6: return {"COPYING FILES", {"PLEASE WAIT..."}, 232, 200};
      case 7: return {"COPYING TERRAIN", {"PLEASE WAIT..."}, 232, 200};
      default: return {"COPYING UNIT SYMS", {"PLEASE WAIT..."}, 232, 200};
    }
  }();
  const tk::Rect r{k.x, k.y, k.x + 175, k.y + (k.items.size() > 2 ? 109 : 69)};
  tk::Panel p{.box = r,
              .style = {.fill = s.white, .frame = s.magenta},
              .saved = tk::Rect{r.x1, r.y1, r.x2 + 2, r.y2 + 3},
              .decorate =
                  [black = s.black](plat::Screen& scr, const tk::Rect& b) {
                    scr.bar(b.x1 + 3, b.y2 + 1, b.x2 + 2, b.y2 + 3, black);
                    scr.bar(b.x2 + 1, b.y1 + 3, b.x2 + 2, b.y2 + 3, black);
                  },
              .title = tk::PanelText{k.title, r.y1 + 10},
              .first_y = r.y1 + 30,
              .item_colour = s.blue,
              .centre_x = r.x1 + 88,
              .menu_width = r.width()};
  for (const auto& item : k.items) p.items.push_back({.label = item});
  return p;
}

}  // namespace

int get_small_box_pick(Symforge& s, int kind) { return small_box(s, kind).run(s.ui); }

ProgressBox::ProgressBox(Symforge& s, int kind) : box_(s.ui, [&] {
  tk::Panel p = small_box(s, kind);
  p.saved = p.box.grown(3);
  return p;
}()) {}

int edit_name(Symforge& s, std::string& text, int max, int x, int y, int text_colour, int field_colour) {
  // Either delimiter in a name would split the symbol file's records.
  return tk::edit_line(s.ui, text,
                       {.max = max, .x = x, .y = y, .text_colour = text_colour, .field_colour = field_colour,
                        .accept = [](char c) { return c != ':' && c != '{'; }});
}

void backdrop(Symforge& s) { tk::draw_random_hexagons(s.ui); }

}  // namespace symforge
