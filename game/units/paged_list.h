#pragma once
// ZANO's lists on the toolkit's paged list: footer items with their bands and pointer areas, and the
// autosave check on every pass.
#include <string>

#include "game/core/game.h"
#include "toolkit/paged_list.h"

namespace zano {

// Codes the lists return for their footer items (entries return their index, 0 ...).
enum FooterCode { kDone = -1, kNew = -2, kAll = -5 };

// A footer item at (x, y): its band is the label's, inverted; the pointer picks it inside `pointer`.
tk::FooterItem footer_item(Game& g, const std::string& label, int x, int y, tk::Rect pointer, int code,
                           tk::FooterRole role = tk::FooterRole::Choice, int key = 0);
tk::FooterItem prev_page_item(Game& g, int x, int y, tk::Rect pointer);
tk::FooterItem next_page_item(Game& g, int x, int y, tk::Rect pointer);
// Hooks with the automatic save checked on every pass.
tk::ListHooks list_hooks(Game& g);

}  // namespace zano
