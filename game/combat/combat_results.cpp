// APPLY COMBAT RESULTS: the players' decisions put on the map, each recorded by the routine that makes it.
#include <string>
#include <vector>

#include "formats/history.h"
#include "formats/name_text.h"
#include "game/combat/combat.h"
#include "game/combat/combat_lists.h"
#include "game/core/geometry.h"
#include "game/core/messages.h"
#include "game/map_view/map_drawing.h"
#include "game/movement/movement.h"
#include "game/units/units.h"
#include "toolkit/panel.h"

namespace zano {

using namespace combat_detail;

namespace {


// Items 1 and 2: the chosen units off the map, into pool p when one is given (a pool that holds 250 of
// the class, or 39,999 in all, keeps the unit on the map, told once).
void remove_chosen(Game& g, int hex, const std::vector<int>& chosen, int p) {
  if (chosen.empty()) return;
  if (!history_room(g, formats::removed_length() * chosen.size())) return;
  bool told = false;
  for (int u : chosen) {
    if (unit_hex(g, u, kFromUnits) < 0) continue;
    remove_unit_shown(g, u, p, told);
  }
  draw_hex(g, hex, 1, 1);
}

// Item 6: classes and quantities into the placement stack, then one placement.
void place_new_units(Game& g) {
  const int classes = class_count(g);
  if (classes == 0) {
    no_classes_notice(g);
    return;
  }
  PlacementStack stack{};
  bool any = false;
  while (true) {
    message_bar(g, 40, "PICK A NEW UNIT CLASS TO ADD TO PLACEMENT STACK");
    const int c = pick_from_list(g, ListKind::Classes, 125);
    if (c < 0 || c >= classes || c >= static_cast<int>(stack.size())) break;
    message_bar(g, 40, "ENTER THE NUMBER OF UNITS OF THIS CLASS TO PUT IN THE PLACEMENT STACK");
    stack[static_cast<size_t>(c)] = static_cast<int16_t>(enter_quantity(g, QuantityFor::Placement));
    any = true;
  }
  if (any) place_stack_at_hex(g, stack);
}

// Item 5: a move entered here leaves the open combat as it was, its lists and its highlights.
void move_from_results(Game& g) {
  const auto att = g.work.attacking_array;
  const auto def = g.work.defending_array;
  enter_tactical_move(g);
  g.work.attacking_array = att;
  g.work.defending_array = def;
  std::vector<int> hexes = list_hexes(g, att, kFromUnits);
  for (int h : list_hexes(g, def, kFromUnits)) hexes.push_back(h);
  for (int h : hexes)
    if (hex_in_view(g, h)) draw_units_in_hex(g, h, 1, 2);
}

}  // namespace

void apply_combat_results(Game& g) {
  while (true) {
    tk::Panel panel = menu_box(g, {200, 90, 380, 235});
    panel.items = {{.label = "REMOVE UNIT FROM MAP"}, {.label = "REMOVE UNIT TO A POOL"}, {.label = "CHANGE UNIT CLASS"},
                   {.label = "CHANGE UNIT VALUES"},   {.label = "MOVE UNITS"},            {.label = "PLACE A UNIT ON MAP"},
                   {.label = "DONE"}};
    panel.first_y = 100;
    panel.current = 7;
    const int choice = panel.run(g.ui);
    switch (choice) {
      case 1: {
        const HexPick pick = select_hex_with_units(g, UnitPurpose::Remove);
        if (pick.hex >= 0) remove_chosen(g, pick.hex, pick.units, -1);
        break;
      }
      case 2: {
        // F1 at the hex still asks for the pool, and then removes nothing.
        const HexPick pick = select_hex_with_units(g, UnitPurpose::Remove);
        const int p = choose_pool(g, PoolListForm::Removal);
        if (pick.hex >= 0) remove_chosen(g, pick.hex, pick.units, p);
        break;
      }
      case 3: {
        const HexPick pick = select_hex_with_units(g, UnitPurpose::ChangeClass);
        if (pick.hex < 0) break;
        for (int u : pick.units) change_unit_class(g, u);
        draw_hex(g, pick.hex, 1, 1);
        break;
      }
      case 4: {
        const HexPick pick = select_hex_with_units(g, UnitPurpose::EditInfo);
        if (pick.hex < 0) break;
        for (int u : pick.units) edit_record(g, u, RecordKind::Unit);
        break;
      }
      case 5: move_from_results(g); break;
      case 6: place_new_units(g); break;
      default: return;
    }
  }
}

}  // namespace zano
