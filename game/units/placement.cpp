// SINGLE UNIT ACTIONS: editing, placing, re-classing and removing units, and the placement of a stack.
#include <algorithm>

#include "formats/history.h"
#include "formats/name_text.h"
#include "game/core/geometry.h"
#include "game/core/messages.h"
#include "game/map_view/map_drawing.h"
#include "game/shell/command_loop.h"
#include "game/units/units.h"
#include "toolkit/box.h"
#include "toolkit/mouse.h"
#include "toolkit/tones.h"

namespace zano {

namespace {

// Runs the menu of single unit actions and the placing of stacks. A hex selection leaves unit
// indices in g.work.array, which each action copies and works through; placement instead fills
// g.work.change_array with a count per class, and place_stack_at_hex turns those counts into
// units. Creating, re-classing and removing a unit each ask history_room first and write one
// event, so the unit table and the turn history stay in step. The per-hex counts in
// g.work.unit_in_hex change together with a unit's loc.
tk::BoxStyle box_style(Game& g) { return {.fill = g.white, .frame = g.magenta}; }

// Callers may pass -1 from a cancelled selection or the old loc of a unit that was off the map;
// both are ignored here.
void redraw_hex(Game& g, int h) {
  if (h >= 0 && h < hex_count(g)) draw_hex(g, h, 1, 1);
}

std::string class_name_text(const Game& g, int c) {
  if (c < 0 || static_cast<size_t>(c) >= g.saved.classes.size()) return std::string();
  return formats::name_text(g.saved.classes[c].name);
}

void remove_units(Game& g, bool to_pool) {
  const std::vector<int> chosen = select_hex_with_units(g, UnitPurpose::Remove).units;
  if (chosen.empty()) return;
  const int p = to_pool ? choose_pool(g, PoolListForm::Removal) : -1;
  // Every removal is recorded: nothing is taken off unless all of them fit.
  if (!history_room(g, formats::removed_length() * chosen.size())) return;
  bool told = false;
  for (int u : chosen) remove_unit_shown(g, u, p, told);
}

void place_units_on_map(Game& g) {
  if (class_count(g) == 0) {
    no_classes_notice(g);
    return;
  }
  PlacementStack stack;
  while (true) {
    stack.fill(0);
    bool chosen = false;
    while (true) {
      message_bar(g, 40, "PICK A NEW UNIT CLASS TO ADD TO PLACEMENT STACK");
      const int c = pick_from_list(g, ListKind::Classes, 125);
      if (c < 0 || c >= kMaxClasses) break;
      message_bar(g, 40, "ENTER THE NUMBER OF UNITS OF THIS CLASS TO PUT IN THE PLACEMENT STACK");
      stack[c] = static_cast<int16_t>(enter_quantity(g, QuantityFor::Placement));
      chosen = true;
    }
    if (!chosen) return;
    int again;
    do {
      place_stack_at_hex(g, stack);
      message_bar(g, 40, "YOU MAY CONTINUE ADDING THE CURRENT PLACEMENT STACK, CHANGE IT, OR QUIT.");
      again = ask_place_again(g, QuantityFor::Placement, -1, stack);
    } while (again == 1);
    if (again == -1) return;
  }
}

}  // namespace

void unit_actions_menu(Game& g) {
  int cur = 1;
  while (true) {
    const int pick = action_menu(g, "HIGHLIGHT DESIRED UNIT ACTION AND <ENTER>, OR DONE.",
                                 {{.label = "EDIT UNIT INFO"},
                                  {.label = "PLACE UNITS ON MAP"},
                                  {.label = "CHANGE A UNIT'S CLASS"},
                                  {.label = "REMOVE UNITS FROM MAP"},
                                  {.label = "REMOVE UNITS TO POOL"},
                                  {.label = "DONE"}},
                                 cur);
    cur = pick;
    switch (pick) {
      case 1:
        for (int u : select_hex_with_units(g, UnitPurpose::EditInfo).units) edit_record(g, u, RecordKind::Unit);
        break;
      case 2: place_units_on_map(g); break;
      case 3: {
        const HexPick chosen = select_hex_with_units(g, UnitPurpose::ChangeClass);
        for (int u : chosen.units) change_unit_class(g, u);
        redraw_hex(g, chosen.hex);
        break;
      }
      case 4: remove_units(g, false); break;
      case 5: remove_units(g, true); break;
      default: return;
    }
  }
}

int enter_quantity(Game& g, QuantityFor kind) {
  tk::erase_mouse_cursor(g.ui);
  tk::Box box(g.scr(), {210, 150, 366, 195}, box_style(g));
  g.scr().text(220, 160, g.black, kind == QuantityFor::Pool ? "ENTER QTY TO ADD:" : "ENTER # TO PLACE:");
  g.scr().bar(268, 178, 308, 190, g.dk_brown);
  const std::string t = enter_text(g, 3, 276, 180, 'N');
  auto c = [&](size_t k) { return k < t.size() ? static_cast<unsigned char>(t[k]) : 0; };
  return digits_to_number(c(0), c(1), c(2));
}

int ask_place_again(Game& g, QuantityFor kind, int pool, const PlacementStack& stack) {
  // Answers -1 (no), 0 (change the quantity) and 1 (the same units again).
  tk::Panel panel = menu_box(g, {250, 200, 446, 300});
  panel.centre_x = 348;
  panel.first_y = 245;
  if (kind == QuantityFor::Placement) {
    panel.lines = {{"PLACE SAME QUANTITY OF", 210, g.black}, {"UNITS AGAIN?", 225, g.black}};
    panel.items = {{.label = "NO -EXIT MAP PLACEMENT", .value = -1},
                   {.label = "CHANGE QUANTITY", .value = 0},
                   {.label = "YES - PLACE SAME UNITS", .value = 1}};
  } else {
    panel.centre_x = 352;
    panel.lines = {{"PLACE ADDITIONAL UNITS", 210, g.black, 260}, {"FROM THIS FORCE POOL?", 225, g.black}};
    panel.items = {{.label = "NO -RETURN", .value = -1}, {.label = "YES - CHANGE QUANTITY", .value = 0}};
    // The same units again only while the pool still holds every one of them; else the answer is
    // shown black and the menu stops above it.
    const int n = std::min(class_count(g), kMaxClasses);
    bool holds = true;
    for (int c = 0; c < n; ++c)
      if (stack[static_cast<size_t>(c)] > pool_qty(g, pool, c)) holds = false;
    if (holds)
      panel.items.push_back({.label = "YES - SAME UNITS", .value = 1});
    else
      panel.lines.push_back({"YES - SAME UNITS", panel.item_y(3), 0});
  }
  panel.current = static_cast<int>(panel.items.size());
  tk::erase_mouse_cursor(g.ui);
  return panel.run(g.ui);
}

int place_stack_at_hex(Game& g, const PlacementStack& stack) { return place_stack_at_hex(g, stack, nullptr); }

int place_stack_at_hex(Game& g, const PlacementStack& stack, PlacementResult* result) {
  if (result) *result = PlacementResult{};
  int h;
  while (true) {
    message_bar(g, 40, "SELECT PLACEMENT HEX, OR HIT 'G' TO GOTO (HEX # OR PLACENAME).");
    g.scr().text(560, 4, g.red, "DONE (F1)");
    h = select_hex(g, -1, 3, 0, 0);
    if (h < 0) return 0;
    // Hex numbers from 30,000 up are the tables' reserved values; a unit there would be lost.
    if (Hex::at(h).holds_units(g.map)) break;
    cannot_stand_notice(g);
  }

  message_bar(g, 50, "YOU MAY AUTOMATICALLY EDIT THE UNIT INFO OF THE NEW UNITS BEING PLACED.");
  tk::Panel ask_edit = menu_box(g, {210, 190, 422, 255});
  ask_edit.lines = {{"EDIT DATA FOR NEW UNITS?", 200, g.black}};
  ask_edit.items = {{.label = "NO"}, {.label = "YES"}};
  ask_edit.first_y = 220;
  tk::erase_mouse_cursor(g.ui);
  const bool edit = ask_edit.run(g.ui) == 2;

  const int n = std::min(class_count(g), kMaxClasses);
  bool stop = false;
  for (int c = 0; c < n && !stop; ++c) {
    for (int k = 0; k < stack[static_cast<size_t>(c)]; ++k) {
      const NewUnit made = start_unit(g, c, Hex::at(h));
      if (!made.ok()) {
        if (made.refused == Refusal::HistoryFull) history_full_notice(g);
        else allocation_refused(g);
        stop = true;
        break;
      }
      if (made.grew) g.unit_info_mem += 22;
      if (edit) edit_record(g, made.unit, RecordKind::Unit);
      finish_unit(g, made.unit);
      if (result) {
        result->placed = true;
        ++result->created[c];
      }
    }
  }
  redraw_hex(g, h);
  tk::tone_rising2(g.ui);
  if (result) result->placed = true;
  return 1;
}

void change_unit_class(Game& g, int u) {
  if (!live_unit(g, u)) return;
  units& un = g.saved.unit_info[u];
  message_bar(g, 40, "SELECT NEW CLASS FOR UNIT:");
  const int num = static_cast<uint16_t>(un.unitnum);
  g.scr().text(272, 4, g.red, padded_number(num, 3));
  draw_ordinal_suffix(g, num, 304, 4, g.black);
  if (static_cast<size_t>(un.class_) < g.saved.classes.size() && un.class_ >= 0)
    draw_player_name(g, g.saved.classes[un.class_].player, 328, 4, g.black);
  draw_class_name(g, un.class_, 432, 4, g.black);
  const int k = select_class(g, ClassListMode::ForUnit);
  if (k < 0) return;
  if (reclass_unit(g, u, k).refused == Refusal::HistoryFull) history_full_notice(g);
}

bool remove_unit_from_map(Game& g, int u) {
  bool told = false;
  return remove_unit_shown(g, u, -1, told);
}

bool remove_unit_shown(Game& g, int u, int p, bool& told) {
  const Change c = remove_unit(g, u, p);
  switch (c.refused) {
    case Refusal::None: break;
    case Refusal::HistoryFull: history_full_notice(g); return false;
    case Refusal::PoolClassFull:
    case Refusal::PoolFull:
      // The pool cannot take it (250 of the class, or 39,999 in all): the unit stays where it is.
      if (!told) {
        const std::string first = c.refused == Refusal::PoolClassFull
                                      ? "POOL FULL: THE POOL HOLDS 250 " + class_name_text(g, g.saved.unit_info[u].class_) + "."
                                      : "POOL FULL: THE POOL HOLDS 39999 UNITS.";
        notice_box(g, {120, 170, 520, 247}, {first, "THE UNIT STAYS ON THE MAP.", "PLEASE HIT ANY KEY..."}, 180, 22);
        told = true;
      }
      return false;
    default: return false;
  }
  tk::tone_falling4(g.ui);
  for (Hex h : c.hexes) redraw_hex(g, h.index());
  return true;
}

void no_units_notice(Game& g) {
  tk::erase_mouse_cursor(g.ui);
  tk::Box box(g.scr(), {210, 160, 398, 235}, box_style(g));
  g.scr().text(220, 170, g.black, "THERE ARE NO UNITS IN");
  g.scr().text(236, 185, g.black, "THE SELECTED HEX.");
  g.scr().text(220, 205, g.black, "PLEASE HIT ANY KEY TO");
  g.scr().text(260, 220, g.black, "CONTINUE...");
  // The key is awaited inside the function so that the box lives until the player has read it.
  wait_key(g);
}

void no_classes_notice(Game& g) {
  tk::erase_mouse_cursor(g.ui);
  tk::Box box(g.scr(), {157, 170, 481, 247}, {.fill = g.white, .frame = g.red});
  g.scr().text(199, 180, g.red, "SELECTED OPERATION IMPOSSIBLE!");
  g.scr().text(167, 200, g.black, "NO UNIT CLASSES HAVE BEEN DEFINED YET.");
  g.scr().text(235, 230, g.black, "PLEASE HIT ANY KEY...");
  wait_key(g);
}

}  // namespace zano
