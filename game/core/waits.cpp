// Waiting for the player: a key, a key or a time, a key or a click, and the message delay.
#include "game/core/waits.h"

#include "toolkit/mouse.h"
#include "toolkit/saved_area.h"

namespace zano {

int wait_key(Game& g) {
  tk::KeysOnlyScreen keys_only(g.ui);
  int k = g.p().read_key();
  if (k == 0) return 256 + g.p().read_key();
  return k;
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

void wait_key_or_click(Game& g) {
  tk::SavedArea under(g.scr(), 0, 0, 639, 18);
  clear_top_line(g);
  g.scr().text(155, 4, g.blue, "HIT ANY KEY OR CLICK MOUSE TO CONTINUE...");
  tk::draw_mouse_cursor(g.ui);
  while (true) {
    if (g.p().key_waiting()) {
      wait_key(g);
      break;
    }
    if (tk::mouse_click(g.ui, 'A') == 'Y') break;
  }
  tk::erase_mouse_cursor(g.ui);
}

}  // namespace zano
