#include "game/shell/game_files.h"
#include "game/units/paged_list.h"

namespace zano {

tk::FooterItem footer_item(Game& g, const std::string& label, int x, int y, tk::Rect pointer, int code,
                           tk::FooterRole role, int key) {
  tk::FooterItem f;
  f.label = label;
  f.x = x;
  f.y = y;
  f.colour = g.blue;
  // At 8 pixels a character, DONE at x 110 gets a band from 108 to 143.
  f.band = {x - 2, y - 2, x + 8 * static_cast<int>(label.size()) + 1, y + 9};
  f.pointer = pointer;
  f.code = code;
  f.role = role;
  f.key = key;
  return f;
}

tk::FooterItem prev_page_item(Game& g, int x, int y, tk::Rect pointer) {
  return footer_item(g, "PGUP", x, y, pointer, 0, tk::FooterRole::PrevPage);
}

tk::FooterItem next_page_item(Game& g, int x, int y, tk::Rect pointer) {
  return footer_item(g, "PGDN", x, y, pointer, 0, tk::FooterRole::NextPage);
}

tk::ListHooks list_hooks(Game& g) {
  tk::ListHooks h;
  h.each_pass = [&g] {
    if (g.opt.autosave == 1) check_autosave(g);
  };
  return h;
}

}  // namespace zano
