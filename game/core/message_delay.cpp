// The pause after an event message, in real time rather than in polls, and its setting.
#include "game/core/message_delay.h"

#include <cstdio>

#include "game/core/dialogs.h"
#include "game/core/waits.h"
#include "toolkit/box.h"
#include "toolkit/mouse.h"

namespace zano {

namespace {
constexpr int kSliceMs = 10;
}

DelayEnd message_delay(Game& g) {
  const int d = g.opt.history_delay;
  if (d >= 10) {
    wait_key_or_click(g);
    return DelayEnd::Waited;
  }
  for (int waited = 0; waited < d * 100; waited += kSliceMs) {
    if (g.p().key_waiting()) return DelayEnd::Key;
    // A button held down ends the pause and stays for the caller; a press already over is taken.
    if (g.ui.mouse == 'Y' && (g.p().mouse_position().buttons != 0 || tk::mouse_click(g.ui, 'A') == 'Y'))
      return DelayEnd::Click;
    g.p().pause_ms(kSliceMs);
  }
  return DelayEnd::Elapsed;
}

void set_message_delay(Game& g) {
  tk::Box box(g.scr(), {400, 50, 556, 255}, {.fill = g.white, .frame = g.magenta});
  auto& s = g.scr();
  s.text(410, 60, g.magenta, "SET MESSAGE DELAY");
  for (int i = 0; i < 10; ++i) {
    char digit[4];
    std::snprintf(digit, sizeof digit, "%1i", i);
    s.text(474, 90 + 15 * i, g.blue, digit);
  }
  s.text(470, 240, g.blue, "10");
  const int current = g.opt.history_delay <= 10 ? g.opt.history_delay : 10;
  const int pick = menu(g, 400, 50, 156, 90, 11, current + 1, 15);
  if (pick >= 1 && pick <= 11) g.opt.history_delay = static_cast<uint8_t>(pick - 1);
}

}  // namespace zano
