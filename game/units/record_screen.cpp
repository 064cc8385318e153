// The record screen: one class, or one unit's data, field by field.
#include <algorithm>

#include "formats/history.h"
#include "formats/name_text.h"
#include "game/core/geometry.h"
#include "game/shell/game_files.h"
#include "game/core/messages.h"
#include "game/units/units.h"
#include "toolkit/box.h"
#include "toolkit/mouse.h"

namespace zano {

namespace {

// Shows one class or one unit and lets the player edit it in place. Fields are numbered: 0 to 3 as
// named here, 4 to 9 the six value names, 10 to 15 the six values, and drawing, keys and pointer
// all rely on this order. edit_record checks the index, then run moves the highlight with go and
// opens entries with edit. Each entry writes straight into the saved tables, so leaving the screen
// undoes nothing. Only value changes of units on the map also go to the turn history.
constexpr int kFieldDone = 0, kFieldName = 1, kFieldSym = 2, kFieldPlayer = 3;

// Rows 0 to 5 lie at y 135 to 185; the boxes, texts and entries of a row all take their height
// from here.
int value_y(int i) { return 135 + 10 * i; }

struct RecordScreen {
  Game& g;
  int index;
  bool unit_mode;
  int field = kFieldName;
  // True while the current field is inverted on the screen. It must match what is drawn, since
  // inverting twice restores the field.
  bool lit = false;

  units& unit() { return g.saved.unit_info[index]; }
  unit_class& cls() { return g.saved.classes[index]; }
  int unit_class_index() { return unit().class_; }
  // These 48 bytes are six names of 8, shared by all units or by all classes. Renaming a value on
  // one record renames it for the others of its kind.
  std::array<uint8_t, 48>& names() { return unit_mode ? g.saved.unitval : g.saved.classval; }
  int value(int i) { return stored_value(unit_mode ? unit().values[i] : cls().value[i]); }

  void heading() {
    if (unit_mode)
      message_bar(g, 28, "HIGHLIGHT A UNIT DATA NAME OR VALUE TO EDIT/ADD AND HIT <ENTER>, OR DONE.");
    else
      message_bar(g, 28, "HIGHLIGHT A UNIT CLASS NAME OR VALUE TO EDIT/ADD AND HIT <ENTER>, OR DONE.");
  }

  tk::Rect field_rect(int f) {
    // Field 12 is value row 2: value_y gives 155, so the band runs from 154 to 163.
    if (f >= 4 && f <= 9) return {164, value_y(f - 4) - 1, 231, value_y(f - 4) + 8};
    if (f >= 10 && f <= 15) return {236, value_y(f - 10) - 1, 263, value_y(f - 10) + 8};
    switch (f) {
      case kFieldName: return unit_mode ? tk::Rect{160, 58, 193, 69} : tk::Rect{220, 33, 318, 44};
      case kFieldSym: return {220, 58, 302, 69};
      case kFieldPlayer: return {236, 83, 334, 94};
      default: return {188, 208, 263, 219};
    }
  }
  void toggle() {
    const tk::Rect r = field_rect(field);
    g.scr().invert_rect(r.x1, r.y1, r.x2, r.y2);
    lit = !lit;
  }
  void unlight() {
    if (lit) toggle();
  }
  void go(int f) {
    // A unit has no symbol or player field, so the two numbers are jumped in the direction of
    // travel: down from 1 gives 2 and lands on 4, up from 4 gives 3 and lands on 1.
    if (unit_mode && f == kFieldSym) f = 4;
    if (unit_mode && f == kFieldPlayer) f = kFieldName;
    // The pointer is taken off before the inversion and drawn again after it, so it is not
    // inverted along with the field.
    tk::erase_mouse_cursor(g.ui);
    unlight();
    field = f;
    toggle();
    tk::draw_mouse_cursor(g.ui);
  }

