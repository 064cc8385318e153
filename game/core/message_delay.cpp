// The pause after an event message, in real time rather than in polls, and its setting.
#include "game/core/message_delay.h"

#include <string>

#include "game/core/dialogs.h"
#include "game/core/waits.h"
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
  tk::Panel panel = menu_box(g, {400, 50, 556, 255});
  panel.title = tk::PanelText{"SET MESSAGE DELAY", 60};
  for (int i = 0; i <= 10; ++i) panel.items.push_back({.label = std::to_string(i)});
  panel.first_y = 90;
  panel.step = 15;
  panel.current = (g.opt.history_delay <= 10 ? g.opt.history_delay : 10) + 1;
  const int pick = panel.run(g.ui);
  if (pick >= 1 && pick <= 11) g.opt.history_delay = static_cast<uint8_t>(pick - 1);
}

}  // namespace zano
