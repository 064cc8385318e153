// FORCE POOL OPERATIONS: the pool menu, the pool list, new pools and a pool's contents.
#include <algorithm>

#include "formats/name_text.h"
#include "game/core/messages.h"
#include "game/shell/command_loop.h"
#include "game/units/paged_list.h"
#include "game/units/units.h"
#include "toolkit/box.h"
#include "toolkit/mouse.h"

namespace zano {

namespace {

tk::BoxStyle box_style(Game& g) { return {.fill = g.white, .frame = g.magenta}; }

// The pool lists: 15 rows 20 apart from y0, footer at y0 + 300.
tk::ListLayout pool_layout(int y0) {
  tk::ListLayout lay;
  lay.rows = 15;
  lay.columns = {{110, 104, 316, 105, 317}};
  lay.row_y0 = y0;
  lay.row_dy = 20;
  // The pointer area is 15 rows of 20 pixels and starts 2 pixels above the text: y0 = 30 gives 28
  // to 327, and the footer text then stands at 330.
  lay.ptr_origin = y0 - 6;
  lay.ptr_y1 = y0 - 2;
  lay.ptr_y2 = y0 + 297;
  lay.down_to = 0;
  return lay;
}

// The order is relied on elsewhere: position 0 is the way out, which down_to and ListPos::item(0)
// point at, and position 3 is NEW. The label may be DONE or QUIT, but the code returned is kDone
// for both.
std::vector<tk::FooterItem> pool_footer(Game& g, int y0, const std::string& done, bool offers_new) {
  const int y = y0 + 300, p1 = y0 + 298, p2 = y0 + 313;
  std::vector<tk::FooterItem> f = {
      footer_item(g, done, 110, y, {105, p1, 154, p2}, kDone, tk::FooterRole::Choice, tk::F1),
      prev_page_item(g, 169, y, {155, p1, 214, p2}), next_page_item(g, 228, y, {215, p1, 284, p2}),
      footer_item(g, "NEW", 287, y, {285, p1, 317, p2}, kNew, tk::FooterRole::Choice, tk::F2)};
  f[3].offered = offers_new;
  return f;
}

const char* pool_prompt(PoolListForm form, int& x) {
  switch (form) {
    case PoolListForm::Rename: x = 91; return "HIGHLIGHT FORCE POOL NAME TO EDIT AND HIT RETURN, OR QUIT";
    case PoolListForm::Contents: x = 91; return "HIGHLIGHT FORCE POOL TO ADD OR DELETE UNITS FROM, OR QUIT";
    case PoolListForm::Placement: x = 123; return "HIGHLIGHT FORCE POOL TO PLACE UNITS FROM, OR QUIT";
    default: x = 131; return "HIGHLIGHT FORCE POOL TO PUT UNITS INTO, OR QUIT";
  }
}

}  // namespace

void force_pool_menu(Game& g) {
  int cur = 1;
  while (true) {
    const int pick = action_menu(g, "HIGHLIGHT DESIRED FORCE POOL ACTION AND <ENTER>, OR DONE.",
                                 {{.label = "EDIT POOL NAMES"},
                                  {.label = "ADD A NEW POOL"},
                                  {.label = "ADD/DELETE UNITS"},
                                  {.label = "PLACE UNITS FROM POOL"},
                                  {.label = "DONE"}},
                                 cur);
    cur = pick;
    switch (pick) {
      case 1: choose_pool(g, PoolListForm::Rename); break;
      case 2:
        if (class_count(g) == 0) {
          no_classes_notice(g);
        } else {
          const int p = add_pool(g);
          enter_pool_name(g, p);
          edit_pool_contents(g, PoolEdit::NewPool, p);
        }
        break;
      case 3: {
        const int p = choose_pool(g, PoolListForm::Contents);
        if (p >= 0) edit_pool_contents(g, PoolEdit::AddOrDelete, p);
        break;
      }
      case 4: {
        const int p = choose_pool(g, PoolListForm::Placement);
        if (p >= 0) edit_pool_contents(g, PoolEdit::Placement, p);
        break;
      }
      default: return;
    }
  }
}

int choose_pool(Game& g, PoolListForm form) {
  int px = 0;
  const char* prompt = pool_prompt(form, px);
  message_bar(g, px, prompt);
  auto& s = g.scr();
  tk::ListLayout lay = pool_layout(30);
  lay.back_to_last_row = true;
  tk::ListHooks hooks = list_hooks(g);
  hooks.draw_page = [&](tk::PagedList&) { s.bar(101, 26, 319, 343, g.white); };
  hooks.draw_entry = [&](int p, int, int y) {
    s.bar(104, y - 2, 316, y + 9, g.white);
    draw_chars(g, 110, y, g.blue, g.saved.pools[p].name.data(), 12);
    s.text(222, y, g.black, "(");
    s.text(230, y, g.black, padded_number(std::max(g.saved.pools[p].qty_in_pool, 0), 3));
    s.text(264, y, g.black, "UNITS)");
  };

  tk::erase_mouse_cursor(g.ui);
  tk::Box box(s, {100, 25, 320, 345}, box_style(g));
  tk::PagedList list(g.ui, lay, pool_footer(g, 30, "QUIT", false), pool_count(g), hooks);
  list.open(tk::ListPos::entry(0));
  while (true) {
    const int c = list.run();
    if (c < 0) return -1;
    if (form != PoolListForm::Rename) return c;
    // The name is edited in place; the row stays highlighted and the list goes on.
    const int r = c - list.first();
    s.bar(104, 28 + 20 * r, 214, 40 + 20 * r, g.dk_brown);
    auto& name = g.saved.pools[c].name;
    s.text(110, 30 + 20 * r, g.yellow, name_text(name));
    store_text(name, enter_text(g, 12, 110, 30 + 20 * r, 'A', name_text(name)));
    list.redraw_entry(c);  // draws the whole row again, band included
    message_bar(g, px, prompt);
  }
}

void enter_pool_name(Game& g, int p) {
  if (p < 0 || p >= pool_count(g)) return;
  tk::erase_mouse_cursor(g.ui);
  tk::Box box(g.scr(), {100, 50, 328, 90}, box_style(g));
  g.scr().text(110, 55, g.black, "ENTER NEW FORCE POOL NAME:");
  g.scr().bar(156, 73, 272, 85, g.dk_brown);
  store_text(g.saved.pools[p].name, enter_text(g, 12, 166, 75, 'A'));
}

int ask_add_or_delete(Game& g) {
  tk::Panel panel = menu_box(g, {100, 65, 272, 105});
  panel.items = {{.label = "ADD UNITS TO POOL", .value = 0}, {.label = "DEL UNITS FROM POOL", .value = 1}};
  panel.first_y = 70;
  tk::erase_mouse_cursor(g.ui);
  return panel.run(g.ui);
}

int enter_row_quantity(Game& g, int row, int current) {
  const int r = row % 15;
  message_bar(g, 50, "ENTER THE QUANTITY (250 MAX. PER CLASS), AND HIT <ENTER> WHEN DONE");
  g.scr().bar(270, 68 + 20 * r, 310, 80 + 20 * r, g.dk_brown);
  std::string d;
  if (current > 0) {
    d = std::to_string(std::min(current, 999));
    d = std::string(3 - d.size(), '0') + d;
    g.scr().text(278, 70 + 20 * r, g.yellow, d);
  }
  const std::string t = enter_text(g, 3, 278, 70 + 20 * r, 'N', d);
  auto digit = [&](size_t k) { return k < t.size() ? static_cast<unsigned char>(t[k]) : 0; };
  const int v = digits_to_number(digit(0), digit(1), digit(2));
  g.scr().bar(270, 68 + 20 * r, 310, 80 + 20 * r, g.white);
  g.scr().text(278, 70 + 20 * r, g.black, padded_number(v, 3));
  return v;
}

int add_class_to_pool(Game& g, int p, int classes) {
  (void)classes;  // the class count is taken from the table as it stands
  const int k = select_class(g, ClassListMode::ForPool);
  if (k < 0) return -1;
  if (pool_qty(g, p, k) != 0) {
    tk::erase_mouse_cursor(g.ui);
    tk::Box box(g.scr(), {120, 90, 524, 200}, {.fill = g.white, .frame = g.red});
    g.scr().text(130, 100, g.black, "THE SELECTED UNIT TYPE IS ALREADY");
    g.scr().text(130, 115, g.black, "PRESENT IN THE FORCE POOL.  IF YOU WANT TO ADD");
    g.scr().text(130, 130, g.black, "ADDITIONAL UNITS OF THIS CLASS, SELECT THE CLASS");
    g.scr().text(130, 145, g.black, "LINE FROM THE FORCE POOL DISPLAY.");
    g.scr().text(186, 185, g.black, "PLEASE HIT ANY KEY TO CONTINUE...");
    wait_key(g);
    return 0;
  }
  // More than 250 is stored as 250; the pool's total grows by what was stored.
  add_to_pool(g, p, k, enter_quantity(g, QuantityFor::Pool));
  return k;
}

void edit_pool_contents(Game& g, PoolEdit kind, int p) {
  if (p < 0 || p >= pool_count(g)) return;
  const bool del = kind == PoolEdit::AddOrDelete && ask_add_or_delete(g) == 1;
  const bool offers_new = (kind == PoolEdit::AddOrDelete && !del) || kind == PoolEdit::NewPool;
  PlacementStack stack{};  // the quantities entered per class
  const int C = std::min(class_count(g), kMaxClasses);

  auto& s = g.scr();
  const char* prompt = kind == PoolEdit::Placement ? "HIGHLIGHT NEXT UNIT TYPE TO PLACE ON MAP AND HIT <ENTER>, OR DONE (F1)."
                       : del     ? "HIGHLIGHT NEXT UNIT TYPE TO REDUCE AND HIT <ENTER>, OR DONE (F1)."
                                 : "HIGHLIGHT NEXT UNIT TYPE TO INCREASE AND <ENTER>, OR DONE (F1), OR NEW (F2).";
  const int prompt_x = kind == PoolEdit::Placement ? 50 : 20;

  std::vector<int> rows;
  auto gather = [&] {
    rows.clear();
    for (int c = 0; c < std::min(class_count(g), kMaxClasses); ++c)
      if (pool_qty(g, p, c) != 0) rows.push_back(c);
  };

  tk::ListHooks hooks = list_hooks(g);
  hooks.draw_page = [&](tk::PagedList&) { s.bar(101, 66, 319, 383, g.white); };
  hooks.draw_entry = [&](int i, int, int y) {
    const int c = rows[i];
    s.bar(104, y - 2, 316, y + 9, g.white);
    s.text(110, y, g.black, padded_number(pool_qty(g, p, c), 3));
    s.text(142, y, g.black, "x");
    draw_class_name(g, c, 158, y, g.blue);
    if (stack[c] != 0) s.text(278, y, g.black, padded_number(stack[c], 3));
  };

  bool done = false;
  while (!done) {
    gather();
    if (kind == PoolEdit::NewPool) {
      // A new pool is filled class by class until the class list is left.
      if (add_class_to_pool(g, p, C) == -1) break;
      continue;
    }
    message_bar(g, 0, "");
    tk::erase_mouse_cursor(g.ui);
    tk::Box box(s, {100, 30, 320, 385}, box_style(g));
    s.text(110, 35, g.black, "FORCE POOL:");
    draw_chars(g, 206, 35, g.blue, g.saved.pools[p].name.data(), 12);
    s.text(278, 55, g.black, kind == PoolEdit::Placement ? "TAG" : del ? "DEL" : "ADD");
    message_bar(g, prompt_x, prompt);
    tk::PagedList list(g.ui, pool_layout(70), pool_footer(g, 70, "DONE", offers_new), static_cast<int>(rows.size()),
                       hooks);
    list.open(tk::ListPos::entry(0));
    bool redraw = false;
    while (!redraw && !done) {
      const int c = list.run();
      if (c >= 0) {
        const int cls = rows[c];
        stack[cls] = static_cast<int16_t>(enter_row_quantity(g, c, stack[cls]));
        message_bar(g, prompt_x, prompt);
        list.redraw_entry(c);
        // On to the next row; past the last one, DONE.
        list.move_to(c + 1 < list.count() ? tk::ListPos::entry(c + 1) : tk::ListPos::item(0));
        continue;
      }
      if (c == kNew) {
        box.close();
        if (add_class_to_pool(g, p, C) == -1) done = true;
        redraw = true;
        continue;
      }
      // DONE or F1.
      bool any = false;
      for (int k = 0; k < C; ++k) any = any || stack[k] != 0;
      if (kind != PoolEdit::Placement || !any) {
        done = true;
        break;
      }
      // A stack larger than the pool is cut to what the pool holds.
      for (int k = 0; k < C; ++k) stack[k] = static_cast<int16_t>(std::min<int>(stack[k], pool_qty(g, p, k)));
      box.close();
      int again;
      do {
        PlacementResult made;
        place_stack_at_hex(g, stack, &made);
        // Only the units the placement created leave the pool.
        for (int k = 0; k < C; ++k) take_from_pool(g, p, k, made.created[k]);
        again = ask_place_again(g, QuantityFor::Pool, p, stack);
      } while (again == 1);
      if (again == -1) {
        done = true;
      } else {
        std::fill(stack.begin(), stack.begin() + C, int16_t{0});
        redraw = true;
      }
    }
  }

  if (kind == PoolEdit::AddOrDelete) {
    for (int k = 0; k < C; ++k) {
      if (stack[k] == 0) continue;
      if (del) take_from_pool(g, p, k, stack[k]);
      else add_to_pool(g, p, k, stack[k]);
    }
  }
}

}  // namespace zano
