// Loading the unit symbols of the linked set: the memory check over all their sizes, then every record,
// shown on the loading screen and kept as the symbol's three bitmaps.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "game/shell/map_loading.h"
#include "game/core/messages.h"
#include "game/shell/symbol_loading.h"
#include "formats/name_text.h"
#include "formats/symbol_set.h"
#include "platform/files.h"
#include "toolkit/tones.h"

namespace zano {

namespace {

plat::Bitmap bitmap_of(const formats::GameUnitSymbol& u, int z) {
  plat::Bitmap bm;
  if (u.info.x[z] == 0 || u.info.y[z] == 0) return bm;
  bm.w = u.info.x[z];
  bm.h = u.info.y[z];
  bm.px = u.level[z];
  bm.px.resize(static_cast<size_t>(bm.w) * bm.h, 0);
  return bm;
}

// What this machine can really give us, so the check never cries wolf on a machine that has the memory.
long long available_bytes() {
  const long pages = sysconf(_SC_AVPHYS_PAGES), page = sysconf(_SC_PAGESIZE);
  if (pages <= 0 || page <= 0) return 1LL << 40;  // unknown: do not refuse
  return static_cast<long long>(pages) * page;
}

[[noreturn]] void no_unit_symbols(Game& g) {
  tk::Panel warning{.box = {80, 90, 560, 268}, .style = {.fill = g.white, .frame = g.red}};
  warning.lines = {{"WARNING: THE SYMBOL SET SELECTED FOR THIS GAME DOES NOT", 100, g.red, 99},
                   {"         CONTAIN ANY UNIT SYMBOLS!", 120, g.red, 99},
                   {"UNIT/CLASS CREATION AND SUBSEQUENT OPERATIONS REQUIRE", 150, g.black, 99},
                   {"THAT UNIT SYMBOLS EXIST BEFORE BEGINNING A GAME.", 170, g.black, 99},
                   {"PLEASE CREATE AT LEAST ONE UNIT SYMBOL FOR THIS TERRAIN", 200, g.black, 99},
                   {"SET BEFORE USING IT IN A NEW GAME (OPERATIONS).", 220, g.black, 99},
                   {"PLEASE HIT ANY KEY TO RETURN TO THE MAIN MENU.", 250, g.blue, 99}};
  const tk::ShownPanel shown(g.ui, warning);
  wait_key(g);
  start_hublan(g);
}

}  // namespace

void load_unit_symbols(Game& g) {
  const auto names = linked_set_names(g);
  if (!names) sets_not_linked(g, 1);
  const auto file = g.game_dir.read_all(names->unit);
  if (!file) no_unit_symbols(g);
  // The record errors are shown on the loading screen, as the records are drawn there.
  std::vector<formats::Diagnostic> record_errors;
  const auto symbols = formats::read_game_units(*file, [&](const formats::Diagnostic& d) {
    if (d.wait_key || d.fatal) return;  // the capacity note, shown below
    record_errors.push_back(d);
  });
  const size_t count = static_cast<size_t>(std::count(file->begin(), file->end(), uint8_t{'{'}));
  const size_t kept = symbols.size();
  long long need = 0;
  int widest = 80, tallest = 0;
  for (const auto& u : symbols)
    for (int z = 0; z < 3; ++z) {
      need += static_cast<long long>(u.info.x[z]) * u.info.y[z];
      widest = std::max<int>(widest, u.info.x[z]);
      tallest = std::max<int>(tallest, u.info.y[z]);
    }

  auto& s = g.scr();
  s.clear(0);
  console_home(g);
  if (available_bytes() - need < 120000) {
    char msg[200];
    std::snprintf(msg, sizeof msg,
                  "\n\r  ERROR %i. NOT ENOUGH MEMORY TO LOAD %i SYMBOLS.\n\r  HIT 'E' to EXIT, or ANY OTHER KEY TO "
                  "ATTEMPT TO RUN PROGRAM ANYWAY...",
                  1, static_cast<int>(count));
    console_print(g, msg);
    tk::tone(g.ui, 300, 150);
    const int k = wait_key(g);
    if (k == 'E' || k == 'e') fatal_end(g);
    s.clear(0);
    console_home(g);
  }
  if (count > kept) {
    console_print(g, "\n\r  THIS SET HOLDS " + std::to_string(count) + " UNIT SYMBOLS; ONLY THE FIRST " +
                         std::to_string(kept) + " ARE USED.");
    console_print(g, "\n\r  HIT ANY KEY TO CONTINUE...");
    wait_key(g);
    s.clear(0);
    console_home(g);
  }

  for (auto& u : g.syms.unitsym) u = {};
  g.syms.last_unitsym_number = static_cast<int16_t>(kept);

  loading_heading(g, "LOADING IN UNIT SYMBOLS FOR:", 203);
  const int cell_w = widest + 25, cell_h = tallest + 20;
  int cx = 0, cy = 20;
  for (const auto& d : record_errors) console_print(g, d.message + "\n\r");
  g.syms.sym_names = formats::sym_name_table(symbols);
  for (size_t k = 0; k < kept; ++k) {
    const auto& u = symbols[k];
    if (cx + cell_w > 640 && cx > 0) {
      cx = 0;
      cy += cell_h;
    }
    if (cy + cell_h > 479 && cy > 20) {
      loading_pause(g);
      s.bar(0, 20, 639, 479, 0);
      cy = 20;
    }
    plat::Bitmap* dest[3] = {&g.syms.unitsym[k].z1, &g.syms.unitsym[k].z2, &g.syms.unitsym[k].z3};
    for (int z = 0; z < 3; ++z) {
      *dest[z] = bitmap_of(u, z);
      s.bar(cx, cy, cx + cell_w - 26, cy + tallest - 1, 0);
      s.put_image(cx, cy, *dest[z], plat::PutMode::Copy);
    }
    s.text(cx, cy + tallest + 4, g.black, formats::name_text(u.info.name));
    cx += cell_w;
  }
  tk::tone(g.ui, 900, 100);
  loading_pause(g);
}

}  // namespace zano
