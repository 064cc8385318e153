// STRATEGIC: the units of a hex moved straight to any destination hex.
#include "formats/history.h"
#include "game/core/geometry.h"
#include "game/core/messages.h"
#include "game/map_view/hex_cursor.h"
#include "game/map_view/map_drawing.h"
#include "game/movement/move_entry.h"
#include "game/movement/movement.h"
#include "game/shell/command_loop.h"
#include "game/units/units.h"
#include "toolkit/tones.h"

namespace zano {

void enter_strategic_move(Game& g) {
  MoveLists keep(g);
  std::vector<uint16_t>& path = g.work.movement_path;
  while (true) {
    begin_move(g);
    const int start = choose_hex_with_units(g, "SELECT HEX FROM WHICH TO MOVE UNITS");
    if (start < 0) break;
    if (!take_moving_units(g, start)) continue;
    show_moving_start(g, start);
    path = {static_cast<uint16_t>(start)};

    move_prompt(g, "SELECT DESTINATION HEX & CLICK/ENTER.", true);
    int dest = -1;
    const CursorConfig cursor = path_cursor(g, path);
    while (true) {
      const int h = select_hex(g, start, cursor);
      if (h == -1) break;
      if (h < 0 || hex_refused(g, h)) continue;  // minus: the cursor stays on the start hex
      dest = h;
      break;
    }
    if (dest >= 0) {
      const std::span<const int16_t> moving(g.work.attacking_array);
      if (move_units(g, MoveKind::Strategic, moving, Hex::at(start), {}, Hex::at(dest)).refused == Refusal::HistoryFull)
        history_full_notice(g);
      draw_hex(g, dest, 1, 1);
    }
    // The start hex loses its marks whether or not the units left it.
    draw_hex(g, start, 1, 1);
    path.clear();
    g.work.attacking_array.fill(-1);
  }
}

}  // namespace zano
