#pragma once
// Vertical menus over text already drawn, and the highlight toggle.
#include <functional>

#include "toolkit/ui.h"

namespace tk {

struct MenuForm {
  bool flush_first = false;    // ZANO: discard keys and wait for buttons to be released first
  bool esc_returns = false;    // baleway: Esc returns -27
  std::function<void()> each_pass;  // ZANO: the autosave check on every pass
};

int generic_menu_block(Ui& ui, int x, int y, int width, int firsty, int picks, int curpick, int step,
                       const MenuForm& form = {});
void highlight_generic_pick(Ui& ui, int n, int x, int width, int firsty, int step);

}  // namespace tk
