#include "toolkit/shell.h"

#include <string_view>

#include "toolkit/mouse.h"

namespace tk {

Key read_key(Ui& ui) {
  const int k = ui.p.read_key();
  if (k != 0) return static_cast<Key>(k);
  return extended_key(ui.p.read_key());
}

Key poll_input(Ui& ui) {
  if (ui.p.key_waiting()) return read_key(ui);
  if (mouse_click(ui, 'L') == 'Y') return kLeftClick;
  if (mouse_click(ui, 'R') == 'Y') return kRightClick;
  return kNoKey;
}

Key wait_key_or_click(Ui& ui, const WaitForm& form) {
  const std::string_view buttons = form.buttons ? form.buttons : "";
  if (form.pointer) draw_mouse_cursor(ui);
  // A screen that takes only keys drops the presses made while it showed, so none acts later.
  std::optional<KeysOnlyScreen> keys_only;
  if (buttons.empty()) keys_only.emplace(ui);
  if (form.flush_first) flush_keys(ui);
  if (form.drop_earlier_press) mouse_click(ui, 'A');
  Key answer = kNoKey;
  while (true) {
    if (ui.p.key_waiting()) {
      answer = read_key(ui);
      if (form.drop_press_with_key) drop_presses(ui);
      break;
    }
    bool pressed = false;
    for (char b : buttons)
      if (mouse_click(ui, b) == 'Y') {
        pressed = true;
        break;
      }
    if (pressed) break;
  }
  if (form.pointer) erase_mouse_cursor(ui);
  if (form.flush_after) flush_keys(ui);
  return answer;
}

void message_box(Ui& ui, const Panel& box, const WaitForm& wait) {
  std::optional<SavedArea> under;
  if (box.restore) under.emplace(ui.scr(), box.covered());
  box.draw(ui.scr());
  wait_key_or_click(ui, wait);
}

Key enter_text(Ui& ui, int length, int x, int y, const TextForm& form) {
  while (true) {
    const int key = edit_text_array(ui, length, x, y, form);
    if (key == kEnter || key == kEsc) return static_cast<Key>(key);
    if (key == 0) ui.p.read_key();
  }
}

Key edit_line(Ui& ui, std::string& text, const LineForm& f) {
  KeysOnlyScreen keys_only(ui);
  auto& scr = ui.scr();
  if (static_cast<int>(text.size()) > f.max) text.resize(static_cast<size_t>(f.max));
  scr.text(f.x, f.y, f.text_colour, text);
  while (true) {
    const int at = f.x + 8 * static_cast<int>(text.size());
    draw_text_cursor(ui, 1, at, f.y + 6, f.text_colour, f.field_colour);
    const Key k = read_key(ui);
    draw_text_cursor(ui, 0, at, f.y + 6, f.text_colour, f.field_colour);
    if (k == kBackspace) {
      if (!text.empty()) {
        text.pop_back();
        const int cx = f.x + 8 * static_cast<int>(text.size());
        scr.bar(cx, f.y, cx + 7, f.y + 7, f.field_colour);
      }
      continue;
    }
    if (k < 32 || k > 126) return k;
    const char ch = static_cast<char>(k);
    if (static_cast<int>(text.size()) >= f.max || (f.accept && !f.accept(ch))) continue;
    scr.text(at, f.y, f.text_colour, std::string_view(&ch, 1));
    text.push_back(ch);
  }
}

}  // namespace tk
