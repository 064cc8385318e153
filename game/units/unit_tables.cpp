// The game tables the unit commands grow and change: classes, unit records, pools and their matrix,
// and the room left in the turn history.
#include <algorithm>

#include "formats/history.h"
#include "game/core/messages.h"
#include "game/units/units.h"
#include "toolkit/mouse.h"
#include "toolkit/panel.h"

namespace zano {

void allocation_refused(Game& g) {
  console_home(g);
  console_print(g, "Memory error allocating RAM for new unit.  Allocation aborted.  Please hit any key to return.");
  wait_key(g);
}

int allocate_unit(Game& g) {
  const auto rec = new_unit_record(g);
  if (!rec) {
    allocation_refused(g);
    return -1;
  }
  if (rec->grew) g.unit_info_mem += 22;
  return rec->index;
}

int add_class(Game& g) {
  const AddedClass added = add_class_record(g);
  switch (added.refused) {
    case AddClassRefusal::None: return added.index;
    case AddClassRefusal::TableFull:
      notice_box(g, {157, 170, 481, 247},
                 {"NO CLASS CAN BE ADDED:", "A GAME HOLDS AT MOST 2000 CLASSES.", "PLEASE HIT ANY KEY..."}, 180, 22);
      return -1;
    case AddClassRefusal::NoMemoryForPools:
      console_home(g);
      console_print(g, "UIP array not reallocated.");
      wait_key(g);
      return -1;
    case AddClassRefusal::NoMemoryForClasses:
      console_home(g);
      console_print(g, "Class Alloc error.");
      wait_key(g);
      return -1;
  }
  return -1;
}

int add_pool(Game& g) {
  g.unit_info_mem += 14;
  return add_pool_record(g);
}

bool history_room(Game& g, size_t n) {
  if (history_has_room(g, n)) return true;
  history_full_notice(g);
  return false;
}

void history_full_notice(Game& g) {
  notice_box(g, {157, 170, 481, 247},
             {"TURN REPLAY FULL.", "CLEAR THE REPLAY (FEATURES) TO RECORD MORE.", "PLEASE HIT ANY KEY..."}, 180, 22);
}

// ---- numbers, names and notices ----

int digits_to_number(int c1, int c2, int c3) {
  const int d[3] = {c1, c2, c3};
  int v = 0;
  for (int c : d) {
    if (c < '0' || c > '9') break;  // a zero byte (or anything else) ends the number
    v = v * 10 + (c - '0');
  }
  return v;
}

const char* ordinal_suffix(int n) {
  if (n == 0) return "";
  if (n >= 10 && n <= 19) return "th";
  switch (n % 10) {
    case 1: return "st";
    case 2: return "nd";
    case 3: return "rd";
    default: return "th";
  }
}

void draw_ordinal_suffix(Game& g, int n, int x, int y, int colour) {
  const std::string s = ordinal_suffix(n);
  if (!s.empty()) g.scr().text(x, y, colour, s);
}

std::string padded_number(int v, int width) {
  std::string s = std::to_string(v);
  if (static_cast<int>(s.size()) < width) s.insert(0, static_cast<size_t>(width) - s.size(), ' ');
  return s;
}

void draw_class_name(Game& g, int c, int x, int y, int colour) {
  if (c < 0 || static_cast<size_t>(c) >= g.saved.classes.size()) return;
  draw_chars(g, x, y, colour, g.saved.classes[c].name.data(), 12);
}

void draw_player_name(Game& g, int player, int x, int y, int colour) {
  if (player < 0 || player >= 20) return;  // 200: no owner
  draw_chars(g, x, y, colour, g.saved.players[player].name.data(), 12);
}

void draw_unit_sym_name(Game& g, int sym, int x, int y, int colour) {
  if (sym < 0 || sym >= 250 || static_cast<size_t>(sym) >= g.syms.sym_names.size()) return;
  if (g.syms.sym_names[sym].x[0] == kSectionEnd) return;
  draw_chars(g, x, y, colour, g.syms.sym_names[sym].name.data(), 10);
}

void draw_value_name(Game& g, const std::array<uint8_t, 48>& names, int i, int x, int y, int colour) {
  if (i < 0 || i >= 6) return;
  draw_chars(g, x, y, colour, names.data() + 8 * i, 8);
}

void wait_key_or_mouse(Game& g) {
  // A press before the notice opened does not close it.
  tk::wait_key_or_click(g.ui, {.drop_earlier_press = true, .drop_press_with_key = true});
}

void notice_box(Game& g, const tk::Rect& box, const std::vector<std::string>& lines, int first_y, int step) {
  tk::Panel notice{.box = box, .style = {.fill = g.white, .frame = g.red}};
  // Centred on the box's middle pixel, rounded right.
  notice.centre_x = (box.x1 + box.x2 + 1) / 2;
  int y = first_y;
  for (const std::string& text : lines) {
    notice.lines.push_back({text, y, g.black});
    y += step;
  }
  tk::erase_mouse_cursor(g.ui);
  // A press before the notice opened does not close it.
  tk::message_box(g.ui, notice, {.drop_earlier_press = true, .drop_press_with_key = true, .pointer = true});
}

void cannot_stand_notice(Game& g) {
  notice_box(g, {140, 190, 500, 235}, {"UNITS CAN NOT STAND ON THIS HEX.  PLEASE HIT ANY KEY..."}, 208, 0);
}

void message_bar(Game& g, int x, const std::string& text) {
  g.scr().bar(0, 0, 639, 15, g.white);
  if (!text.empty()) g.scr().text(x, 4, g.black, text);
}

}  // namespace zano
