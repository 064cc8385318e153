// FEATURES: the replay and its clearing, summary values, stack symbols, unit facing, the game turn,
// status resets, the memory figures, the printouts and the class import.
#include <string>

#include "formats/history.h"
#include "game/core/main_screen.h"
#include "game/core/memory.h"
#include "game/core/messages.h"
#include "game/features/features.h"
#include "game/options/pick_loop.h"
#include "game/reports/printouts.h"
#include "game/replay/replay.h"
#include "game/shell/command_loop.h"
#include "game/units/units.h"
#include "toolkit/box.h"
#include "toolkit/menu.h"

namespace zano {

namespace {

// Position of this menu's item on the command bar; it gives both the tab the panel hangs from and
// the item to light again after the bar is redrawn.
constexpr int kFeaturesItem = 4;


void redraw_bar(Game& g) {
  draw_command_bar(g);
  highlight_item(g, kFeaturesItem);
}

void clear_replay_item(Game& g) {
  if (clear_turn_replay(g)) return;
  // The old turn stays as it was when the snapshot cannot be made.
  notice_box(g, {170, 200, 470, 250}, {"THE TURN REPLAY CAN NOT BE CLEARED.", "PLEASE HIT ANY KEY..."}, 212, 15);
}

}  // namespace

void features_menu(Game& g) {
  int cur = 11;
  while (true) {
    // Saved afresh on every pass: an item that redrew the map leaves nothing stale under the panel.
    tk::Panel panel = drop_down(g, kFeaturesItem, {280, 20, 470, 245});
    panel.items = {{.label = "SHOW REPLAY"},     {.label = "CLEAR REPLAY"},      {.label = "SET SUMMARY VALS"},
                   {.label = "SET STACK SYMBOLS"}, {.label = "USE UNIT FACING"}, {.label = "GAME TURN"},
                   {.label = "RESET UNIT STATUS"}, {.label = "RAM MEMORY USE"},  {.label = "INFO PRINTOUTS"},
                   {.label = "CLASS FILE IMPORT"}, {.label = "DONE"}};
    panel.first_y = 30;
    panel.current = cur;
    const int pick = panel.run(g.ui);
    cur = pick;
    switch (pick) {
      case 1: replay_history(g, kFullReplay); break;
      case 2: clear_replay_item(g); break;
      case 3: set_summary_values(g); break;
      case 4: edit_stack_symbols(g); break;
      case 5: set_unit_facing(g); break;
      case 6: set_game_turn(g); break;
      case 7: choose_status_reset(g); break;
      case 8: show_memory_use(g); break;
      case 9: printout_menu(g); break;
      case 10: import_classes(g); break;
      default:
        redraw_bar(g);
        return;
    }
  }
}

// ---- game turn and status ----

void set_game_turn(Game& g) {
  tk::Panel turn = menu_box(g, {233, 50, 405, 125});
  turn.lines = {{"CURRENT TURN:", 60, g.black, 243}, {int_text("%3i", g.saved.current_turn), 60, g.blue, 371}};
  turn.items = {{.label = "ADVANCE TURN"}, {.label = "DONE", .x = 306}};
  turn.first_y = 90;
  tk::ShownPanel shown(g.ui, turn);
  if (shown.choose() != 1) return;
  // The same box asks on, drawn anew over the first; the screen under both comes back at the end.
  tk::Panel reset = turn;
  reset.restore = false;
  reset.lines.clear();
  reset.title = tk::PanelText{"RESET UNIT STATUS?", 60};
  reset.items = {{.label = "YES - RESET"}, {.label = "NO"}};
  if (reset.run(g.ui) == 1) reset_unit_status(g, 0);
  if (g.saved.current_turn < kMaxTurn) ++g.saved.current_turn;
}

void choose_status_reset(Game& g) {
  // Each answer is the status kept: combat's reset leaves movement (2), movement's leaves combat (1).
  tk::Panel panel = menu_box(g, {221, 50, 417, 165});
  panel.title = tk::PanelText{"SELECT STATUS TO RESET", 60};
  panel.items = {{.label = "COMBAT", .value = 2},
                 {.label = "MOVEMENT", .value = 1},
                 {.label = "BOTH", .value = 0},
                 {.label = "NONE - CANCEL", .value = -1}};
  panel.first_y = 90;
  panel.current = 3;
  const int keep = panel.run(g.ui);
  if (keep >= 0) reset_unit_status(g, keep);
}

// ---- memory ----

void show_memory_use(Game& g) {
  g.history_mem = kb_field(static_cast<int64_t>(formats::history_end(g.saved.history) / 1000));
  message_bar(g, 24, "ALWAYS KEEP 100K RAM FREE FOR PROGRAM EXECUTION.  HIT ANY KEY TO CONTINUE.");
  const int available = free_memory_kb(g);
  // Never below 0: the figures come from different measures and may not add up.
  g.prog_mem = kb_field(int64_t{g.base_mem} - available - g.map_info_mem - g.unit_info_mem / 1000 - g.ter_symbol_mem -
                        g.unit_symbol_mem - g.history_mem);
  {
    tk::Panel box = menu_box(g, {205, 50, 433, 265});
    // Rules under the title, under the base and over the free memory.
    box.decorate = [&g](plat::Screen& s, const tk::Rect& b) {
      for (int y : {b.y1 + 30, b.y1 + 60, b.y1 + 185}) s.line(b.x1, y, b.x2, y, g.magenta);
    };
    box.title = tk::PanelText{"RAM MEMORY USAGE", 60};
    box.lines = {{"BASE RAM", 90, g.black, 246},
                 {int_text("%5i", g.base_mem), 90, g.black, 348},
                 {"K", 90, g.black, 396},
                 {"RAM USED:", 120, g.black, 215}};
    const std::pair<const char*, int> rows[] = {
        {"PROGRAM ALLOCATED", g.prog_mem},  {"MAP / HEX INFO", g.map_info_mem},
        {"UNIT INFO", static_cast<int>(g.unit_info_mem / 1000)}, {"TERRAIN SYMBOLS", g.ter_symbol_mem},
        {"UNIT SYMBOLS", g.unit_symbol_mem}, {"PLAYBACK FILE", g.history_mem}};
    int y = 140;
    for (const auto& [label, kb] : rows) {
      box.lines.push_back({label, y, g.black, 225});
      box.lines.push_back({int_text("%4i", kb), y, g.black, 365});
      box.lines.push_back({"K", y, g.black, 405});
      y += 15;
    }
    box.lines.push_back({"AVAILABLE", 245, g.blue, 226});
    box.lines.push_back({int_text("%5i", available), 245, g.blue, 348});
    box.lines.push_back({"K", 245, g.blue, 396});
    const tk::ShownPanel shown(g.ui, box);
    wait_key(g);
  }
  redraw_bar(g);
}

// ---- summary values ----

namespace {

// Positions: 1-6 class values 0-5, 7-12 unit values 0-5, 13 DONE.
constexpr int kSummaryDone = 13;

void draw_summary_name(Game& g, int v, int colour) {
  // An empty slot holds 20 and falls out here, so callers may pass slot contents unchecked.
  if (v < 0 || v > 11) return;
  if (v < 6) draw_value_name(g, g.saved.classval, v, 325, 85 + 20 * v, colour);
  else draw_value_name(g, g.saved.unitval, v - 6, 419, 85 + 20 * (v - 6), colour);
}

bool chosen(const Game& g, int v) {
  for (uint8_t s : g.opt.sum_val)
    if (s == v) return true;
  return false;
}

}  // namespace

void choose_summary_value(Game& g, int v) {
  // A slot holding 20 is free. The first free one takes v; when none is left the selection starts
  // again with v alone. Thus {2, 7, 20} with 4 gives {2, 7, 4}, and 9 after that gives {9, 20,
  // 20}.
  auto& slots = g.opt.sum_val;
  for (auto& s : slots)
    if (s == 20) {
      s = static_cast<uint8_t>(v);
      return;
    }
  slots = {static_cast<uint8_t>(v), 20, 20};
}

void set_summary_values(Game& g) {
  tk::Panel panel = menu_box(g, {310, 20, 498, 220});
  // The two columns' headings are underlined.
  panel.decorate = [&g](plat::Screen& scr, const tk::Rect&) {
    scr.line(320, 75, 394, 75, g.black);
    scr.line(418, 75, 484, 75, g.black);
  };
  panel.title = tk::PanelText{"SELECT UP TO 3 VALUES", 30};
  panel.lines = {{"FOR COMBAT SUMMARY:", 42, g.magenta},
                 {"CLASS VAL", 65, g.black, 321},
                 {"UNIT VAL", 65, g.black, 419},
                 {"DONE", 205, g.blue}};
  const tk::ShownPanel box(g.ui, panel);
  auto& s = g.scr();
  for (int v = 0; v < 12; ++v) draw_summary_name(g, v, chosen(g, v) ? g.magenta : g.blue);
  PickLoop l;
  l.invert = [&](int pos) {
    if (pos == kSummaryDone) {
      s.invert_rect(362, 203, 445, 214);
      return;
    }
    const int v = pos - 1;
    const int x = v < 6 ? 315 : 409, y = 85 + 20 * (v % 6) - 2;
    s.invert_rect(x, y, x + 83, y + 11);
  };
  l.arrow = [](int pos, int scan) {
    if (scan == tk::DOWN) return pos == kSummaryDone ? 1 : (pos == 6 || pos == 12) ? kSummaryDone : pos + 1;
    if (scan == tk::UP) return pos == kSummaryDone ? 6 : (pos == 1 || pos == 7) ? kSummaryDone : pos - 1;
    if (scan == tk::LEFT || scan == tk::RIGHT) return pos == kSummaryDone ? 12 : pos <= 6 ? pos + 6 : pos - 6;
    return pos;
  };
  l.at = [](int x, int y) {
    if (x < 315 || x > 493 || y < 79 || y > 215) return 0;
    if (y < 199) return (y - 79) / 20 + 1 + (x > 403 ? 6 : 0);
    return x >= 378 && x <= 430 ? kSummaryDone : 0;
  };
  int cur = kSummaryDone;
  while ((cur = run_pick_loop(g, cur, l)) != kSummaryDone) {
    const int v = cur - 1;
    const bool full = g.opt.sum_val[0] != 20 && g.opt.sum_val[1] != 20 && g.opt.sum_val[2] != 20;
    if (full)
      for (uint8_t old : g.opt.sum_val) draw_summary_name(g, old, g.blue);
    choose_summary_value(g, v);
    draw_summary_name(g, v, g.magenta);
  }
}

// ---- stack symbols ----

namespace {

void draw_stack_preview(Game& g, int sym) {
  g.scr().bar(306, 29, 327, 50, g.white);
  // The number is checked before it is used as an index; a record without a usable symbol leaves
  // the preview blank.
  if (sym < 0 || sym >= g.syms.last_unitsym_number || sym >= 251) return;
  const auto& u = g.syms.unitsym[static_cast<size_t>(sym)];
  // Takes the first of z3, z2 and z1 that has a picture of at most 20 by 20, and centres it
  // across: a width of 14 starts at 307 + 3 = 310. If none fits, the preview stays blank.
  for (const plat::Bitmap* b : {&u.z3, &u.z2, &u.z1}) {
    if (b->empty() || b->w > 20 || b->h > 20) continue;
    g.scr().put_image(307 + (20 - b->w) / 2, 30, *b, plat::PutMode::Copy);
    return;
  }
}

void draw_stack_fields(Game& g, const stk& r) {
  auto& s = g.scr();
  // The old values are wiped first, or a shorter name would leave the end of a longer one showing.
  s.bar(330, 63, 435, 113, g.white);
  draw_stack_preview(g, r.sym);
  if (r.sym == kEndStackSym || r.sym >= g.syms.last_unitsym_number) s.text(331, 65, g.black, "NONE");
  else draw_unit_sym_name(g, r.sym, 331, 65, g.black);
  // Players run from 0 to 19; the 21 given to a new record therefore shows as NONE.
  if (r.player < 0 || r.player >= 20) s.text(363, 85, g.black, "NONE");
  else draw_player_name(g, r.player, 331, 85, g.black);
  if (!valid_class(g, r.include)) s.text(363, 105, g.black, "NONE");
  else draw_class_name(g, r.include, 331, 105, g.black);
}

void edit_stack_record(Game& g, int r) {
  tk::Panel panel = menu_box(g, {201, 25, 437, 140});
  panel.items = {{.label = "STACK SYMBOL:", .x = 211},
                 {.label = "PLAYER:", .x = 259},
                 {.label = "REQUIRED UNIT", .x = 211},
                 {.label = "DONE", .x = 363}};
  panel.first_y = 65;
  tk::ShownPanel box(g.ui, panel);
  int cur = 1;
  while (true) {
    stk& rec = g.saved.stack[static_cast<size_t>(r)];
    draw_stack_fields(g, rec);
    message_bar(g, 40, "STACK SYMBOL INFO DISPLAYED.  SELECT ITEM TO CHANGE OR DONE.");
    cur = box.choose(cur);
    if (cur == 4) return;
    tk::highlight_generic_pick(g.ui, cur, panel.box.x1, panel.box.x2 - panel.box.x1, panel.first_y, panel.step);
    if (cur == 1) {
      const int sym = pick_from_list(g, ListKind::Symbols, 300);
      if (sym >= 0) g.saved.stack[static_cast<size_t>(r)].sym = static_cast<uint8_t>(sym);
    } else if (cur == 2) {
      const int p = pick_from_list(g, ListKind::Players, 300);
      if (p >= 0) g.saved.stack[static_cast<size_t>(r)].player = static_cast<int16_t>(p);
    } else {
      message_bar(g, 40, "SELECT A 'MUST HAVE' UNIT CLASS FOR STACK SYMBOL OR NONE.");
      const int c = pick_from_list(g, ListKind::Classes, 300);
      g.saved.stack[static_cast<size_t>(r)].include = c >= 0 ? static_cast<uint16_t>(c) : kNoInclude;
    }
  }
}

int stack_definitions(const Game& g) {
  // Counts the records before the end marker, which is itself left out, and stops at the end of
  // the vector if no marker is found.
  int n = 0;
  while (static_cast<size_t>(n) < g.saved.stack.size() && g.saved.stack[static_cast<size_t>(n)].sym != kEndStackSym) ++n;
  return n;
}

}  // namespace

void edit_stack_symbols(Game& g) {
  if (g.saved.stack.empty() || g.saved.stack.back().sym != kEndStackSym) g.saved.stack.push_back(stk{});
  while (true) {
    message_bar(g, 40, "SELECT THE STACK SYMBOL TO EDIT, OR NEW TO ADD.");
    int r = pick_from_list(g, ListKind::StackSymbols, 250);
    if (r == -1) break;
    if (r == -2) {
      if (stack_definitions(g) >= kMaxStackSymbols) {
        notice_box(g, {170, 200, 470, 250}, {"THE GAME ALREADY HAS 20 STACK SYMBOLS.", "PLEASE HIT ANY KEY..."}, 212, 15);
        continue;
      }
      message_bar(g, 40, "SELECT THE SYMBOL TO USE FOR NEW STACK SYMBOL.");
      const int sym = pick_from_list(g, ListKind::Symbols, 300);
      if (sym < 0) continue;
      stk rec;
      rec.sym = static_cast<uint8_t>(sym);
      rec.include = kNoInclude;
      rec.player = 21;
      r = stack_definitions(g);
      g.saved.stack.insert(g.saved.stack.begin() + r, rec);
      g.unit_info_mem += 8;  // the record's bytes in the file
    }
    if (r < 0 || r >= stack_definitions(g)) continue;
    edit_stack_record(g, r);
  }
  clear_top_line(g);
}

// ---- unit facing ----

int choose_colour(Game& g) {
  tk::Box box(g.scr(), {350, 30, 425, 386}, {.fill = g.white, .frame = g.black});
  auto& s = g.scr();
  for (int i = 0; i < 16; ++i) s.bar(385, 35 + 22 * i, 405, 51 + 22 * i, i);
  // Whether the pointer is drawn at each position; index 0 is unused. The callback below must undo
  // itself when called twice, so it erases a pointer that is shown and draws one that is not.
  std::array<bool, 17> shown{};
  PickLoop l;
  l.invert = [&](int pos) {
    const int y = 22 * (pos - 1);
    if (shown[static_cast<size_t>(pos)]) {
      s.bar(359, y + 38, 380, y + 48, g.white);
    } else {
      const plat::Point pts[] = {{360, y + 41}, {360, y + 45}, {373, y + 45}, {373, y + 47},
                                 {380, y + 43}, {373, y + 39}, {373, y + 41}};
      s.fill_polygon(pts, g.black, g.black);
    }
    shown[static_cast<size_t>(pos)] = !shown[static_cast<size_t>(pos)];
  };
  l.arrow = [](int pos, int scan) {
    if (scan == tk::DOWN || scan == tk::RIGHT) return pos == 16 ? 1 : pos + 1;
    if (scan == tk::UP || scan == tk::LEFT) return pos == 1 ? 16 : pos - 1;
    return pos;
  };
  // Rows are 22 high from y 37: a click at y 60 gives 23 / 22 + 1 = 2, which is colour 1.
  l.at = [](int x, int y) {
    if (x < 351 || x > 424 || y < 37 || y > 384) return 0;
    return std::min((y - 37) / 22, 15) + 1;
  };
  // Positions run from 1 to 16, colours from 0 to 15.
  return run_pick_loop(g, 1, l) - 1;
}

void set_unit_facing(Game& g) {
  const bool on = g.saved.unit_facing != -1;
  tk::Panel ask = menu_box(g, {300, 100, 476, 165}, g.black);
  ask.lines = {{"UNIT FACING =", 115, g.black, 320}, {on ? "ON" : "OFF", 115, g.blue, 432}};
  ask.items = {{.label = on ? "TURN OFF" : "TURN ON"}, {.label = "OK - NO CHANGE"}};
  ask.first_y = 135;
  ask.step = 15;
  ask.current = 2;
  if (ask.run(g.ui) != 1) return;
  auto& names = g.saved.unitval;
  if (!on) {
    g.scr().bar(0, 0, 639, 15, g.white);
    g.scr().text(59, 4, g.red, "SELECT THE COLOR TO USE FOR THE UNIT FACING HIGHLIGHT ON THE MAP.");
    g.saved.unit_facing = static_cast<int8_t>(choose_colour(g));
    redraw_bar(g);
    const char facing[8] = {'F', 'A', 'C', 'I', 'N', 'G', 0, 0};
    std::copy(facing, facing + 8, names.begin());
    return;
  }
  g.saved.unit_facing = -1;
  ask.lines = {{"CLEAR UNIT VALUES?", 115, g.black}};
  ask.items = {{.label = "YES"}, {.label = "NO"}};
  const int answer = ask.run(g.ui);
  // Either answer drops the FACING name, so a reloaded game never comes back with facing on.
  std::fill(names.begin(), names.begin() + 8, uint8_t{0});
  if (answer != 1) return;
  for (auto& u : g.saved.unit_info) {
    if (u.loc == kEndLoc) break;
    u.values[0] = 0;
  }
}

void register_features(Game& g) {
  register_command(g, 'F', [](Game& gm) {
    features_menu(gm);
    return false;
  });
}

}  // namespace zano
