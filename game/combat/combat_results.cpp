// APPLY COMBAT RESULTS: the players' decisions put on the map, each recorded by the routine that makes it.
#include <string>
#include <vector>

#include "formats/history.h"
#include "formats/name_text.h"
#include "game/combat/combat.h"
#include "game/combat/combat_lists.h"
#include "game/core/geometry.h"
#include "game/core/map_drawing.h"
#include "game/core/messages.h"
#include "game/movement/movement.h"
#include "game/units/units.h"
#include "toolkit/saved_area.h"

namespace zano {

using namespace combat_detail;

namespace {

// The units select_hex_with_units left in array.
std::vector<int> chosen_units(const Game& g) {
  std::vector<int> out;
  for (size_t i = 0; i < 50; ++i) {
    if (g.work.array[i] == -1) break;
    out.push_back(g.work.array[i]);
  }
  return out;
}

std::string class_name(const Game& g, int c) {
  return valid_class(g, c) ? formats::name_text(g.saved.classes[static_cast<size_t>(c)].name) : std::string();
}

// Items 1 and 2: the chosen units off the map, into pool p when one is given (a pool that holds 250 of
// the class, or 39,999 in all, keeps the unit on the map, told once).
void remove_chosen(Game& g, int hex, const std::vector<int>& chosen, int p) {
  if (chosen.empty()) return;
  if (!history_room(g, formats::removed_length() * chosen.size())) return;
  bool told = false;
  for (int u : chosen) {
    if (unit_hex(g, u, kFromUnits) < 0) continue;
    if (p >= 0) {
      const int c = g.saved.unit_info[static_cast<size_t>(u)].class_;
      if (add_to_pool(g, p, c, 1) == 0) {
        if (!told) {
          const std::string first = pool_qty(g, p, c) >= kMaxPoolQty
                                        ? "POOL FULL: THE POOL HOLDS 250 " + class_name(g, c) + "."
                                        : "POOL FULL: THE POOL HOLDS 39999 UNITS.";
          notice_box(g, 120, 170, 520, 247, {{0, first}, {0, "THE UNIT STAYS ON THE MAP."}, {0, "PLEASE HIT ANY KEY..."}},
                     180, 22);
          told = true;
        }
        continue;
      }
    }
    remove_unit_from_map(g, u);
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
  auto& stack = g.work.change_array;
  for (int c = 0; c < classes && c < static_cast<int>(stack.size()); ++c) stack[static_cast<size_t>(c)] = 0;
  bool any = false;
  while (true) {
    message_bar(g, 40, "PICK A NEW UNIT CLASS TO ADD TO PLACEMENT STACK");
    const int c = pick_from_list(g, 2, 125);
    if (c < 0 || c >= classes || c >= static_cast<int>(stack.size())) break;
    message_bar(g, 40, "ENTER THE NUMBER OF UNITS OF THIS CLASS TO PUT IN THE PLACEMENT STACK");
    stack[static_cast<size_t>(c)] = static_cast<int16_t>(enter_quantity(g, 2));
    any = true;
  }
  if (any) place_stack_at_hex(g);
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
  auto& s = g.scr();
  while (true) {
    int choice = 0;
    {
      tk::SavedArea under(s, 200, 90, 380, 235);
      draw_box(g, 200, 90, 380, 235, g.magenta);
      s.text(210, 100, g.blue, "REMOVE UNIT FROM MAP");
      s.text(206, 120, g.blue, "REMOVE UNIT TO A POOL");
      s.text(222, 140, g.blue, "CHANGE UNIT CLASS");
      s.text(218, 160, g.blue, "CHANGE UNIT VALUES");
      s.text(250, 180, g.blue, "MOVE UNITS");
      s.text(214, 200, g.blue, "PLACE A UNIT ON MAP");
      s.text(274, 220, g.blue, "DONE");
      choice = menu(g, 200, 90, 180, 100, 7, 7, 20);
    }
    switch (choice) {
      case 1: {
        const int h = select_hex_with_units(g, 5);
        if (h >= 0) remove_chosen(g, h, chosen_units(g), -1);
        break;
      }
      case 2: {
        // F1 at the hex still asks for the pool, and then removes nothing.
        const int h = select_hex_with_units(g, 5);
        const std::vector<int> chosen = h >= 0 ? chosen_units(g) : std::vector<int>{};
        const int p = choose_pool(g, 4);
        if (h >= 0) remove_chosen(g, h, chosen, p);
        break;
      }
      case 3: {
        const int h = select_hex_with_units(g, 7);
        if (h < 0) break;
        for (int u : chosen_units(g)) change_unit_class(g, u);
        draw_hex(g, h, 1, 1);
        break;
      }
      case 4: {
        if (select_hex_with_units(g, 6) < 0) break;
        for (int u : chosen_units(g)) edit_record(g, u, 2);
        break;
      }
      case 5: move_from_results(g); break;
      case 6: place_new_units(g); break;
      default: return;
    }
  }
}

}  // namespace zano
