#pragma once
// The shared hex cursor: an object holding its state with one handler each for keys, presses, pointer
// moves and the blink. Its forms are configurations: the normal blinking cursor with the status panels,
// the box that picks a zoom area, the restricted cursor of movement entry, and pick forms of its callers.
#include <cstdint>
#include <functional>
#include <optional>

#include "game/core/game.h"

namespace zano {

// The form numbers callers pass to select_hex.
enum class CursorForm : int { Normal = 1, Box = 2, Restricted = 4 };

// What select_hex gives besides a hex number.
enum CursorResult : int { kCursorCancelled = -1, kCursorMinus = -10 };

struct CursorConfig {
  bool box = false;           // a box of box_w x box_h pixels, standing on even columns and rows
  int box_w = 0, box_h = 0;
  bool blink = true;          // the highlight toggles every 5 ticks
  bool panels = true;         // the hex information and units panels follow the cursor
  bool redraw_key = true;     // R and the pad's R box redraw the map
  bool goto_key = true;       // G and the pad's G box run goto
  bool minus_ends = false;    // "-" ends with kCursorMinus
  bool jump_steps = false;    // a pad step moves scroll_jump_size hexes
  // Called after a scroll, redraw or goto drew the view afresh (cursor mark and pointer off), so a
  // caller can put back marks of its own that the drawing took away.
  std::function<void()> after_view_drawn;

  static CursorConfig normal() { return {}; }
  static CursorConfig box_of(int w, int h) {
    CursorConfig c;
    c.box = true;
    c.box_w = w;
    c.box_h = h;
    c.blink = c.panels = false;
    c.jump_steps = true;
    return c;
  }
  static CursorConfig restricted() {
    CursorConfig c;
    c.redraw_key = c.goto_key = false;
    c.minus_ends = true;
    return c;
  }
  // A form number as callers pass it (any other number is the normal cursor).
  static CursorConfig of_form(int form, int w, int h);
};

class HexCursor {
 public:
  HexCursor(Game& g, CursorConfig config, int start);
  // Runs until a hex is chosen (its number) or the cursor is left (kCursorCancelled, kCursorMinus).
  int run();

  // The handlers; each returns a result when it ends the selection.
  std::optional<int> on_key(tk::Key key);
  std::optional<int> on_press();
  void on_pointer_move();
  void on_blink();

  int hex() const { return cur_; }

 private:
  void mark();
  void mark_on();
  void mark_off();
  void show_panels();
  void pad_invert(int pick);
  void pad_off();
  int finish(int result, bool clear_panel);
  bool act(int what);
  bool view_action(int what);
  int target_of(int h) const;

  Game& g_;
  CursorConfig cfg_;
  int cur_ = 0;
  bool lit_ = false;    // the highlight or the box is on the screen
  int pad_lit_ = 0;     // the pad box (mouse_pick value) shown inverted, 0 none
  int pointed_ = -1;    // the pointer's last target
  uint32_t last_toggle_ = 0;
};

// select_hex(start, mode, width, height): start -1 is the hex under the pointer or the view's middle.
int select_hex(Game& g, int start, int mode, int width, int height);
int select_hex(Game& g, int start, const CursorConfig& config);
void highlight_hex(Game& g, int h);
// The box cursor's outline for a box of w x h pixels at hex h's cell, drawn or removed by inversion.
void toggle_box_cursor(Game& g, int h, int w, int hgt);

}  // namespace zano
