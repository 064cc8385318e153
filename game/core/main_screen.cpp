// The command bar, the status area with its panels, and the arrow pad.
#include "game/core/main_screen.h"

#include <algorithm>
#include <array>

#include "game/core/dialogs.h"

namespace zano {

namespace {

// In the order of kLetters: entry i belongs to item i + 1.
constexpr std::array<ItemBox, 8> kItemBoxes{{
    {11, 61}, {83, 141}, {163, 253}, {275, 349}, {371, 413}, {435, 501}, {523, 565}, {587, 629}}};
constexpr const char* kLetters = "UCMFGOZD";

}  // namespace

// An item outside 1-8 gets item 1's box instead of an index past the table.
ItemBox item_box(int item) { return kItemBoxes[(item >= 1 && item <= 8) ? item - 1 : 0]; }

// Each limit is the middle of the gap between two neighbouring boxes, such as (61 + 83) / 2 = 72,
// so a pointer between boxes gets the nearer one. The limits must move with kItemBoxes.
int item_at_x(int x) {
  if (x <= 72) return 1;
  if (x <= 152) return 2;
  if (x <= 264) return 3;
  if (x <= 360) return 4;
  if (x <= 424) return 5;
  if (x <= 512) return 6;
  if (x <= 576) return 7;
  return 8;
}

char item_letter(int item) { return (item >= 1 && item <= 8) ? kLetters[item - 1] : 0; }

const char* item_name(int item) {
  static constexpr const char* kNames[] = {"UNITS", "COMBAT", "MOVE UNITS", "FEATURES", "GOTO", "OPTIONS", "ZOOM", "DONE"};
  return (item >= 1 && item <= 8) ? kNames[item - 1] : "";
}

int letter_item(char letter) {
  // Stopping at 8 keeps the string's closing zero out of the search, so the 0 that item_letter
  // returns for a bad item finds no item here.
  for (int i = 0; i < 8; ++i)
    if (kLetters[i] == letter) return i + 1;
  return 0;
}

void draw_command_bar(Game& g) {
  auto& s = g.scr();
  s.bar(0, 0, 639, 15, g.white);
  s.line(0, 16, 639, 16, g.magenta);
  s.line(0, 17, 639, 17, g.magenta);
  s.text(16, 4, g.dk_gray, "UNITS    COMBAT    MOVE UNITS    FEATURES    GOTO    OPTIONS    ZOOM    DONE");
  // The blue initials overprint the gray words from the same origin, so both strings must keep the
  // same spacing: the C is at column 9 in each.
  s.text(16, 4, g.blue, "U        C         M             F           G       O          Z       D");
}

void highlight_item(Game& g, int item) {
  const ItemBox b = item_box(item);
  g.scr().invert_rect(b.x1, 2, b.x2, 13);
}

void draw_arrow_pad(Game& g) {
  auto& s = g.scr();
  auto box = [&](int x1, int y1, int frame) {
    s.bar(x1, y1, x1 + 16, y1 + 16, g.white);
    s.rectangle(x1, y1, x1 + 16, y1 + 16, frame);
  };
  // Each arrow: its box's corner, then the shaft and the two strokes of the head.
  struct Arrow {
    int x, y;
    std::array<std::array<int, 4>, 3> strokes;
  };
  static constexpr std::array<Arrow, 4> kArrows{{
      {581, 441, {{{584, 449, 594, 449}, {584, 449, 588, 446}, {584, 449, 588, 452}}}},  // left
      {600, 422, {{{608, 425, 608, 435}, {608, 425, 605, 429}, {608, 425, 611, 429}}}},  // up
      {600, 460, {{{608, 463, 608, 473}, {605, 469, 608, 473}, {611, 469, 608, 473}}}},  // down
      {619, 441, {{{622, 449, 632, 449}, {628, 446, 632, 449}, {628, 452, 632, 449}}}},  // right
  }};
  const int k = g.black;
  for (const Arrow& a : kArrows) {
    box(a.x, a.y, k);
    for (const auto& l : a.strokes) s.line(l[0], l[1], l[2], l[3], k);
  }
  box(600, 441, g.red);
  s.text(604, 446, g.red, "R");
  box(581, 422, g.red);
  s.text(585, 427, g.red, "G");
  const int m = g.magenta;
  s.line(575, 420, 575, 478, m);
  s.line(576, 420, 576, 478, m);
  s.line(638, 420, 638, 476, m);
  s.line(639, 420, 639, 476, m);
  s.line(577, 477, 638, 477, m);
  s.line(577, 478, 639, 478, m);
}

// out is written only when the result is true.
bool pad_box_rect(int pick, PadBox& out) {
  switch (pick) {
    case -2: out = {pick, 581, 441, 597, 457}; return true;
    case -3: out = {pick, 619, 441, 635, 457}; return true;
    case -4: out = {pick, 600, 422, 616, 438}; return true;
    case -5: out = {pick, 600, 460, 616, 476}; return true;
    case -6: out = {pick, 600, 441, 616, 457}; return true;
    case -7: out = {pick, 555, 2, 637, 14}; return true;
    case -8: out = {pick, 581, 422, 597, 438}; return true;
    default: return false;
  }
}

void draw_status_frame(Game& g) {
  auto& s = g.scr();
  s.line(0, 418, 639, 418, g.magenta);
  s.line(0, 419, 639, 419, g.magenta);
  // The white stops at x 574 because the pad's left frame takes 575-576.
  s.bar(230, 420, 574, 476, g.white);
  // The panel's lines run on to the pad's frame at x 575-576.
  s.line(230, 477, 576, 477, g.magenta);
  s.line(230, 478, 576, 478, g.magenta);
  draw_arrow_pad(g);
}

// Covers the same rectangle that draw_status_frame fills white, so the bottom lines at rows
// 477-478 stay.
void clear_units_panel(Game& g) { g.scr().bar(230, 420, 574, 476, 0); }

namespace {

// The tab opens the panel's top edge under the item and joins it to the bar.
void draw_drop_down_tab(Game& g, int y1, int tab_x1, int tab_x2) {
  auto& s = g.scr();
  s.bar(tab_x1 + 1, 16, tab_x2 - 1, y1, g.white);
  s.line(tab_x1, 16, tab_x1, y1, g.magenta);
  s.line(tab_x2, 16, tab_x2, y1, g.magenta);
}

}  // namespace

void draw_drop_down_panel(Game& g, int x1, int y1, int x2, int y2, int tab_x1, int tab_x2) {
  draw_box(g, x1, y1, x2, y2, g.magenta);
  draw_drop_down_tab(g, y1, tab_x1, tab_x2);
}

tk::Panel drop_down(Game& g, int bar_item, const tk::Rect& box) {
  const ItemBox tab = item_box(bar_item);
  return {.box = box,
          .style = {.fill = g.white, .frame = g.magenta},
          .saved = tk::Rect{std::min(box.x1, tab.x1), 16, std::max(box.x2, tab.x2), box.y2},
          .decorate =
              [&g, tab](plat::Screen&, const tk::Rect& b) {
                // The tab over the box's top edge, as a drop-down panel draws it (the box is drawn already).
                draw_drop_down_tab(g, b.y1, tab.x1, tab.x2);
              },
          .item_colour = g.blue,
          .form = menu_form(g)};
}

}  // namespace zano