  // ---- drawing ----
  void draw_id() {
    g.scr().bar(160, 58, 224, 69, g.white);
    g.scr().bar(226, 60, 340, 67, g.white);
    const int num = static_cast<uint16_t>(unit().unitnum);
    if (num != 0) g.scr().text(162, 60, g.blue, padded_number(num, 4));
    draw_ordinal_suffix(g, num, 194, 60, g.blue);
    draw_class_name(g, unit_class_index(), 226, 60, g.black);
  }
  void draw_name() {
    g.scr().bar(220, 33, 319, 44, g.white);  // the entry's field reaches x 319
    draw_class_name(g, index, 222, 35, g.blue);
  }
  void draw_sym() {
    g.scr().bar(220, 58, 302, 69, g.white);
    draw_unit_sym_name(g, cls().sym, 222, 60, g.blue);
  }
  void draw_player() {
    g.scr().bar(236, 83, 340, 94, g.white);
    draw_player_name(g, cls().player, 238, 85, g.blue);
  }
  void draw_value_name_row(int i) {
    g.scr().bar(164, value_y(i) - 1, 231, value_y(i) + 8, g.white);
    draw_value_name(g, names(), i, 166, value_y(i), g.black);
  }
  void draw_value(int i) {
    g.scr().bar(236, value_y(i) - 1, 270, value_y(i) + 8, g.white);
    const int v = value(i);
    const int x = v < 10 ? 254 : v < 100 ? 246 : 238;
    g.scr().text(x, value_y(i), g.blue, std::to_string(v));
  }
  void draw_all() {
    auto& s = g.scr();
    s.line(100, 102, 344, 102, g.magenta);
    s.text(134, 110, g.black, "CHARACTERISTIC VALUES");
    if (unit_mode) {
      s.text(110, 35, g.black, "GAME UNIT #:");
      s.text(222, 35, g.blue, padded_number(index, 4));
      s.text(122, 60, g.black, "ID:");
      draw_id();
      const int c = unit_class_index();
      if (c >= 0 && static_cast<size_t>(c) < g.saved.classes.size())
        draw_player_name(g, g.saved.classes[c].player, 174, 85, g.black);
    } else {
      s.text(126, 35, g.black, "CLASS NAME:");
      draw_name();
      s.text(126, 60, g.black, "MAP SYMBOL:");
      draw_sym();
      s.text(110, 85, g.black, "USED BY PLAYER:");
      draw_player();
    }
    for (int i = 0; i < 6; ++i) {
      draw_value_name_row(i);
      draw_value(i);
    }
    s.text(190, 210, g.blue, "DONE (F1)");
  }

  // ---- entries ----
  // An entry that starts from text, the field shown as the entry draws it; the text as the player leaves it.
  std::string entry(const std::string& text, int x, int y, int length, int accept) {
    g.scr().bar(x - 2, y - 1, x + 8 * length + 1, y + 8, g.dk_brown);
    g.scr().text(x, y, g.yellow, text.substr(0, static_cast<size_t>(length)));
    return enter_text(g, length, x, y, accept, text);
  }

  void edit_name() {
    message_bar(g, 12, "ENTER NEW CLASS NAME (USE BKSP TO ERASE EXISTING VALUE). HIT <ENTER> TO SAVE.");
    std::string cur;
    for (uint8_t c : cls().name) {
      if (c == 0) break;
      cur.push_back(static_cast<char>(c));
    }
    const std::string t = entry(cur, 222, 35, 12, 'A');
    // The terminating zero is copied too, so a shortened name reads short; the bytes after it stay.
    auto& name = cls().name;
    for (size_t i = 0; i < name.size(); ++i) {
      name[i] = i < t.size() ? static_cast<uint8_t>(t[i]) : 0;
      if (name[i] == 0) break;
    }
    draw_name();
  }

