#include "game/options/pick_loop.h"

#include "toolkit/mouse.h"

namespace zano {

int arrow_step(int pos, int scan, int row) {
  if (scan == tk::DOWN) return pos + row;
  if (scan == tk::UP) return pos - row;
  if (scan == tk::RIGHT) return pos + 1;
  if (scan == tk::LEFT) return pos - 1;
  return pos;
}

int run_pick_loop(Game& g, int cur, const PickLoop& l) {
  auto& ui = g.ui;
  tk::wait_input_released(ui);
  auto move_to = [&](int next) {
    if (next == cur || next <= 0) return;
    tk::erase_mouse_cursor(ui);
    l.invert(cur);
    cur = next;
    l.invert(cur);
    tk::draw_mouse_cursor(ui);
  };
  l.invert(cur);
  tk::draw_mouse_cursor(ui);
  tk::get_mouse_position(ui);
  int last_x = ui.out.cx, last_y = ui.out.dx;
  while (true) {
    if (g.p().key_waiting()) {
      const tk::Key key = tk::read_key(ui);
      if (key == tk::kEnter) break;
      if (tk::is_extended(key)) move_to(l.arrow(cur, tk::scan_of(key)));
      continue;
    }
    if (tk::mouse_click(ui, 'A') == 'Y') break;
    tk::get_mouse_position(ui);
    if (ui.out.cx == last_x && ui.out.dx == last_y) continue;
    last_x = ui.out.cx;
    last_y = ui.out.dx;
    if (l.at) move_to(l.at(last_x, last_y));
  }
  tk::erase_mouse_cursor(ui);
  l.invert(cur);
  return cur;
}

}  // namespace zano
