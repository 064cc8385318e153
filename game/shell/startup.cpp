// ZANO's start-up, in its fixed order: memory figure, screen, mouse, palette, the autosave notice, the
// hand-over, the symbol set, the map, the game, the defaults, the fast draw question, the command loop.
#include "game/shell/startup.h"

#include <memory>
#include <string>

#include "formats/name_text.h"
#include "game/shell/command_loop.h"
#include "game/shell/game_files.h"
#include "game/shell/map_loading.h"
#include "game/core/memory.h"
#include "game/shell/symbol_loading.h"
#include "game/core/messages.h"
#include "toolkit/mouse.h"
#include "game/core/dialogs.h"
#include "toolkit/palette.h"

namespace zano {

void program_palette(Game& g) {
  tk::program_palette(g.scr(), tk::kGamePalette, g);
}

void ask_autosave(Game& g) {
  auto& s = g.scr();
  tk::Panel note{.box = {107, 200, 531, 350}, .style = {.fill = g.white, .frame = g.magenta}};
  note.decorate = [&g](plat::Screen& scr, const tk::Rect& b) { scr.line(b.x1, 230, b.x2, 230, g.magenta); };
  note.title = tk::PanelText{"QET AUTOSAVE FEATURE:", 220, -1, 235};
  note.lines = {{"ON AVERAGE, EVERY 30 MINUTES YOUR GAME WILL BE", 240, g.black, 127},
                {"SAVED AUTOMATICALLY TO THE FILE: 'AUTOSAV.OPS'.", 260, g.black, 127},
                {"IF YOU WOULD LIKE TO DISABLE THE AUTO SAVE", 290, g.blue, 127},
                {"FEATURE, HIT 'D'.  OTHERWISE, HIT ANY OTHER KEY", 310, g.blue, 127},
                {"TO CONTINUE.", 330, g.blue, 127}};
  // No save under it: the screen is cleared after the answer.
  note.draw(s);
  const int key = wait_key(g);
  g.opt.autosave = (key == 'D' || key == 'd') ? 0 : 1;
  s.clear(0);
}

bool fast_draw_offered(const Game& g) {
  return (g.map.maxx >= 75 || g.map.maxy >= 75) && g.map.maxx * g.map.maxy >= 5000;
}

void ask_fast_draw(Game& g) {
  g.opt.zoom1_fast_draw = 0;
  if (!fast_draw_offered(g)) return;
  tk::Panel panel = menu_box(g, {147, 108, 493, 290}, g.red);
  panel.decorate = [&g](plat::Screen& s, const tk::Rect& b) { s.line(b.x1, 140, b.x2, 140, g.red); };
  panel.title = tk::PanelText{"ZOOM 1 FAST DRAW OPTION", 121};
  static constexpr const char* kLines[8] = {
      "FOR LARGER MAPS, THE LENGTH OF TIME",  "SPENT DRAWING THE ZOOM LEVEL 1 DISPLAY",
      "MAY BE EXCESSIVE.  IF THIS FAST DRAW",  "OPTION IS SELECTED, THE DRAWING SPEED",
      "AT ZOOM #1 WILL BE GREATLY INCREASED", "BY OMITTING HEXSIDES AND HEXLINES.",
      "ALL OTHER MAP FEATURES AND UNITS WILL", "BE DISPLAYED NORMALLY."};
  for (int i = 0; i < 8; ++i) panel.lines.push_back({kLines[i], 150 + 10 * i, g.black, 167});
  panel.lines.push_back({"DEFAULT TO THE FAST DRAW OPTION?", 240, g.red});
  panel.items = {{.label = "YES - SPEED UP ZOOM LEVEL 1 DRAWS."}, {.label = "NO - ALWAYS DRAW HEXLINES AND HEXSIDES."}};
  panel.first_y = 255;
  panel.step = 15;
  panel.centre_x = 319;
  g.opt.zoom1_fast_draw = panel.run(g.ui) == 1 ? 1 : 0;
}

// The window's title: where the user is, "ZANO — THE RIVER CAMPAIGN (AB.OPS)".
std::string window_title(const Game& g) {
  // Bytes outside plain ASCII would not make a valid title.
  std::string title = formats::name_text(g.saved.game_name, formats::NameEnd::FirstZero, true);
  for (char& c : title)
    if (static_cast<uint8_t>(c) > 126) c = ' ';
  while (!title.empty() && title.back() == ' ') title.pop_back();
  std::string t = "ZANO \xE2\x80\x94 " + title;
  if (!g.save_file_name.empty()) t += " (" + g.save_file_name + ")";
  return t;
}

void set_start_defaults(Game& g) {
  g.opt.draw_names_flag = 62;
  g.opt.scroll_jump_size = {10, 6, 2};
  g.opt.current_unit_class = 0;
  g.opt.current_unit_sym = 0;
  g.opt.sum_val = {0, 1, 2};
  g.opt.attack_sequence = 2;
  g.opt.history_delay = 5;
  g.opt.diesides = 6;
  g.opt.num_dice_to_roll = 1;
  g.ui.sound_on = 1;
  g.opt.use_mapsheets = 1;
  // placename_color was set before the map was read, which may have changed it: it stays.
}

void run_zano(Game& g) {
  auto& p = g.p();
  // Closing the window saves first, once a game is there to save.
  p.set_close_handler([&g] {
    if (g.game_loaded) save_on_close(g);
  });
  struct ClearHandler {
    plat::Platform& p;
    ~ClearHandler() { p.set_close_handler(nullptr); }
  } clear_handler{p};

  // The game directory is where the program starts; game files are opened there from now on.
  g.game_dir = plat::files::Dir::current();
  g.prog_mem = 134;
  const uint16_t free_at_start = free_memory_kb(g);
  g.base_mem = kb_field(int64_t{free_at_start} + 134);

  g.scr().reset_viewport();
  g.scr().clear(0);

  tk::initialize_mouse(g.ui);
  g.ui.sound_on = 1;

  g.opt.use_mapsheets = 1;
  g.map.placename_color = 15;
  program_palette(g);

  ask_autosave(g);

  read_handover(g);

  load_terrain_symbols(g);
  const uint16_t free_after_terrain = free_memory_kb(g);
  g.ter_symbol_mem = kb_field(int64_t{free_at_start} - free_after_terrain);

  load_unit_symbols(g);
  const uint16_t free_after_units = free_memory_kb(g);
  g.unit_symbol_mem = kb_field(int64_t{free_after_terrain} - free_after_units);

  load_map(g);
  g.map_info_mem = kb_field(int64_t{free_after_units} - free_memory_kb(g));

  load_game(g);
  g.unit_info_mem = game_table_bytes(g);
  p.set_title(window_title(g));

  set_start_defaults(g);
  g.last_autosave = p.ticks();
  ask_fast_draw(g);

  command_loop(g);
  start_hublan(g);
}

}  // namespace zano