  void edit_id() {
    message_bar(g, 12, "ENTER NEW UNIT ID NUMBER (USE BKSP TO ERASE EXISTING VALUE). HIT <ENTER> TO SAVE.");
    const int old = static_cast<uint16_t>(unit().unitnum);
    std::string cur = std::to_string(old);
    cur = cur.size() < 4 ? std::string(4 - cur.size(), '0') + cur : cur.substr(0, 4);
    const std::string t = entry(cur, 162, 60, 4, 'N');
    if (t != cur) {
      auto c = [&](size_t i) { return i < t.size() ? static_cast<unsigned char>(t[i]) : 0; };
      int v;
      if (c(0) == '0') {
        v = digits_to_number(c(1), c(2), c(3));
      } else {
        v = digits_to_number(c(0), c(1), c(2));
        if (c(3) != 0) v = v * 10 + (c(3) - '0');
      }
      unit().unitnum = static_cast<int16_t>(v);
    }
    draw_id();
  }

  void edit_value_name(int i) {
    message_bar(g, 12, "ENTER NEW VALUE NAME (USE BKSP TO ERASE EXISTING VALUE). HIT <ENTER> TO SAVE.");
    std::string cur;
    for (int k = 0; k < 8 && names()[8 * i + k] != 0; ++k) cur.push_back(static_cast<char>(names()[8 * i + k]));
    const std::string t = entry(cur, 166, value_y(i), 8, 'A');
    for (size_t k = 0; k < 8; ++k) names()[8 * i + k] = k < t.size() ? static_cast<uint8_t>(t[k]) : 0;
    draw_value_name_row(i);
  }

  void edit_value(int i) {
    const bool record = unit_mode && value_change_recorded(g, index);
    if (record && !history_room(g, formats::value_change_length())) return;
    message_bar(g, 16, "ENTER THE NEW VALUE (USE BKSP TO ERASE EXISTING VALUE). HIT <ENTER> TO SAVE.");
    const int old = value(i);
    g.scr().bar(238, value_y(i) - 1, 262, value_y(i) + 8, g.white);
    std::string cur;
    if (old > 0) {
      cur = std::to_string(old);
      cur = cur.size() < 3 ? std::string(3 - cur.size(), '0') + cur : cur.substr(0, 3);
    }
    const std::string t = entry(cur, 238, value_y(i), 3, 'N');
    // Confirmed unchanged, a value keeps all its digits (files may hold up to 39,999).
    int v = old;
    if (t != cur) {
      auto c = [&](size_t k) { return k < t.size() ? static_cast<unsigned char>(t[k]) : 0; };
      v = digits_to_number(c(0), c(1), c(2));
    }
    if (unit_mode) set_unit_value(g, index, i, v);
    else set_class_value(g, index, i, v);
    draw_value(i);
  }

  void edit_symbol() {
    message_bar(g, 24, "HIGHLIGHT SYMBOL TO USE FOR THIS CLASS AND HIT <ENTER>, OR QUIT.");
    if (cls().sym != kNoClassSym) g.opt.current_unit_sym = cls().sym;
    const int s = pick_from_list(g, ListKind::Symbols, 205);
    if (s >= 0) cls().sym = static_cast<uint8_t>(s);
    draw_sym();
  }

  void edit_player() {
    message_bar(g, 56, "HIGHLIGHT THE OWNING PLAYER OF THIS CLASS AND HIT <ENTER>, OR NEW.");
    int p = pick_from_list(g, ListKind::Players, 205);
    if (p == -2) p = add_player(g);
    if (p >= 0) cls().player = static_cast<uint8_t>(p);
    draw_player();
  }

  void edit(int f) {
    // The highlight goes off before the field is redrawn, or the next inversion would act on fresh
    // drawing. It stays off afterwards, so the caller must follow with go.
    tk::erase_mouse_cursor(g.ui);
    unlight();
    if (f == kFieldName) unit_mode ? edit_id() : edit_name();
    else if (f == kFieldSym) edit_symbol();
    else if (f == kFieldPlayer) edit_player();
    else if (f >= 4 && f <= 9) edit_value_name(f - 4);
    else if (f >= 10 && f <= 15) edit_value(f - 10);
    heading();
  }

  // The fields form a ring: 15 is followed by DONE, and DONE by the name.
  int next(int f) { return f == 15 ? kFieldDone : f + 1; }
  int prev(int f) { return f == kFieldDone ? 15 : f - 1; }

