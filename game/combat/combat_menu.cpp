// The COMBAT drop-down, the two combat sequences, picking a combat's units and the combat records.
#include <algorithm>

#include "formats/history.h"
#include "game/combat/combat.h"
#include "game/combat/combat_lists.h"
#include "game/core/commands.h"
#include "game/core/geometry.h"
#include "game/core/main_screen.h"
#include "game/core/messages.h"
#include "game/map_view/map_drawing.h"
#include "game/shell/command_loop.h"
#include "game/units/units.h"
#include "toolkit/panel.h"

namespace zano {

using namespace combat_detail;

namespace {

constexpr int kCombatItem = 2;  // COMBAT on the command bar

// One side of the picking: hexes chosen one after another until F1, their chosen units appended.
void pick_side(Game& g, const char* prompt, UnitPurpose purpose, std::array<int16_t, 50>& list) {
  while (true) {
    top_line(g, 40, g.blue, prompt);
    g.scr().text(560, 4, g.red, "DONE (F1)");
    const int h = select_hex(g, -1, 1, 0, 0);
    if (h < 0) return;
    if (h >= hex_count(g) || g.unit_in_hex[static_cast<size_t>(h)] == 0) {
      no_units_notice(g);
      continue;
    }
    // Takes this hex's units out of the list first, so a hex chosen again shows its earlier choice.
    const UnitPick pick = select_units_in_hex(g, h, purpose);
    size_t n = 0;
    while (n < list.size() && list[n] != -1) ++n;
    for (size_t i = 0; i < pick.units.size() && n < static_cast<size_t>(kPickLimit); ++i)
      list[n++] = static_cast<int16_t>(pick.units[i]);
    // The cursor may have left the view; a hex out of it is not drawn.
    if (hex_in_view(g, h)) draw_units_in_hex(g, h, 1, 2);
  }
}

// Picks a combat's units until the summary is left with a key other than R.
void pick_and_confirm(Game& g) {
  bool first = true;
  while (true) {
    pick_combat_units(g, first);
    first = false;
    if (show_combat_summary(g, 1, 0, kFromUnits, 0) == 1) return;
    clear_combat_highlights(g, kFromUnits);
    reset_unit_lists(g);
  }
}

bool set_up_another_attack(Game& g) {
  tk::Panel ask = menu_box(g, {240, 90, 436, 150});
  ask.title = tk::PanelText{"SET UP ANOTHER ATTACK?", 100, -1, 250};
  ask.items = {{.label = "YES"}, {.label = "NO-DONE"}};
  ask.centre_x = 342;
  ask.first_y = 120;
  ask.step = 15;
  return ask.run(g.ui) == 1;
}

// Rolls, comment and results of the combat in the lists, then its end mark.
void resolve_combat(Game& g) {
  roll_dice(g, true);
  add_comment(g);
  apply_combat_results(g);
}

void one_at_a_time(Game& g) {
  pick_and_confirm(g);
  if (!record_combat(g)) {
    clear_combat_highlights(g, kFromUnits);
    return;
  }
  resolve_combat(g);
  clear_combat_highlights(g, kFromUnits);
  close_combat(g);
}

void identify_all_then_resolve(Game& g) {
  int identified = 0;
  while (true) {
    pick_and_confirm(g);
    const bool recorded = record_combat(g);
    clear_combat_highlights(g, kFromUnits);
    if (!recorded) break;
    ++identified;
    if (!set_up_another_attack(g)) break;
  }
  // Nothing of this batch reached the history: resolving now would take an older batch for it.
  if (identified == 0) return;
  close_combat(g);

  auto& hist = g.saved.history;
  const int first = static_cast<int>(formats::batch_first_combat(hist));
  const int base = first - 1;
  // The resolution copies are combats too; the batch is done at the last combat it held.
  const int last = static_cast<int>(formats::count_combats(hist));
  for (int k = first; k <= last; ++k) {
    const int next = find_combat(g, k, kFromUnits);
    if (next < 0) break;
    if (!record_combat_copy(g)) {
      clear_combat_highlights(g, kFromUnits);
      break;
    }
    show_combat_summary(g, 2, k, kFromUnits, base);
    resolve_combat(g);
    close_combat(g);
    clear_combat_highlights(g, kFromUnits);
    if (static_cast<size_t>(next) < hist.size() && hist[static_cast<size_t>(next)] == formats::kCombatEnd) break;
  }
}

}  // namespace

void pick_combat_units(Game& g, bool first) {
  if (first) reset_unit_lists(g);
  pick_side(g, "MOVE CURSOR TO AN ATTACKING HEX AND SELECT IT.", UnitPurpose::Attack, g.work.attacking_array);
  pick_side(g, "MOVE CURSOR TO A DEFENDING HEX AND SELECT IT.", UnitPurpose::Defend, g.work.defending_array);
}

namespace {

// A refusal of the history's writers gets its notice; true when the event was recorded.
bool recorded(Game& g, const Change& c) {
  if (c.refused == Refusal::HistoryFull) history_full_notice(g);
  return c.ok();
}

}  // namespace

bool record_combat(Game& g) {
  return recorded(g, record_combat_event(g, g.work.attacking_array, g.work.defending_array));
}

bool record_combat_copy(Game& g) {
  return recorded(g, record_combat_copy_event(g, g.work.attacking_array, g.work.defending_array));
}

bool close_combat(Game& g) { return recorded(g, record_combat_end(g)); }

void pick_combat_sequence(Game& g) {
  tk::Panel ask = menu_box(g, {300, 100, 560, 165});
  ask.title = tk::PanelText{"PICK COMBAT SEQUENCE", 108};
  ask.items = {{.label = "RESOLVE ATTACKS ONE AT A TIME", .x = 310}, {.label = "ID ALL ATTACKS THEN RESOLVE"}};
  ask.first_y = 130;
  ask.current = g.opt.attack_sequence == 1 ? 1 : 2;
  g.opt.attack_sequence = static_cast<uint8_t>(ask.run(g.ui));
}

void combat_routine(Game& g) {
  bool open = false;  // a combat recorded by PICK INVOLVED UNITS and not yet closed
  int pick = 1;
  auto close_open = [&] {
    if (!open) return;
    close_combat(g);
    open = false;
  };
  while (true) {
    tk::Panel panel = drop_down(g, kCombatItem, {88, 20, 278, 165});
    // The tab starts at the box's left edge, inside the item's box, and the area put back reaches
    // further down than the box.
    panel.decorate = [&g](plat::Screen&, const tk::Rect& b) { draw_drop_down_panel(g, b.x1, b.y1, b.x2, b.y2, b.x1, 141); };
    panel.saved = tk::Rect{88, 16, 278, 180};
    // Without an open combat there are no results to apply: the item is shown grey (choosing it does
    // nothing).
    panel.items = {{.label = "BASIC COMBAT ROUTINE"},
                   {.label = "PICK INVOLVED UNITS"},
                   {.label = "ROLL DIE"},
                   {.label = "ADD A COMMENT"},
                   {.label = "APPLY COMBAT RESULTS", .colour = open ? -1 : 7},
                   {.label = "RECAP ALL ATTACKS"},
                   {.label = "DONE"}};
    panel.first_y = 30;
    panel.current = pick;
    pick = panel.run(g.ui);
    switch (pick) {
      case 1:
        // The open combat's highlights go before the new combat is picked.
        if (open) clear_combat_highlights(g, kFromUnits);
        close_open();
        if (g.opt.attack_sequence == 1)
          one_at_a_time(g);
        else
          identify_all_then_resolve(g);
        break;
      case 2:
        if (open) clear_combat_highlights(g, kFromUnits);
        close_open();
        pick_and_confirm(g);
        open = record_combat(g);
        if (!open) clear_combat_highlights(g, kFromUnits);
        break;
      case 3: roll_dice(g, true); break;
      case 4: add_comment(g); break;
      case 5:
        if (open) apply_combat_results(g);
        break;
      case 6:
        close_open();
        if (g.hooks().replay_history) g.hooks().replay_history(g, 2);
        break;
      default:
        clear_combat_highlights(g, kFromUnits);
        close_open();
        return;
    }
    draw_command_bar(g);
    highlight_item(g, kCombatItem);
  }
}

void register_combat(Game& g) {
  register_command(g, 'C', [](Game& gm) {
    combat_routine(gm);
    return false;
  });
}

}  // namespace zano
