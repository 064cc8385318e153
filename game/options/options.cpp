// OPTIONS: display and play settings of the running program.
#include <string>

#include "game/combat/combat.h"
#include "game/core/main_screen.h"
#include "game/core/message_delay.h"
#include "game/core/messages.h"
#include "game/options/options.h"
#include "game/options/pick_loop.h"
#include "game/map_view/map_drawing.h"
#include "game/shell/command_loop.h"
#include "toolkit/box.h"
#include "toolkit/menu.h"

namespace zano {

namespace {

void draw_states(Game& g) {
  auto& s = g.scr();
  s.bar(420, 28, 490, 38, g.white);
  s.bar(420, 48, 490, 58, g.white);
  s.bar(420, 68, 490, 78, g.white);
  s.text(421, 30, g.red, g.ui.sound_on ? "ON" : "OFF");
  s.text(429, 50, g.red, g.opt.use_mapsheets == 1 ? "ON" : "OFF");
  s.text(425, 70, g.red, g.map.draw_hexsides_slanted != 0 ? "ANGLED" : "STRAIGHT");
}

// The drop-down; the three switches' labels are centred left of the middle, leaving room for their
// states.
tk::Panel options_panel(Game& g) {
  tk::Panel panel = drop_down(g, letter_item('O'), {306, 20, 496, 205});
  panel.items = {{.label = "SOUND", .x = 357},
                 {.label = "MAPSHEETS", .x = 341},
                 {.label = "HEXSIDES", .x = 345},
                 {.label = "PLACENAME DISPLAYS"},
                 {.label = "SCROLL JUMP SIZE"},
                 {.label = "SET MESSAGE DELAY", .x = 337},
                 {.label = "SET COMBAT SEQUENCE"},
                 {.label = "UNIT SYMBOLS PER HEX"},
                 {.label = "DONE"}};
  panel.first_y = 30;
  return panel;
}

// ---- scroll jump sizes ----

// The number of a position 1-15: its left edge and its width in pixels.
int jump_x(int pos) { return 340 + 32 * ((pos - 1) % 5); }
int jump_w(int pos) { return (pos - 1) % 5 == 4 ? 16 : 8; }
int jump_y(int pos) { return 55 + 20 * ((pos - 1) / 5); }

void jump_frame(Game& g, int zoom, int colour) {
  const int v = g.opt.scroll_jump_size[zoom];
  if (v < 2 || v > 10 || v % 2) return;  // a value no choice shows has no frame
  const int pos = 5 * zoom + v / 2;
  const int x = jump_x(pos), y = jump_y(pos);
  g.scr().rectangle(x - 5, y - 4, x + jump_w(pos) + 4, y + 11, colour, plat::LineStyle::Solid, 3);
}

}  // namespace

void set_scroll_jump_sizes(Game& g) {
  tk::Box box(g.scr(), {250, 30, 495, 130}, {.fill = g.white, .frame = g.magenta});
  auto& s = g.scr();
  s.text(309, 35, g.magenta, "SCROLL JUMP SIZE");
  for (int z = 0; z < 3; ++z) {
    s.text(260, 55 + 20 * z, g.black, "ZOOM " + std::to_string(z + 1));
    s.text(340, 55 + 20 * z, g.blue, "2   4   6   8   10");
    jump_frame(g, z, g.black);
  }
  s.text(357, 115, g.blue, "DONE");
  PickLoop l;
  l.invert = [&](int pos) {
    if (pos == 16) s.invert_rect(352, 113, 392, 124);
    else s.invert_rect(jump_x(pos) - 2, jump_y(pos) - 2, jump_x(pos) + jump_w(pos) + 1, jump_y(pos) + 9);
  };
  l.arrow = [](int pos, int scan) {
    const int n = arrow_step(pos, scan, 5);
    return (n < 1 || n > 16) ? 16 : n;
  };
  l.at = [](int x, int y) {
    if (x >= 328 && x <= 477 && y >= 50 && y <= 109) return (x - 328) / 32 + 5 * ((y - 50) / 20) + 1;
    if (x >= 350 && x <= 400 && y >= 113 && y <= 125) return 16;
    return 0;
  };
  int cur = 1;
  while (true) {
    cur = run_pick_loop(g, cur, l);
    if (cur == 16) return;
    const int zoom = (cur - 1) / 5;
    jump_frame(g, zoom, g.white);
    g.opt.scroll_jump_size[zoom] = static_cast<uint8_t>(2 * ((cur - 1) % 5 + 1));
    jump_frame(g, zoom, g.black);
  }
}

namespace {

// Placename display positions: 1-3 major names at zoom 1-3 (bits 3-5), 4-6 the others (bits 0-2).
int name_bit(int pos) { return pos <= 3 ? pos + 2 : pos - 4; }
int name_x(int pos) { return 398 + 24 * ((pos - 1) % 3); }
int name_y(int pos) { return pos <= 3 ? 67 : 87; }

void name_frame(Game& g, int pos, int colour) {
  g.scr().rectangle(name_x(pos), name_y(pos), name_x(pos) + 13, name_y(pos) + 13, colour, plat::LineStyle::Solid,
                    3);
}

}  // namespace

void set_placename_displays(Game& g) {
  tk::Box box(g.scr(), {250, 30, 500, 135}, {.fill = g.white, .frame = g.magenta});
  auto& s = g.scr();
  s.text(263, 35, g.magenta, "DISPLAY PLACENAMES FOR ZOOMS");
  s.text(297, 50, g.black, "TYPE");
  s.text(417, 50, g.black, "ZOOMS");
  s.text(255, 70, g.black, "MAJOR (ALL CAPS)");
  s.text(401, 70, g.blue, "1  2  3");
  s.text(289, 90, g.black, "OTHERS");
  s.text(401, 90, g.blue, "1  2  3");
  s.text(359, 120, g.blue, "DONE");
  for (int pos = 1; pos <= 6; ++pos)
    if ((g.opt.draw_names_flag >> name_bit(pos)) & 1) name_frame(g, pos, g.yellow);
  PickLoop l;
  l.invert = [&](int pos) {
    if (pos == 7) s.invert_rect(354, 118, 394, 129);
    else s.invert_rect(name_x(pos) + 2, name_y(pos) + 2, name_x(pos) + 11, name_y(pos) + 11);
  };
  l.arrow = [](int pos, int scan) {
    const int n = arrow_step(pos, scan, 3);
    return n < 1 ? 7 : n > 7 ? 1 : n;
  };
  l.at = [](int x, int y) {
    if (x >= 389 && x <= 484 && y >= 64 && y <= 83) return (x - 389) / 32 + 1;
    if (x >= 389 && x <= 484 && y >= 84 && y <= 103) return (x - 389) / 32 + 4;
    if (x >= 350 && x <= 400 && y >= 117 && y <= 130) return 7;
    return 0;
  };
  int cur = 1;
  while (true) {
    cur = run_pick_loop(g, cur, l);
    if (cur == 7) return;
    g.opt.draw_names_flag ^= static_cast<uint16_t>(1u << name_bit(cur));
    name_frame(g, cur, ((g.opt.draw_names_flag >> name_bit(cur)) & 1) ? g.yellow : g.dk_brown);
  }
}

void set_symbols_per_hex(Game& g) {
  tk::Panel ask = menu_box(g, {401, 101, 627, 164});
  ask.lines = {{"QET DISPLAYS EITHER 1 OR 4", 110, g.black, 410},
               {"UNIT SYMBOLS PER HEX.", 120, g.black, 410},
               {"CURRENT VALUE =", 135, g.black, 446},
               {g.saved.symbols_per_hex == 1 ? "1" : "4", 135, g.red, 574},
               {"CHANGE (Y or N)?", 150, g.blue, 450}};
  const tk::ShownPanel shown(g.ui, ask);
  const int key = wait_key(g);
  if (key == 'Y' || key == 'y') g.saved.symbols_per_hex = g.saved.symbols_per_hex == 1 ? 4 : 1;
}

namespace {

// The settings that change how the map is drawn.
struct MapLook {
  int mapsheets, hexsides, names, symbols;
  bool operator==(const MapLook&) const = default;
};
MapLook map_look(const Game& g) {
  return {g.opt.use_mapsheets, g.map.draw_hexsides_slanted, g.opt.draw_names_flag, g.saved.symbols_per_hex};
}

}  // namespace

void options_menu(Game& g) {
  // A changed look is shown once, on leaving, rather than left for the next R.
  const MapLook before = map_look(g);
  int cur = 1;
  while (true) {
    int pick;
    {
      const tk::Panel panel = options_panel(g);
      tk::ShownPanel shown(g.ui, panel);
      draw_states(g);
      while (true) {
        pick = shown.choose(cur);
        cur = pick;
        if (pick > 3) break;
        // The state texts are rewritten without the highlight, which the next pass draws again.
        tk::highlight_generic_pick(g.ui, pick, panel.box.x1, panel.box.x2 - panel.box.x1, panel.first_y, panel.step);
        if (pick == 1) g.ui.sound_on = g.ui.sound_on ? 0 : 1;
        if (pick == 2) g.opt.use_mapsheets = g.opt.use_mapsheets == 1 ? 0 : 1;
        if (pick == 3) g.map.draw_hexsides_slanted = g.map.draw_hexsides_slanted != 0 ? 0 : 1;
        draw_states(g);
      }
    }
    switch (pick) {
      case 4: set_placename_displays(g); break;
      case 5: set_scroll_jump_sizes(g); break;
      case 6: set_message_delay(g); break;
      case 7: pick_combat_sequence(g); break;
      case 8: set_symbols_per_hex(g); break;
      case 9:
        if (map_look(g) != before) draw_map(g, 1, 1);
        return;
      default: break;
    }
  }
}

}  // namespace zano
