// ROLL DIE and ADD A COMMENT: the dice box with its two numbers, the rolls shown five to a row, and the
// comment box. Both write their event only when the turn history has room for all of it.
#include <cstdio>
#include <string>
#include <vector>

#include "formats/history.h"
#include "formats/name_text.h"
#include "game/combat/combat.h"
#include "game/combat/combat_lists.h"
#include "game/core/messages.h"
#include "game/units/units.h"
#include "toolkit/menu.h"
#include "toolkit/panel.h"

namespace zano {

using namespace combat_detail;

namespace {

constexpr int kRowX1 = 243, kRowY1 = 157, kRowX2 = 395, kRowY2 = 171;
constexpr int kPerRow = 5;

std::string two_wide(int v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%2i", v);
  return buf;
}

// The number of sides (row 100) or of dice (row 120), typed as up to two digits over the old one.
int edit_dice_number(Game& g, int y, int current) {
  auto& s = g.scr();
  s.bar(370, y - 2, 404, y + 10, g.dk_brown);
  const std::string digits = std::to_string(current);
  s.text(379, y, g.yellow, digits.substr(0, 2));
  const std::string t = enter_text(g, 2, 379, y, 'N', std::string_view(digits).substr(0, 2));
  int v = 0;
  int n = 0;
  for (; n < 2 && static_cast<size_t>(n) < t.size() && t[static_cast<size_t>(n)] >= '0' && t[static_cast<size_t>(n)] <= '9'; ++n)
    v = v * 10 + (t[static_cast<size_t>(n)] - '0');
  if (n == 0) v = 1;  // an empty entry counts as 1
  s.bar(370, y - 2, 404, y + 10, g.white);
  return v;
}

}  // namespace

void roll_dice(Game& g, bool record) {
  auto& s = g.scr();
  tk::Panel panel = menu_box(g, {223, 90, 415, 175});
  // The rule parts the two numbers from the roll.
  panel.decorate = [&g](plat::Screen& scr, const tk::Rect& b) { scr.line(b.x1, b.y1 + 44, b.x2, b.y1 + 44, g.magenta); };
  panel.items = {{.label = "NUMBER OF SIDES", .colour = g.black, .x = 243},
                 {.label = " NUMBER OF DICE", .colour = g.black, .x = 243},
                 {.label = "ROLL NOW"}};
  panel.first_y = 100;
  tk::ShownPanel box(g.ui, panel);
  s.text(379, 100, g.blue, two_wide(g.opt.diesides));
  s.text(379, 120, g.blue, two_wide(g.opt.num_dice_to_roll));

  // An edited row's highlight goes once its number is in, so none is left beside the next item's: the row
  // is inverted back, then its field, which the entry had cleared, is cleared again under the number.
  auto show_edited = [&](int row, int value) {
    const int y = panel.item_y(row);
    tk::highlight_generic_pick(g.ui, row, panel.box.x1, panel.box.x2 - panel.box.x1, panel.first_y, panel.step);
    s.bar(370, y - 2, 404, y + 10, g.white);
    s.text(379, y, g.blue, two_wide(value));
  };
  int pick = 3;
  while (true) {
    pick = box.choose(pick);
    if (pick == 1) {
      const int v = edit_dice_number(g, 100, g.opt.diesides);
      g.opt.diesides = static_cast<uint8_t>(v < 1 ? 1 : v);
      show_edited(1, g.opt.diesides);
      pick = 2;
    } else if (pick == 2) {
      g.opt.num_dice_to_roll = static_cast<uint8_t>(edit_dice_number(g, 120, g.opt.num_dice_to_roll));
      show_edited(2, g.opt.num_dice_to_roll);
      pick = 3;
    } else {
      break;
    }
  }

  const int dice = g.opt.num_dice_to_roll;
  const int sides = g.opt.diesides < 1 ? 1 : g.opt.diesides;
  // Room for the whole roll, and for the combat end mark that may have to follow it.
  if (record && !room_for_die_roll(g, static_cast<size_t>(dice))) {
    history_full_notice(g);
    return;
  }
  std::vector<int> results(static_cast<size_t>(dice));
  for (int& r : results) r = static_cast<int>((static_cast<int32_t>(sides) * g.p().random()) / 32768 + 1);
  if (record) record_die_roll(g, results);

  s.bar(225, 136, 414, 170, g.white);
  s.text(295, 140, g.magenta, "ROLLS:");
  s.bar(kRowX1, kRowY1, kRowX2, kRowY2, g.magenta);
  for (int i = 0; i < dice; ++i) {
    const int row_start = i - i % kPerRow;
    const int in_row = dice - row_start < kPerRow ? dice - row_start : kPerRow;
    s.text(327 - 16 * in_row + 32 * (i % kPerRow), 160, g.white, two_wide(results[static_cast<size_t>(i)]));
    if (i % kPerRow == kPerRow - 1 && i + 1 < dice) {
      top_line(g, 140, g.blue, "PLEASE HIT ANY KEY OR CLICK MOUSE TO CONTINUE ROLLS ...");
      key_or_click(g);
      s.bar(kRowX1, kRowY1, kRowX2, kRowY2, g.magenta);
    }
  }
  top_line(g, 40, g.blue, "ROLLING COMPLETED.  PLEASE HIT ANY KEY/CLICK MOUSE TO CONTINUE...");
  key_or_click(g);
  clear_top_line(g);  // the request is answered; the next box must not sit under it
}

void add_comment(Game& g) {
  auto& s = g.scr();
  std::string text;
  {
    tk::Panel panel = menu_box(g, {109, 90, 529, 135});
    panel.title = tk::PanelText{"ADD A COMMENT:  HIT ENTER WHEN DONE.", 100};
    const tk::ShownPanel box(g.ui, panel);
    s.bar(114, 118, 524, 130, g.dk_brown);
    text = enter_text(g, static_cast<int>(formats::kMaxCommentLength), 119, 120, 'A');
  }
  if (record_comment(g, text).refused == Refusal::HistoryFull) history_full_notice(g);
}

}  // namespace zano
