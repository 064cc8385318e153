// The UNITS menu, the class list, new players and the list picker.
#include <algorithm>
#include <utility>

#include "game/core/commands.h"
#include "game/core/main_screen.h"
#include "game/core/messages.h"
#include "game/shell/command_loop.h"
#include "game/units/paged_list.h"
#include "game/units/units.h"
#include "toolkit/box.h"
#include "toolkit/mouse.h"

namespace zano {

namespace {

tk::BoxStyle box_style(Game& g) { return {.fill = g.white, .frame = g.magenta}; }

}  // namespace

void register_units(Game& g) {
  register_command(g, 'U', [](Game& gm) {
    units_menu(gm);
    return false;
  });
}

void units_menu(Game& g) {
  int cur = 4;  // DONE when the command opens, then the last pick
  while (true) {
    tk::Panel panel = drop_down(g, 1, {16, 20, 206, 105});
    panel.items = {{.label = "MAKE/EDIT UNIT CLASS"},
                   {.label = "FORCE POOL OPERATIONS"},
                   {.label = "SINGLE UNIT ACTIONS"},
                   {.label = "DONE"}};
    panel.centre_x = 109;  // the labels centre under the tab, left of the box's middle
    panel.first_y = 30;
    panel.current = cur;
    const int pick = panel.run(g.ui);
    cur = pick;
    reset_unit_lists(g);
    switch (pick) {
      case 1: select_class(g, ClassListMode::Edit); break;
      case 2: force_pool_menu(g); break;
      case 3: unit_actions_menu(g); break;
      default: return;
    }
    draw_command_bar(g);
    highlight_item(g, 1);
  }
}

int action_menu(Game& g, const char* prompt, std::vector<tk::PanelItem> items, int current) {
  message_bar(g, 50, prompt);
  tk::Panel panel = menu_box(g, {100, 50, 286, 50 + 20 * static_cast<int>(items.size())});
  panel.items = std::move(items);
  panel.centre_x = 194;
  panel.first_y = 55;
  panel.current = current;
  tk::erase_mouse_cursor(g.ui);
  const int pick = panel.run(g.ui);
  reset_unit_lists(g);
  return pick;
}

// ---- the class list ----

int select_class(Game& g, ClassListMode mode) {
  if (mode == ClassListMode::Edit) message_bar(g, 40, "SELECT THE UNIT CLASS TO EDIT AND HIT <ENTER>, ADD NEW (F2), OR QUIT (F1).");
  if (mode == ClassListMode::ForPool) message_bar(g, 50, "SELECT A UNIT CLASS TO ADD TO POOL, AND HIT <ENTER>, OR DONE (F1).");
  const int n = class_count(g);

  tk::ListLayout lay;
  lay.rows = 15;
  lay.columns = {{110, 104, 396, 100, 400}};
  lay.row_y0 = 30;
  lay.row_dy = 20;
  lay.ptr_origin = 28;
  lay.ptr_y1 = 28;
  lay.ptr_y2 = 327;
  lay.down_to = 0;  // DONE
  std::vector<tk::FooterItem> foot = {
      footer_item(g, "DONE", 110, 330, {100, 328, 154, 345}, kDone, tk::FooterRole::Choice, tk::F1),
      prev_page_item(g, 169, 330, {155, 328, 214, 345}),
      next_page_item(g, 228, 330, {215, 328, 273, 345}),
      footer_item(g, "ADD NEW", 287, 330, {274, 328, 400, 345}, kNew, tk::FooterRole::Choice, tk::F2)};
  foot[3].offered = mode == ClassListMode::Edit;
  tk::ListHooks hooks = list_hooks(g);
  hooks.draw_page = [&g](tk::PagedList&) { g.scr().bar(101, 26, 399, 344, g.white); };
  hooks.draw_entry = [&g](int c, int, int y) {
    const unit_class& k = g.saved.classes[c];
    draw_class_name(g, c, 110, y, g.blue);
    draw_player_name(g, k.player, 214, y, g.black);
    int x = 318;
    for (int16_t v : k.value) {
      const std::string s = std::to_string(stored_value(v));
      if (x + 8 * static_cast<int>(s.size()) > 390) break;
      g.scr().text(x, y, g.black, s);
      x += 8 * static_cast<int>(s.size()) + 8;
    }
  };

  int c;
  {
    tk::erase_mouse_cursor(g.ui);
    tk::Box box(g.scr(), {100, 25, 400, 345}, box_style(g));
    tk::PagedList list(g.ui, lay, foot, n, hooks);
    // A remembered class the table no longer holds opens the list on its first class.
    if (n == 0) list.open(tk::ListPos::item(mode == ClassListMode::Edit ? 3 : 0));
    else list.open(tk::ListPos::entry(g.opt.remembered_class < n ? g.opt.remembered_class : 0));
    c = list.run();
    tk::erase_mouse_cursor(g.ui);
  }
  if (c >= 0) {
    g.opt.remembered_class = static_cast<int16_t>(c);
    if (mode == ClassListMode::Edit) edit_record(g, c, RecordKind::Class);
    return c;
  }
  if (c == kNew && mode == ClassListMode::Edit) {
    const int k = add_class(g);
    if (k < 0) return -1;
    g.opt.remembered_class = static_cast<int16_t>(k);
    edit_record(g, k, RecordKind::Class);
    return k;
  }
  return -1;
}

// ---- players ----

int add_player(Game& g) {
  int free = 0;
  while (free < 20 && g.saved.players[free].name[0] != 0) ++free;
  tk::erase_mouse_cursor(g.ui);
  tk::Box box(g.scr(), {205, 100, 425, 140}, box_style(g));
  if (free == 20) {
    g.scr().text(223, 105, g.black, "MAX # OF NAMES SELECTED");
    g.scr().text(243, 125, g.black, "PLEASE HIT ANY KEY");
    wait_key(g);
    return -1;
  }
  g.scr().text(215, 105, g.black, "ENTER THE NEW PLAYER NAME:");
  g.scr().bar(256, 123, 372, 135, g.dk_brown);
  const std::string typed = enter_text(g, 12, 266, 125, 'A');
  box.close();
  if (typed.empty()) return -1;
  store_text(g.saved.players[free].name, typed);
  if (free < 19) g.saved.players[free + 1].name.fill(0);
  return free;
}

// ---- the list picker ----

namespace {

// The unit symbols a kind 1 list shows: up to the end record, at most 250 (250 and above are never drawn).
int unit_sym_count(const Game& g) {
  const auto& t = g.syms.sym_names;
  int n = 0;
  while (n < 250 && static_cast<size_t>(n) < t.size() && t[n].x[0] != kSectionEnd) ++n;
  return n;
}

int stack_count(const Game& g) {
  const auto& t = g.saved.stack;
  int n = 0;
  while (n < 20 && static_cast<size_t>(n) < t.size() && t[n].sym != kEndStackSym) ++n;
  return n;
}

// The unit symbol under the cursor, at the largest zoom level that fits the 20 x 20 cell.
void draw_symbol_preview(Game& g, int left, int sym) {
  // The cell is wiped before the range test, so a number without a symbol leaves it blank instead
  // of showing the previous picture.
  g.scr().bar(left + 101, 29, left + 122, 50, g.white);
  if (sym < 0 || sym >= 251 || static_cast<size_t>(sym) >= g.syms.sym_names.size()) return;
  const auto& u = g.syms.unitsym[sym];
  // The first bitmap, from z3 down, that is neither empty nor over 20 pixels either way is drawn.
  // It is centred across the cell but not down it: a width of 12 starts (20 - 12) / 2 = 4 pixels
  // in, at left + 106.
  for (const plat::Bitmap* b : {&u.z3, &u.z2, &u.z1}) {
    if (b->empty() || b->w > 20 || b->h > 20) continue;
    g.scr().put_image(left + 102 + (20 - b->w) / 2, 30, *b, plat::PutMode::Copy);
    return;
  }
}

}  // namespace

int pick_from_list(Game& g, ListKind kind, int left) {
  int n = 0;
  switch (kind) {
    case ListKind::Symbols: n = unit_sym_count(g); break;
    case ListKind::Classes: n = class_count(g); break;
    case ListKind::Players: n = player_count(g); break;
    case ListKind::StackSymbols: n = stack_count(g); break;
    default: return -1;
  }
  const bool offers_new = kind == ListKind::Players || kind == ListKind::StackSymbols;
  const int top = kind == ListKind::Players ? 50 : 25;

  tk::ListLayout lay;
  lay.rows = 10;
  lay.columns = {{left + 10, left + 6, left + 112, left + 5, left + 115},
                 {left + 120, left + 116, left + 221, left + 116, left + 222}};
  lay.row_y0 = 55;
  lay.row_dy = 12;
  lay.ptr_origin = 53;
  lay.ptr_y1 = 55;
  lay.ptr_y2 = 174;
  lay.down_to = 3;  // DONE
  std::vector<tk::FooterItem> foot = {
      next_page_item(g, left + 21, 180, {left + 5, 175, left + 63, 190}),
      prev_page_item(g, left + 74, 180, {left + 64, 175, left + 116, 190}),
      footer_item(g, "NEW", left + 127, 180, {left + 117, 175, left + 161, 190}, kNew, tk::FooterRole::Choice,
                  tk::F2),
      footer_item(g, "DONE", left + 172, 180, {left + 162, 175, left + 222, 190}, kDone, tk::FooterRole::Choice,
                  tk::F1)};
  foot[2].offered = offers_new;
  tk::ListHooks hooks = list_hooks(g);
  hooks.draw_page = [&g, left](tk::PagedList&) { g.scr().bar(left + 1, 52, left + 224, 194, g.white); };
  hooks.draw_entry = [&g, kind](int i, int x, int y) {
    switch (kind) {
      case ListKind::Symbols: draw_unit_sym_name(g, i, x, y, g.blue); break;
      case ListKind::Classes: draw_class_name(g, i, x, y, g.blue); break;
      case ListKind::Players: draw_player_name(g, i, x, y, g.blue); break;
      case ListKind::StackSymbols: draw_unit_sym_name(g, g.saved.stack[i].sym, x, y, g.blue); break;
      default: break;
    }
  };
  if (kind == ListKind::Symbols)
    hooks.on_current = [&g, left](int i) {
      if (i >= 0) draw_symbol_preview(g, left, i);
    };

  int c;
  {
    tk::erase_mouse_cursor(g.ui);
    tk::Box box(g.scr(), {left, top, left + 225, 195}, box_style(g));
    tk::PagedList list(g.ui, lay, foot, n, hooks);
    // A remembered entry beyond the list (a set that lost symbols) opens on the first entry.
    auto remembered = [n](int i) { return tk::ListPos::entry(i >= 0 && i < n ? i : 0); };
    if (kind == ListKind::Symbols) list.open(remembered(g.opt.current_unit_sym));
    else if (kind == ListKind::Classes) list.open(remembered(g.opt.current_unit_class));
    else if (n == 0) list.open(tk::ListPos::item(2));
    else list.open(tk::ListPos::entry(0));
    c = list.run();
    tk::erase_mouse_cursor(g.ui);
  }
  if (c < 0) return c == kNew ? -2 : -1;
  if (kind == ListKind::Symbols) g.opt.current_unit_sym = static_cast<int16_t>(c);
  if (kind == ListKind::Classes) g.opt.current_unit_class = static_cast<int16_t>(c);
  return c;
}

}  // namespace zano
