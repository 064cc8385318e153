#include "toolkit/mouse.h"

namespace tk {

namespace {

// Pointer limits the driver is given: the pointer image is 5 pixels wide and high, so it stays whole.
constexpr int kMaxX = 635;
constexpr int kMaxY = 475;

bool has_mouse(const Ui& ui) { return ui.mouse == 'Y'; }

uint16_t reg(int v) { return static_cast<uint16_t>(v); }

}  // namespace

void initialize_mouse(Ui& ui) {
  ui.in = Regs{};  // function 0: reset
  if (ui.p.mouse_reset()) {
    ui.mouse = 'Y';
    ui.p.mouse_limits_x(0, kMaxX);  // function 7
    ui.p.mouse_limits_y(0, kMaxY);  // function 8
    ui.out.ax = 0xffff;
  } else {
    ui.mouse = 'N';
    ui.out.ax = 0;
  }
}

int draw_mouse_cursor(Ui& ui) {
  if (!has_mouse(ui)) return 'N';
  ui.p.mouse_show();  // function 1
  return 'Y';
}

void erase_mouse_cursor(Ui& ui) {
  if (has_mouse(ui)) ui.p.mouse_hide();  // function 2
}

void get_mouse_position(Ui& ui) {
  if (!has_mouse(ui)) {
    // No driver: the position reads as the top left corner with nothing held.
    ui.out.bx = ui.out.cx = ui.out.dx = 0;
    return;
  }
  const plat::MouseReading m = ui.p.mouse_position();  // function 3
  ui.out.bx = reg(m.buttons);
  ui.out.cx = reg(m.x);
  ui.out.dx = reg(m.y);
}

void set_mouse_position(Ui& ui, int x, int y) {
  if (!has_mouse(ui)) return;
  ui.in.cx = reg(x);
  ui.in.dx = reg(y);
  ui.p.mouse_move(x, y);  // function 4
}

int mouse_click(Ui& ui, int button) {
  if (!has_mouse(ui)) {
    ui.out.cx = ui.out.dx = 0;
    return 'N';
  }
  if (button != 'L' && button != 'M' && button != 'R' && button != 'A') return 'N';

  // Function 5 for each button the letter names, left, middle, right; the first press found answers.
  auto query = [&ui](int driver_button) {
    ui.in.bx = reg(driver_button);
    const plat::PressReading r = ui.p.mouse_presses(driver_button);
    ui.out.bx = reg(r.count);
    ui.out.cx = reg(r.x);
    ui.out.dx = reg(r.y);
    return r.count > 0;
  };
  if ((button == 'L' || button == 'A') && query(plat::kLeft)) return 'Y';
  if ((button == 'M' || button == 'A') && query(plat::kMiddle)) return 'Y';
  if ((button == 'R' || button == 'A') && query(plat::kRight)) return 'Y';
  return 'N';
}

void drop_presses(Ui& ui) {
  if (has_mouse(ui)) ui.p.mouse_drop_presses();
}

void flush_keys(Ui& ui) {
  while (ui.p.key_waiting()) ui.p.read_key();
}

void wait_input_released(Ui& ui) {
  flush_keys(ui);
  if (!has_mouse(ui)) return;
  // Keys typed while a button is still held are kept. The key test is an input poll, so the backend
  // sleeps between passes instead of spinning.
  while (true) {
    get_mouse_position(ui);
    if (ui.out.bx == 0) break;
    (void)ui.p.key_waiting();
  }
}

}  // namespace tk
