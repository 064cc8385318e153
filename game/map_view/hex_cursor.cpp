// The shared hex cursor: normal (blinking highlight with the status panels), box and restricted forms.
#include "game/map_view/hex_cursor.h"

#include <algorithm>

#include "game/core/clock.h"
#include "game/core/commands.h"
#include "game/core/geometry.h"
#include "game/core/hex_info.h"
#include "game/core/main_screen.h"
#include "game/map_view/map_drawing.h"
#include "game/map_view/mouse_pick.h"
#include "game/map_view/scrolling.h"
#include "toolkit/mouse.h"

namespace zano {

namespace {

constexpr uint32_t kBlinkTicks = 5;

void invert_if_any(Game& g, int x1, int y1, int x2, int y2) {
  if (x1 <= x2 && y1 <= y2) g.scr().invert_rect(x1, y1, x2, y2);
}

std::optional<Dir> step_dir(int key) {
  switch (key) {
    case '8': return Dir::N;
    case '2': return Dir::S;
    case '7': return Dir::UpperLeft;
    case '9': return Dir::UpperRight;
    case '1': return Dir::LowerLeft;
    case '3': return Dir::LowerRight;
    default: return std::nullopt;
  }
}

}  // namespace

CursorConfig CursorConfig::of_form(int form, int w, int h) {
  if (form == static_cast<int>(CursorForm::Box)) return box_of(w, h);
  if (form == static_cast<int>(CursorForm::Restricted)) return restricted();
  return normal();
}

void highlight_hex(Game& g, int h) {
  if (h < 0 || h >= hex_count(g)) return;
  const int S = hex_pixel_size(g);
  const int x = hex_screen_xy(g, h, Axis::X), y = hex_screen_xy(g, h, Axis::Y);
  if (x < 0 || x + S > 639 || y < 18) return;
  const bool odd = (h % g.map.maxx) % 2 == 1;
  if (!odd && y + S > 418) return;
  if (odd && y + S / 2 > 418) return;
  const int q = S > 20 ? 20 : S;
  const int x0 = x + (S - q) / 2, y0 = y + (S - q) / 2;
  invert_if_any(g, x0, y0, x0 + q - 1, y0 + q - 1);
}

void toggle_box_cursor(Game& g, int h, int w, int hgt) {
  if (h < 0 || h >= hex_count(g) || w <= 0 || hgt <= 0) return;
  const int x = hex_screen_xy(g, h, Axis::X), y = hex_screen_xy(g, h, Axis::Y);
  const int x2 = std::min(x + w - 1, 639), y2 = std::min(y + hgt - 1, 417);
  if (x2 < x || y2 < y) return;
  // The four edges must not overlap, or the corners would be inverted twice and vanish.
  if (x2 - x < 6 || y2 - y < 6) {
    invert_if_any(g, x, y, x2, y2);
    return;
  }
  invert_if_any(g, x, y, x2, y + 2);
  invert_if_any(g, x, y2 - 2, x2, y2);
  invert_if_any(g, x, y + 3, x + 2, y2 - 3);
  invert_if_any(g, x2 - 2, y + 3, x2, y2 - 3);
}

HexCursor::HexCursor(Game& g, CursorConfig config, int start) : g_(g), cfg_(config), cur_(start) {
  auto& ui = g_.ui;
  if (start == -1) {
    cur_ = -1;
    if (ui.mouse == 'Y') {
      const int m = mouse_pick(g_);
      if (m >= 0) cur_ = m;
    }
    if (cur_ < 0 && g_.map.maxx > 0) {
      const ViewGeometry v = view_geometry(g_);
      // The middle of the view, kept on the map when the map is smaller than the view.
      const int col = std::min(v.first_col() + v.columns() / 2, g_.map.maxx - 1);
      const int row = std::min(v.first_row() + (400 / v.cell) / 2, std::max(g_.map.maxy - 1, 0));
      cur_ = row * g_.map.maxx + col;
    }
    if (cur_ < 0) cur_ = 0;
  }
  // The pointer moves the cursor when it comes to another target, so keys still move the cursor while
  // the pointer rests on the map, and a caller's start hex is kept until the pointer moves.
  pointed_ = ui.mouse == 'Y' ? mouse_pick(g_) : -1;
}

int HexCursor::target_of(int h) const { return cfg_.box ? grid(g_).even_corner(h) : h; }

void HexCursor::mark() {
  if (cfg_.box)
    toggle_box_cursor(g_, cur_, cfg_.box_w, cfg_.box_h);
  else
    highlight_hex(g_, cur_);
  lit_ = !lit_;
}

void HexCursor::mark_on() {
  if (!lit_) mark();
}

void HexCursor::mark_off() {
  if (lit_) mark();
}

void HexCursor::show_panels() {
  if (!cfg_.panels) return;
  show_hex_info(g_, cur_);
  show_units_in_hex(g_, cur_);
}

void HexCursor::pad_invert(int pick) {
  PadBox b{};
  if (pad_box_rect(pick, b)) g_.scr().invert_rect(b.x1, b.y1, b.x2, b.y2);
}

void HexCursor::pad_off() {
  if (pad_lit_ != 0) pad_invert(pad_lit_);
  pad_lit_ = 0;
}

// The cursor's marks are taken off and, where the panels follow it, the units panel cleared.
int HexCursor::finish(int result, bool clear_panel) {
  mark_off();
  pad_off();
  if (clear_panel && cfg_.panels) clear_units_panel(g_);
  return result;
}

// A scroll, redraw or goto from a key or a pad box; false when it means nothing in this form.
bool HexCursor::act(int what) {
  if (!view_action(what)) return false;
  if (cfg_.after_view_drawn) cfg_.after_view_drawn();
  return true;
}

bool HexCursor::view_action(int what) {
  switch (what) {
    case kPadLeft: scroll_map_left(g_, 1); return true;
    case kPadRight: scroll_map_right(g_, 1); return true;
    case kPadUp: scroll_map_up(g_, 1); return true;
    case kPadDown: scroll_map_down(g_, 1); return true;
    case kPadRedraw:
      if (!cfg_.redraw_key) return false;
      draw_map(g_, 1, 2);
      show_panels();
      return true;
    case kPadGoto: {
      if (!cfg_.goto_key) return false;
      const int r = goto_hex(g_);
      if (r >= 0 && r < hex_count(g_)) cur_ = target_of(r);
      show_panels();
      return true;
    }
    default: return false;
  }
}

void HexCursor::on_blink() {
  if (!cfg_.blink) return;
  const uint32_t now = g_.p().ticks();
  if (ticks_since(now, last_toggle_) < kBlinkTicks) return;
  tk::erase_mouse_cursor(g_.ui);
  mark();
  tk::draw_mouse_cursor(g_.ui);
  last_toggle_ = now;
}

std::optional<int> HexCursor::on_key(tk::Key key) {
  tk::erase_mouse_cursor(g_.ui);
  mark_off();
  if (!tk::is_extended(key)) {
    if (key == tk::kEnter) return finish(cur_, true);
    if (const auto d = step_dir(key)) {
      const int n = cfg_.jump_steps ? std::max<int>(g_.opt.scroll_jump_size[zoom_index(g_)], 1) : 1;
      // A step off the map is refused and the move ends where it stands.
      for (int i = 0; i < n; ++i) {
        const int next = neighbour(g_, cur_, *d);
        if (next < 0) break;
        cur_ = next;
      }
      show_panels();
    } else if (key == 'R' || key == 'r') {
      act(kPadRedraw);
    } else if (key == 'G' || key == 'g') {
      act(kPadGoto);
    } else if (key == '-' && cfg_.minus_ends) {
      return finish(kCursorMinus, false);
    }
  } else {
    switch (key) {
      case tk::kF1: return finish(kCursorCancelled, true);
      case tk::kDown: act(kPadDown); break;
      case tk::kRight: act(kPadRight); break;
      case tk::kUp: act(kPadUp); break;
      case tk::kLeft: act(kPadLeft); break;
      default: break;
    }
  }
  mark_on();
  last_toggle_ = g_.p().ticks();
  tk::draw_mouse_cursor(g_.ui);
  return std::nullopt;
}

std::optional<int> HexCursor::on_press() {
  const int m = mouse_pick(g_);
  if (m >= 0) {
    tk::erase_mouse_cursor(g_.ui);
    cur_ = target_of(m);
    return finish(cur_, true);
  }
  if (m == kBarEnd) {
    tk::erase_mouse_cursor(g_.ui);
    return finish(kCursorCancelled, true);
  }
  if (m <= kPadLeft && m >= kPadGoto) {
    tk::erase_mouse_cursor(g_.ui);
    mark_off();
    if (act(m)) last_toggle_ = g_.p().ticks();
    mark_on();
    tk::draw_mouse_cursor(g_.ui);
  }
  return std::nullopt;
}

void HexCursor::on_pointer_move() {
  const int m = mouse_pick(g_);
  if (m == pointed_) return;
  pointed_ = m;
  if (m >= 0) {
    const int target = target_of(m);
    if (target != cur_ || pad_lit_ != 0) {
      tk::erase_mouse_cursor(g_.ui);
      pad_off();
      if (target != cur_) {
        mark_off();
        cur_ = target;
        show_panels();
        mark_on();
        last_toggle_ = g_.p().ticks();
      }
      tk::draw_mouse_cursor(g_.ui);
    }
    return;
  }
  // Pad boxes light up under the pointer, those this form does not offer excepted.
  const bool offered = m <= kPadLeft && m >= kPadGoto && !(!cfg_.redraw_key && m == kPadRedraw) &&
                       !(!cfg_.goto_key && m == kPadGoto);
  const int want = offered ? m : 0;
  if (want != pad_lit_) {
    tk::erase_mouse_cursor(g_.ui);
    pad_off();
    if (want != 0) {
      pad_invert(want);
      pad_lit_ = want;
    }
    tk::draw_mouse_cursor(g_.ui);
  }
}

int HexCursor::run() {
  auto& ui = g_.ui;
  show_panels();
  mark_on();
  last_toggle_ = g_.p().ticks();
  tk::draw_mouse_cursor(ui);

  while (true) {
    on_blink();
    if (g_.p().key_waiting()) {
      if (const auto r = on_key(tk::read_key(g_.ui))) return *r;
      continue;
    }
    if (ui.mouse != 'Y') continue;
    if (tk::mouse_click(ui, 'A') == 'Y') {
      if (const auto r = on_press()) return *r;
      continue;
    }
    on_pointer_move();
  }
}

int select_hex(Game& g, int start, const CursorConfig& config) { return HexCursor(g, config, start).run(); }

int select_hex(Game& g, int start, int mode, int width, int height) {
  return select_hex(g, start, CursorConfig::of_form(mode, width, height));
}

}  // namespace zano
