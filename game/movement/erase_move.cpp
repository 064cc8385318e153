// ERASE MOVE: each chosen unit goes back to the start of its latest recorded move, which loses the unit.
#include "formats/history.h"
#include "game/core/geometry.h"
#include "game/core/message_delay.h"
#include "game/core/messages.h"
#include "game/map_view/map_drawing.h"
#include "game/map_view/view_moves.h"
#include "game/movement/move_entry.h"
#include "game/movement/movement.h"
#include "game/shell/command_loop.h"
#include "game/units/units.h"
#include "toolkit/mouse.h"

namespace zano {

namespace {

// Takes back the latest move of unit u standing in hex h. False when the unit has no recorded move.
bool erase_one(Game& g, int u, int h) {
  const Change c = erase_last_move(g, u, Hex::at(h));
  if (c.refused == Refusal::NoMove) return false;
  // A start hex that is no hex of the map (a damaged history) puts nobody back.
  if (!c.ok()) {
    if (c.refused == Refusal::BadStart) cannot_stand_notice(g);
    return true;
  }
  const int s = c.hexes[1].index();
  if (!hex_in_view(g, h) || !hex_in_view(g, s)) centre_view_on_hex(g, h, 1, 1);
  draw_hex(g, h, 1, 1);
  draw_hex(g, s, 1, 1);
  move_prompt(g, "UNIT RETURNED TO ORIGINAL STARTING HEX.", false);
  message_delay(g);
  tk::flush_keys(g.ui);
  draw_hex(g, s, 1, 1);
  return true;
}

}  // namespace

void erase_move(Game& g) {
  while (true) {
    const int h = choose_hex_with_units(g, "SELECT HEX WITH UNITS TO HAVE MOVE ERASED.");
    if (h < 0) return;
    const UnitPick pick = select_units_in_hex(g, h, UnitPurpose::Move);
    if (pick.units.empty()) continue;
    for (int u : pick.units) {
      if (static_cast<size_t>(u) + 1 >= g.saved.unit_info.size()) continue;
      if (!erase_one(g, u, h)) break;
    }
    // Records left without units go, whatever stopped the walk above.
    drop_emptied_moves(g);
  }
}

}  // namespace zano
