// The command bar, the status area with its panels, and the arrow pad.
#include "game/core/main_screen.h"

#include <array>

#include "game/core/command_loop.h"
#include "game/core/geometry.h"
#include "game/core/messages.h"

namespace zano {

namespace {

constexpr std::array<ItemBox, 8> kItemBoxes{{
    {11, 61}, {83, 141}, {163, 253}, {275, 349}, {371, 413}, {435, 501}, {523, 565}, {587, 629}}};
constexpr const char* kLetters = "UCMFGOZD";

// A terrain symbol's name, up to 12 characters; a number past the loaded symbols writes nothing.
void write_terrain_name(Game& g, int x, int y, int colour, int sym) {
  if (sym < 0 || sym >= g.syms.last_terrain_number || sym >= static_cast<int>(g.syms.hex_type.size())) return;
  draw_chars(g, x, y, colour, g.syms.hex_type[sym].name.data(), 12);
}

template <typename T>
const T* find_loc(const std::vector<T>& table, int h) {
  for (const T& r : table) {
    if (r.loc == kEndLoc) break;
    if (r.loc == h) return &r;
  }
  return nullptr;
}

}  // namespace

ItemBox item_box(int item) { return kItemBoxes[(item >= 1 && item <= 8) ? item - 1 : 0]; }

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

int letter_item(char letter) {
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
  const int k = g.black;
  box(581, 441, k);  // left
  s.line(584, 449, 594, 449, k);
  s.line(584, 449, 588, 446, k);
  s.line(584, 449, 588, 452, k);
  box(600, 422, k);  // up
  s.line(608, 425, 608, 435, k);
  s.line(608, 425, 605, 429, k);
  s.line(608, 425, 611, 429, k);
  box(600, 460, k);  // down
  s.line(608, 463, 608, 473, k);
  s.line(605, 469, 608, 473, k);
  s.line(611, 469, 608, 473, k);
  box(619, 441, k);  // right
  s.line(622, 449, 632, 449, k);
  s.line(628, 446, 632, 449, k);
  s.line(628, 452, 632, 449, k);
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
  s.bar(230, 420, 574, 476, g.white);
  // The panel's lines run on to the pad's frame at x 575-576.
  s.line(230, 477, 576, 477, g.magenta);
  s.line(230, 478, 576, 478, g.magenta);
  draw_arrow_pad(g);
}

void clear_units_panel(Game& g) { g.scr().bar(230, 420, 574, 476, 0); }

void draw_drop_down_panel(Game& g, int x1, int y1, int x2, int y2, int tab_x1, int tab_x2) {
  auto& s = g.scr();
  draw_box(g, x1, y1, x2, y2, g.magenta);
  // The tab opens the panel's top edge under the item and joins it to the bar.
  s.bar(tab_x1 + 1, 16, tab_x2 - 1, y1, g.white);
  s.line(tab_x1, 16, tab_x1, y1, g.magenta);
  s.line(tab_x2, 16, tab_x2, y1, g.magenta);
}

void show_hex_info(Game& g, int h) {
  auto& s = g.scr();
  s.bar(58, 423, 113, 431, g.white);
  s.bar(10, 434, 113, 476, g.white);
  s.bar(124, 423, 227, 476, g.white);
  if (h < 0 || h >= hex_count(g) || h >= static_cast<int>(g.map.hex.size())) return;

  const bool grid = hex_label(g, h) == 1;
  print_hex_label(g, h, 58, 423, grid ? g.blue : g.black);

  const hex_struct& hx = g.map.hex[h];
  write_terrain_name(g, 10, 434, g.black, hx.ter);
  if (hx.ter2 != 0) write_terrain_name(g, 10, 445, g.black, hx.ter2);
  if (hx.other & kHasPlacename) {
    if (const city_struct* c = find_loc(g.map.cities, h)) {
      draw_chars(g, 10, 456, g.red, c->name.data(), 12);
      if (c->sym != 0) write_terrain_name(g, 10, 467, g.red, c->sym);
    }
  }
  for (int i = 0; i < 5; ++i) {
    if (!(hx.other & (kHasC1 >> i))) continue;
    const c_struct* c = find_loc(g.map.hex_c[i], h);
    if (c && c->sym != 0) write_terrain_name(g, 124, 423 + 11 * i, g.black, c->sym);
  }
}

void show_units_in_hex(Game& g, int h) {
  auto& s = g.scr();
  s.bar(230, 420, 574, 476, g.white);
  // The thirteenth name reaches below the panel; clear what a previous one left there.
  s.line(230, 477, 576, 477, g.magenta);
  s.line(230, 478, 576, 478, g.magenta);
  s.line(230, 479, 574, 479, 0);
  if (h < 0 || h >= static_cast<int>(g.work.unit_in_hex.size())) return;
  const int count = g.work.unit_in_hex[h];
  if (count <= 0) return;
  static constexpr int kX[3] = {242, 354, 466};
  static constexpr int kY[5] = {425, 438, 451, 464, 477};
  int written = 0;
  for (const units& u : g.saved.unit_info) {
    if (u.loc == kEndLoc || written >= count || written >= 13) break;
    if (u.loc != h || u.unitnum == -1) continue;
    if (u.class_ >= 0 && u.class_ < static_cast<int>(g.saved.classes.size()))
      draw_chars(g, kX[written % 3], kY[written / 3], g.blue, g.saved.classes[u.class_].name.data(), 12);
    ++written;
  }
}

}  // namespace zano
