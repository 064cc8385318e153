// Choosing a hex with units, then units in it: the in-hex list with tagging, ALL and the values panel.
#include <algorithm>

#include "game/core/geometry.h"
#include "game/core/hex_label.h"
#include "game/core/messages.h"
#include "game/shell/command_loop.h"
#include "game/units/paged_list.h"
#include "game/units/units.h"
#include "toolkit/box.h"
#include "toolkit/mouse.h"

namespace zano {

namespace {

// Lets the player pick a hex and then units in it, leaving their indices in g.work.array, closed
// by -1. A hex with one unit is settled at once; otherwise the list opens and each pick tags or
// untags a unit. The purpose number selects the prompt, the battle list whose units are taken
// over, and the colours and status letters of the rows. Tagging by hand stops at 40, while ALL
// takes up to 50. Callers read the result from the array, which may be empty even when a hex was
// chosen.
constexpr int kMaxTagged = 40;

// The live units of hex h in table order.
std::vector<int> units_in_hex(const Game& g, int h) {
  std::vector<int> v;
  const auto& t = g.saved.unit_info;
  for (size_t i = 0; i < t.size(); ++i) {
    // Records after the end record are not units, even if their loc happens to match.
    if (t[i].loc == kEndLoc) break;
    if (t[i].loc == h && t[i].unitnum != -1) v.push_back(static_cast<int>(i));
  }
  return v;
}

// No count is stored anywhere: the first -1 is the end, so a gap would hide all entries after it.
int list_length(const std::array<int16_t, 51>& a, int cap) {
  int n = 0;
  while (n < cap && a[n] != -1) ++n;
  return n;
}

bool in_list(const int16_t* a, int cap, int u) {
  for (int i = 0; i < cap && a[i] != -1; ++i)
    if (a[i] == u) return true;
  return false;
}

// Moves every unit of the hex that is in `from` (50 entries) into `array`, closing the gaps.
void take_over(Game& g, std::array<int16_t, 50>& from, const std::vector<int>& here) {
  auto& arr = g.work.array;
  // w never passes i, so entries can be moved down in place. With 7, 9, 4 in from and 9 in this
  // hex, array gains 9 and from becomes 7, 4, -1. If array is full, the unit stays in from.
  int w = 0, n = list_length(arr, 50);
  for (int i = 0; i < 50 && from[i] != -1; ++i) {
    const bool mine = std::find(here.begin(), here.end(), from[i]) != here.end();
    if (mine && n < 50) arr[n++] = from[i];
    else from[w++] = from[i];
  }
  for (int i = w; i < 50; ++i) from[i] = -1;
}

const char* prompt_of(UnitPurpose purpose) {
  switch (purpose) {
    case UnitPurpose::Move: return "SELECT HEX CONTAINING UNITS TO MOVE.";
    case UnitPurpose::Remove: return "SELECT HEX IN WHICH TO REMOVE UNITS.";
    case UnitPurpose::EditInfo: return "SELECT HEX CONTAINING UNITS TO HAVE INFO CHANGED.";
    case UnitPurpose::ChangeClass: return "SELECT HEX CONTAINING UNITS TO HAVE CLASS CHANGED.";
    default: return nullptr;
  }
}

// The tagged units of `array`, up to its first -1.
std::vector<int> tagged(const std::array<int16_t, 51>& arr) {
  std::vector<int> v;
  for (int i = 0; i < 50 && arr[i] != -1; ++i) v.push_back(arr[i]);
  return v;
}

}  // namespace

HexPick select_hex_with_units(Game& g, UnitPurpose purpose) {
  for (int i = 0; i < 50; ++i) g.work.array[i] = -1;
  if (const char* p = prompt_of(purpose)) message_bar(g, 40, p);
  g.scr().text(560, 4, g.red, "DONE (F1)");
  while (true) {
    const int h = select_hex(g, -1, 1, 0, 0);
    if (h < 0) return {};
    if (h >= hex_count(g)) continue;
    const std::vector<int> here = units_in_hex(g, h);
    if (here.empty()) {
      no_units_notice(g);
      continue;
    }
    if (here.size() == 1) {
      g.work.array[0] = static_cast<int16_t>(here[0]);
      return {h, {here[0]}};
    }
    return {h, select_units_in_hex(g, h, purpose).units};
  }
}

UnitPick select_units_in_hex(Game& g, int hex, UnitPurpose purpose) {
  const std::vector<int> here = units_in_hex(g, hex);
  auto& arr = g.work.array;
  for (int i = 0; i < 50; ++i) arr[i] = -1;
  if (purpose == UnitPurpose::Attack) take_over(g, g.work.attacking_array, here);
  if (purpose == UnitPurpose::Defend) take_over(g, g.work.defending_array, here);

  auto& s = g.scr();
  tk::erase_mouse_cursor(g.ui);
  s.bar(230, 420, 574, 476, g.red);
  s.text(322, 420, g.yellow, "VALUES FOR THIS UNIT");
  s.text(240, 440, g.yellow, "UNIT:");
  s.text(240, 452, g.yellow, "CLASS:");

  // Rows toggled in this list keep the colour of their last toggle when a page is drawn again.
  std::vector<int> toggled(here.size(), -1);
  auto row_colour = [&](int i) {
    const int u = here[i];
    if (toggled[i] >= 0) return toggled[i];
    if (purpose == UnitPurpose::Attack && (in_list(g.work.attacking_array.data(), 50, u) ||
                         in_list(g.work.defending_array.data(), 50, u) || in_list(arr.data(), 50, u)))
      return static_cast<int>(g.magenta);
    return in_list(arr.data(), 50, u) ? 4 : static_cast<int>(g.blue);
  };

  tk::ListLayout lay;
  lay.rows = 10;
  lay.columns = {{134, 131, 304, 110, 334}};
  lay.row_y0 = 130;
  lay.row_dy = 15;
  lay.ptr_origin = 127;
  lay.ptr_y1 = 128;
  lay.ptr_y2 = 279;
  lay.down_to = 0;  // DONE
  std::vector<tk::FooterItem> foot = {
      footer_item(g, "DONE(F1)", 110, 285, {110, 280, 181, 295}, kDone, tk::FooterRole::Choice, tk::F1),
      prev_page_item(g, 190, 285, {182, 280, 229, 295}),
      next_page_item(g, 238, 285, {230, 280, 277, 295}),
      footer_item(g, "ALL", 286, 285, {278, 280, 334, 295}, kAll, tk::FooterRole::Choice, tk::F2)};
  tk::ListHooks hooks = list_hooks(g);
  hooks.draw_page = [&](tk::PagedList&) { s.bar(101, 126, 335, 299, g.white); };
  hooks.draw_entry = [&](int i, int, int y) {
    const units& u = g.saved.unit_info[here[i]];
    const int colour = row_colour(i);
    s.bar(106, y - 2, 330, y + 9, g.white);
    const int num = static_cast<uint16_t>(u.unitnum);
    s.text(134, y, colour, padded_number(num, 4));
    draw_ordinal_suffix(g, num, 174, y, colour);
    draw_class_name(g, u.class_, 206, y, colour);
    if (purpose == UnitPurpose::Move) {
      if (u.status & kMoved) s.text(310, y, g.red, "M");
      if (u.status & (kAttacked | kDefended)) s.text(320, y, g.red, "C");
    } else {
      if (u.status & kAttacked) s.text(310, y, g.red, "A");
      if (u.status & kDefended) s.text(320, y, g.red, "D");
    }
  };
  hooks.on_current = [&](int i) {
    if (i < 0) return;
    const units& u = g.saved.unit_info[here[i]];
    s.bar(304, 440, 565, 460, g.red);
    for (int k = 0; k < 6; ++k) s.text(304 + 47 * k, 440, g.white, padded_number(stored_value(u.values[k]), 3));
    if (u.class_ >= 0 && u.class_ < class_count(g))
      for (int k = 0; k < 6; ++k)
        s.text(304 + 47 * k, 452, g.white, padded_number(stored_value(g.saved.classes[u.class_].value[k]), 3));
  };

  bool all = false;
  {
    tk::Box box(g.scr(), {100, 100, 336, 300}, {.fill = g.white, .frame = g.magenta});
    s.text(138, 110, g.black, "UNITS IN HEX:");
    if (g.opt.use_mapsheets == 1) print_hex_label(g, hex, 250, 110, g.black);
    else s.text(250, 110, g.black, padded_number(hex, 6));
    tk::PagedList list(g.ui, lay, foot, static_cast<int>(here.size()), hooks);
    list.open(tk::ListPos::entry(0));
    while (true) {
      const int c = list.run();
      if (c < 0) {
        all = c == kAll;
        break;
      }
      const int u = here[c];
      int n = list_length(arr, 50);
      auto it = std::find(arr.begin(), arr.begin() + n, u);
      if (it != arr.begin() + n) {
        std::copy(it + 1, arr.begin() + n, it);
        arr[n - 1] = -1;
        toggled[c] = g.yellow;
      } else if (n < kMaxTagged) {
        arr[n] = static_cast<int16_t>(u);
        toggled[c] = 4;
      }
      list.redraw_entry(c);
    }
    tk::erase_mouse_cursor(g.ui);
  }
  s.bar(230, 420, 574, 476, 0);
  if (all)
    for (int i = 0; i < 50; ++i) arr[i] = i < static_cast<int>(here.size()) ? static_cast<int16_t>(here[i]) : -1;
  return {tagged(arr), all};
}

}  // namespace zano
