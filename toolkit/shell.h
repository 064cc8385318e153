#pragma once
// What every program of the suite stands on: the platform with the toolkit's state, the colour slots
// bound by its palette, one key type, the waits for a key or a click, message boxes and text entry.
// A program's own state struct derives from Shell, so its screens write s.white, s.ui, s.scr().
#include <functional>
#include <string>

#include "platform/platform.h"
#include "toolkit/palette.h"
#include "toolkit/panel.h"
#include "toolkit/text_entry.h"
#include "toolkit/ui.h"

namespace tk {

// A key as the screens compare it: its character code (Enter 13, Esc 27, Backspace 8, Tab 9, 'A' ...),
// or kExtended + the scan code for a key that makes no character (it arrives as 0, then the scan code).
enum Key : int {
  kNoKey = 0,
  kBackspace = 8,
  kTab = 9,
  kEnter = 13,
  kEsc = 27,
  kExtended = 0x100,
  kF1 = kExtended + 59,
  kF2 = kExtended + 60,
  kUp = kExtended + 72,
  kDown = kExtended + 80,
  kLeft = kExtended + 75,
  kRight = kExtended + 77,
  kPgUpKey = kExtended + 73,
  kPgDnKey = kExtended + 81,
  kHomeKey = kExtended + 71,
  kEndKey = kExtended + 79,
  // Not keys: a button press, for the routines that take keys and clicks alike.
  kLeftClick = 0x1000,
  kRightClick = 0x1001,
};

constexpr bool is_extended(Key k) { return k >= kExtended && k < kLeftClick; }
constexpr int scan_of(Key k) { return is_extended(k) ? k - kExtended : 0; }
constexpr Key extended_key(int scan) { return static_cast<Key>(kExtended + scan); }

// One whole key (both bytes of an extended key); waits for it.
Key read_key(Ui& ui);
// A key, else a left or a right button press, without waiting; kNoKey when there is none.
Key poll_input(Ui& ui);

// How a box waits for its answer.
struct WaitForm {
  bool flush_first = false;         // keys typed before the box do not answer it
  bool drop_earlier_press = false;  // nor does a press counted before it
  const char* buttons = "A";        // the buttons that answer, queried in this order; "" keys only
  bool flush_after = false;         // keys typed ahead of the answer are dropped with it
  bool drop_press_with_key = false;  // a press made while a key answered goes with the key
  bool pointer = false;              // the mouse pointer shown while it waits
};
// Until a key (read whole) or a press of one of the form's buttons. The key, or kNoKey for a press.
Key wait_key_or_click(Ui& ui, const WaitForm& form = {});

// A box without choices (its items, if any, are only drawn): shown, then the wait, then the screen
// under it put back.
void message_box(Ui& ui, const Panel& box, const WaitForm& wait);

// text_array edited by edit_text_array until Enter or Esc; an extended key's scan code is taken and
// typing goes on. kEnter or kEsc.
Key enter_text(Ui& ui, int length, int x, int y, const TextForm& form);

// A line of text held in a string: the text shown at (x, y), typed onto at the end, Backspace removing
// the last character. Ends on Enter, Esc or any key that makes no printable character and returns it;
// characters past max or refused by accept are ignored.
struct LineForm {
  int max = 20;
  int x = 0, y = 0;
  int text_colour = 0, field_colour = 0;
  std::function<bool(char)> accept{};  // nothing: every printable character
};
Key edit_line(Ui& ui, std::string& text, const LineForm& form);

struct Shell : ColourSlots {
  explicit Shell(plat::Platform& platform, const ColourSlots& slots = {}) : ColourSlots(slots), ui(platform) {}
  Ui ui;
  plat::Platform& p() { return ui.p; }
  plat::Screen& scr() { return ui.scr(); }
  ColourSlots& slots() { return *this; }
  const ColourSlots& slots() const { return *this; }
  // Programs the palette and binds the slots to it.
  void use_palette(const Palette& palette) { program_palette(scr(), palette, slots()); }
};

}  // namespace tk
