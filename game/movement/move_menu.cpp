// The MOVE UNITS drop-down, the pieces its entries share, and the hex directions of a path.
#include <algorithm>

#include "game/core/commands.h"
#include "game/core/geometry.h"
#include "game/core/main_screen.h"
#include "game/core/messages.h"
#include "game/movement/move_entry.h"
#include "game/movement/movement.h"
#include "game/shell/command_loop.h"
#include "game/units/units.h"

namespace zano {

namespace {

// Direction codes 10-15 in the order of the code table, as neighbour directions.
constexpr Dir kCodeDirs[6] = {Dir::N, Dir::UpperRight, Dir::LowerRight, Dir::S, Dir::LowerLeft, Dir::UpperLeft};

}  // namespace

int hex_direction(const Game& g, int from, int to) {
  // A step off the map also comes back from neighbour as -1, so a negative target must be turned
  // away here or it would match a map edge.
  if (to < 0) return -1;
  for (int i = 0; i < 6; ++i)
    if (neighbour(g, from, kCodeDirs[i]) == to) return 10 + i;
  return -1;
}

int step_in_direction(const Game& g, int h, int code) {
  if (code < 10 || code > 15) return -1;
  // The inverse of hex_direction: code 13 reads entry 3, which is S.
  return neighbour(g, h, kCodeDirs[code - 10]);
}

void invert_hex(Game& g, int h) {
  if (h < 0 || h >= hex_count(g)) return;
  const int S = hex_pixel_size(g);
  const int x = hex_screen_xy(g, h, Axis::X), y = hex_screen_xy(g, h, Axis::Y);
  if (!hex_in_view(g, h) || !cell_drawable(g, x, y)) return;
  // Both corners belong to the rectangle, hence S - 1: a 16-pixel cell at x = 32 runs from 32 to
  // 47.
  g.scr().invert_rect(x, y, x + S - 1, y + S - 1);
}

void move_prompt(Game& g, const char* text, bool done_f1) {
  clear_top_line(g);
  g.scr().text(40, 4, g.blue, text);
  if (done_f1) g.scr().text(560, 4, g.red, "DONE(F1)");
}

void move_units_menu(Game& g) {
  int pick = 1;  // TACTICAL at first, then the last choice
  while (true) {
    tk::Panel panel = drop_down(g, 3, {168, 20, 358, 105});
    panel.items = {{.label = "TACTICAL"}, {.label = "STRATEGIC"}, {.label = "ERASE MOVE"}, {.label = "DONE", .value = 0}};
    panel.first_y = 30;
    panel.current = pick;
    const int chosen = panel.run(g.ui);
    if (chosen < 1 || chosen > 3) return;
    pick = chosen;
    switch (chosen) {
      case 1: enter_tactical_move(g); break;
      case 2: enter_strategic_move(g); break;
      default: erase_move(g); break;
    }
    reset_unit_lists(g);
    draw_command_bar(g);
    highlight_item(g, 3);
  }
}

void register_movement(Game& g) {
  register_command(g, 'M', [](Game& gm) {
    move_units_menu(gm);
    return false;
  });
}

}  // namespace zano
