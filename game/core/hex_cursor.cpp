// The shared hex cursor: normal (blinking highlight with the status panels), box and restricted forms.
#include <algorithm>

#include "game/core/clock.h"
#include "game/core/command_loop.h"
#include "game/core/geometry.h"
#include "game/core/main_screen.h"
#include "game/core/map_drawing.h"
#include "toolkit/mouse.h"

namespace zano {

namespace {

// Runs a modal selection of one hex. The loop in run() serves the blink first, then keys, then
// clicks, then pointer movement, and a handler that returns a value ends it. The mark and the lit
// pad box are drawn by inversion, so inverting the same place again removes them, and lit_ and
// pad_lit_ record what is on the screen. The mouse pointer is erased before such drawing and put
// back afterwards, except when the selection ends, which leaves it erased.
constexpr uint32_t kBlinkTicks = 5;

// Corners that cross give an empty area and are skipped, as when a cell size of 0 makes the
// highlight 0 pixels wide.
void invert_if_any(Game& g, int x1, int y1, int x2, int y2) {
  if (x1 <= x2 && y1 <= y2) g.scr().invert_rect(x1, y1, x2, y2);
}

int step_dir(int key, Dir& d) {
  switch (key) {
    case '8': d = Dir::N; return 1;
    case '2': d = Dir::S; return 1;
    case '7': d = Dir::UpperLeft; return 1;
    case '9': d = Dir::UpperRight; return 1;
    case '1': d = Dir::LowerLeft; return 1;
    case '3': d = Dir::LowerRight; return 1;
    default: return 0;
  }
}

// The box cursor stands on an even column and an even row, as the new view's corner will.
int round_to_even(const Game& g, int h) {
  if (g.map.maxx == 0) return h;
  int k = h % g.map.maxx, r = h / g.map.maxx;
  k -= k % 2;
  r -= r % 2;
  return r * g.map.maxx + k;
}

}  // namespace

void highlight_hex(Game& g, int h) {
  if (h < 0 || h >= hex_count(g)) return;
  const int S = hex_pixel_size(g);
  const int x = hex_screen_xy(g, h, 'X'), y = hex_screen_xy(g, h, 'Y');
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
  const int x = hex_screen_xy(g, h, 'X'), y = hex_screen_xy(g, h, 'Y');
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

int select_hex(Game& g, int start, int mode, int width, int height) {
  const bool box = mode == 2;
  const bool restricted = mode == 4;
  auto& ui = g.ui;

  int cur = start;
  if (start == -1) {
    cur = -1;
    if (ui.mouse == 'Y') {
      const int m = mouse_pick(g);
      if (m >= 0) cur = m;
    }
    if (cur < 0 && g.map.maxx > 0) {
      const int S = hex_pixel_size(g);
      const int ulcol = g.view.ulhex % g.map.maxx, ulrow = g.view.ulhex / g.map.maxx;
      // The middle of the view, kept on the map when the map is smaller than the view.
      const int col = std::min(ulcol + (640 / S) / 2, g.map.maxx - 1);
      const int row = std::min(ulrow + (400 / S) / 2, std::max(g.map.maxy - 1, 0));
      cur = row * g.map.maxx + col;
    }
    if (cur < 0) cur = 0;
  }

  bool lit = false;  // the highlight or the box is on the screen
  int pad_lit = 0;   // the pad box (mouse_pick value) shown inverted, 0 none
  auto mark = [&] {
    if (box)
      toggle_box_cursor(g, cur, width, height);
    else
      highlight_hex(g, cur);
    lit = !lit;
  };
  auto mark_on = [&] {
    if (!lit) mark();
  };
  auto mark_off = [&] {
    if (lit) mark();
  };
  auto panels = [&] {
    if (!box) {
      show_hex_info(g, cur);
      show_units_in_hex(g, cur);
    }
  };
  auto pad_invert = [&](int pick) {
    PadBox b{};
    if (pad_box_rect(pick, b)) g.scr().invert_rect(b.x1, b.y1, b.x2, b.y2);
  };
  auto pad_off = [&] {
    if (pad_lit != 0) pad_invert(pad_lit);
    pad_lit = 0;
  };
  // The cursor's marks are taken off and, in the normal forms, the units panel cleared.
  auto finish = [&](int result, bool clear_panel) {
    mark_off();
    pad_off();
    if (clear_panel && !box) clear_units_panel(g);
    return result;
  };
  // A scroll, redraw or goto from a key or a pad box; false when the key means nothing here.
  auto act = [&](int what) {
    switch (what) {
      case -2: scroll_map_left(g, 1); return true;
      case -3: scroll_map_right(g, 1); return true;
      case -4: scroll_map_up(g, 1); return true;
      case -5: scroll_map_down(g, 1); return true;
      case -6:
        if (restricted) return false;
        draw_map(g, 1, 2);
        panels();
        return true;
      case -8: {
        if (restricted) return false;
        const int r = goto_hex(g);
        if (r >= 0 && r < hex_count(g)) cur = box ? round_to_even(g, r) : r;
        panels();
        return true;
      }
      default: return false;
    }
  };

  // The pointer moves the cursor when it comes to another target, so keys still move the cursor while
  // the pointer rests on the map, and a caller's start hex is kept until the pointer moves.
  int pointed = ui.mouse == 'Y' ? mouse_pick(g) : -1;

  panels();
  mark_on();
  uint32_t last_toggle = g.p().ticks();
  tk::draw_mouse_cursor(ui);

  while (true) {
    if (!box) {
      const uint32_t now = g.p().ticks();
      if (ticks_since(now, last_toggle) >= kBlinkTicks) {
        tk::erase_mouse_cursor(ui);
        mark();
        tk::draw_mouse_cursor(ui);
        last_toggle = now;
      }
    }

    if (g.p().key_waiting()) {
      int key = g.p().read_key();
      int scan = -1;
      if (key == 0) scan = g.p().read_key();
      tk::erase_mouse_cursor(ui);
      mark_off();

      if (scan < 0) {
        Dir d{};
        if (key == 13) return finish(cur, true);
        if (step_dir(key, d)) {
          const int n = box ? std::max<int>(g.opt.scroll_jump_size[zoom_index(g)], 1) : 1;
          // A step off the map is refused and the move ends where it stands.
          for (int i = 0; i < n; ++i) {
            const int next = neighbour(g, cur, d);
            if (next < 0) break;
            cur = next;
          }
          panels();
        } else if (key == 'R' || key == 'r') {
          act(-6);
        } else if (key == 'G' || key == 'g') {
          act(-8);
        } else if (key == '-' && restricted) {
          return finish(-10, false);
        }
      } else {
        switch (scan) {
          case tk::F1: return finish(-1, true);
          case 80: act(-5); break;
          case 77: act(-3); break;
          case 72: act(-4); break;
          case 75: act(-2); break;
          default: break;
        }
      }
      mark_on();
      last_toggle = g.p().ticks();
      tk::draw_mouse_cursor(ui);
      continue;
    }

    if (ui.mouse != 'Y') continue;

    if (tk::mouse_click(ui, 'A') == 'Y') {
      const int m = mouse_pick(g);
      if (m >= 0) {
        tk::erase_mouse_cursor(ui);
        if (box) cur = round_to_even(g, m);
        else cur = m;
        return finish(cur, true);
      }
      if (m == -7) {
        tk::erase_mouse_cursor(ui);
        return finish(-1, true);
      }
      if (m <= -2 && m >= -8) {
        tk::erase_mouse_cursor(ui);
        mark_off();
        if (act(m)) last_toggle = g.p().ticks();
        mark_on();
        tk::draw_mouse_cursor(ui);
      }
      continue;
    }

    const int m = mouse_pick(g);
    if (m == pointed) continue;
    pointed = m;
    if (m >= 0) {
      const int target = box ? round_to_even(g, m) : m;
      if (target != cur || pad_lit != 0) {
        tk::erase_mouse_cursor(ui);
        pad_off();
        if (target != cur) {
          mark_off();
          cur = target;
          panels();
          mark_on();
          last_toggle = g.p().ticks();
        }
        tk::draw_mouse_cursor(ui);
      }
      continue;
    }
    // Pad boxes light up under the pointer; in the restricted form R and G are not offered.
    const bool offered = m <= -2 && m >= -8 && !(restricted && (m == -6 || m == -8));
    const int want = offered ? m : 0;
    if (want != pad_lit) {
      tk::erase_mouse_cursor(ui);
      pad_off();
      if (want != 0) {
        pad_invert(want);
        pad_lit = want;
      }
      tk::draw_mouse_cursor(ui);
    }
  }
}

}  // namespace zano