  // Gives the field under the pointer, or -1 between fields, which callers take as no change of
  // field.
  int field_at(int px, int py) {
    if (px < 160 || px > 340 || py < 33 || py > 222) return -1;
    if (py >= 133 && py <= 188) {
      // Whole-number division gives the row: y 133 to 138 is row 0, 139 to 148 row 1, and 179 to
      // 188 row 5. The value column uses the same rows, six field numbers higher.
      if (px <= 214) return 4 + (py - 129) / 10;
      if (px >= 230 && px <= 270) return 10 + (py - 129) / 10;
      return -1;
    }
    if (py >= 208) return px >= 190 && px <= 250 ? kFieldDone : -1;
    if (!unit_mode) {
      if (px >= 215 && px <= 328 && py <= 45) return kFieldName;
      if (px >= 215 && px <= 328 && py >= 58 && py <= 70) return kFieldSym;
      if (px >= 230 && py >= 83 && py <= 95) return kFieldPlayer;
    } else if (px >= 135 && px <= 185 && py >= 58 && py <= 70) {
      return kFieldName;
    }
    return -1;
  }

  void run() {
    heading();
    tk::erase_mouse_cursor(g.ui);
    tk::Box box(g.scr(), {100, 30, 344, 225}, {.fill = g.white, .frame = g.magenta});
    draw_all();
    go(kFieldName);
    auto& ui = g.ui;
    tk::get_mouse_position(ui);
    int last_px = ui.out.cx, last_py = ui.out.dx;
    while (true) {
      // A new class asks for its name, then its symbol, before anything else.
      if (!unit_mode && field == kFieldName && cls().name[0] == 0) {
        edit(kFieldName);
        go(kFieldSym);
        continue;
      }
      if (!unit_mode && field == kFieldSym && cls().sym == kNoClassSym) {
        edit(kFieldSym);
        go(kFieldPlayer);
        continue;
      }
      if (g.p().key_waiting()) {
        const tk::Key k = tk::read_key(ui);
        if (k == tk::kEnter) {
          if (field == kFieldDone) break;
          const int f = field;
          edit(f);
          go(unit_mode && f == kFieldName ? 4 : next(f));
          continue;
        }
        switch (k) {
          case tk::kF1: return;
          case tk::kDown: go(field == 9 || field == 15 ? kFieldDone : next(field)); break;
          case tk::kUp: go(field == 10 ? kFieldPlayer : prev(field)); break;
          case tk::kRight:
          case tk::kLeft:
            if (field >= 4 && field <= 9) go(field + 6);
            else if (field >= 10 && field <= 15) go(field - 6);
            else go(k == tk::kRight ? next(field) : prev(field));
            break;
          default: break;
        }
        continue;
      }
      if (tk::mouse_click(ui, 'A') == 'Y') {
        tk::get_mouse_position(ui);
        const int f = field_at(ui.out.cx, ui.out.dx);
        if (f >= 0 && f != field) go(f);
        if (field == kFieldDone) break;
        const int cur = field;
        edit(cur);
        go(unit_mode && cur == kFieldName ? 4 : next(cur));
        continue;
      }
      if (g.opt.autosave == 1) check_autosave(g);
      tk::get_mouse_position(ui);
      if (ui.out.cx != last_px || ui.out.dx != last_py) {
        last_px = ui.out.cx;
        last_py = ui.out.dx;
        const int f = field_at(last_px, last_py);
        if (f >= 0 && f != field) go(f);
      }
    }
  }
};

}  // namespace

void edit_record(Game& g, int index, RecordKind kind) {
  if (index < 0) return;
  if (kind == RecordKind::Class && index >= class_count(g)) return;
  if (kind == RecordKind::Unit && static_cast<size_t>(index) + 1 >= g.saved.unit_info.size()) return;
  RecordScreen r{g, index, kind == RecordKind::Unit};
  r.run();
  tk::erase_mouse_cursor(g.ui);
}

}  // namespace zano
