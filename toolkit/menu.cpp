#include "toolkit/menu.h"

#include "toolkit/mouse.h"

namespace tk {

void highlight_generic_pick(Ui& ui, int n, int x, int width, int firsty, int step) {
  const int row = firsty + (n - 1) * step;
  ui.scr().invert_rect(x + 5, row - 2, x + width - 5, row + 10);
}

int generic_menu_block(Ui& ui, int x, int y, int width, int firsty, int picks, int curpick, int step,
                       const MenuForm& form) {
  (void)y;  // callers pass the box top; the rows are all the menu needs
  if (form.flush_first) wait_input_released(ui);

  int cur = curpick;
  auto move_to = [&](int next) {
    erase_mouse_cursor(ui);
    highlight_generic_pick(ui, cur, x, width, firsty, step);
    cur = next;
    highlight_generic_pick(ui, cur, x, width, firsty, step);
    draw_mouse_cursor(ui);
  };

  highlight_generic_pick(ui, cur, x, width, firsty, step);
  draw_mouse_cursor(ui);

  // The pointer chooses the item under it when it moves there; a pointer merely resting over an item does
  // not pull the highlight back after every arrow key.
  get_mouse_position(ui);
  int last_px = ui.out.cx, last_py = ui.out.dx;

  while (true) {
    if (form.each_pass) form.each_pass();

    if (ui.p.key_waiting()) {
      // One byte at a time: the zero before an extended key is a key of its own and changes nothing,
      // and a plain 'H', 'P', 'K' or 'M' moves like the arrow with that scan code.
      const int key = ui.p.read_key();
      if (key == 13) break;
      if (form.esc_returns && key == 27) {
        erase_mouse_cursor(ui);
        return -27;
      }
      int next = cur;
      if (picks >= 1) {
        if (key == DOWN || key == RIGHT) next = cur >= picks ? 1 : cur + 1;
        if (key == UP || key == LEFT) next = cur <= 1 ? picks : cur - 1;
      }
      move_to(next);
      continue;
    }

    if (mouse_click(ui, 'A') == 'Y') break;

    get_mouse_position(ui);
    const int px = ui.out.cx;
    const int py = ui.out.dx;
    if (px == last_px && py == last_py) continue;
    last_px = px;
    last_py = py;
    const int last_row = firsty + step * (picks - 1) + 10;
    if (step > 0 && px >= x + 10 && px <= x + width - 10 && py >= firsty - 3 && py <= last_row) {
      // Rows between two items go to the nearer one (division truncates toward zero, as it always has).
      const int i = (py - firsty + (step - 8) / 2) / step + 1;
      if (i >= 1 && i <= picks && i != cur) move_to(i);
    }
  }
  erase_mouse_cursor(ui);
  return cur;
}

}  // namespace tk
