// Waiting for the player: a key, a key or a time, a key or a click, and the message delay.
#include "game/core/waits.h"

#include "toolkit/mouse.h"
#include "toolkit/saved_area.h"

namespace zano {

tk::Key wait_key(Game& g) {
  tk::KeysOnlyScreen keys_only(g.ui);
  return tk::read_key(g.ui);
}

void wait_key_or_timeout(Game& g, int ms) {
  tk::KeysOnlyScreen keys_only(g.ui);
  // Polls with short pauses so an idle wait does not spin; ends early on a key.
  for (int waited = 0; waited < ms; waited += 10) {
    if (g.p().key_waiting()) {
      wait_key(g);
      return;
    }
    g.p().pause_ms(10);
  }
}

void clear_top_line(Game& g) { g.scr().bar(0, 0, 639, 15, g.white); }

tk::Key wait_key_or_click(Game& g) {
  tk::SavedArea under(g.scr(), 0, 0, 639, 18);
  clear_top_line(g);
  g.scr().text(155, 4, g.blue, "HIT ANY KEY OR CLICK MOUSE TO CONTINUE...");
  return tk::wait_key_or_click(g.ui, {.drop_press_with_key = true, .pointer = true});
}

}  // namespace zano
