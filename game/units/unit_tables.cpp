// The game tables the unit commands grow and change: classes, unit records, pools and their matrix,
// and the room left in the turn history.
#include <algorithm>
#include <new>

#include "formats/history.h"
#include "game/core/messages.h"
#include "game/units/units.h"
#include "toolkit/mouse.h"
#include "toolkit/saved_area.h"

namespace zano {

int class_count(const Game& g) {
  const auto& c = g.saved.classes;
  for (size_t i = 0; i < c.size(); ++i)
    if (c[i].sym == kEndClassSym) return static_cast<int>(i);
  return static_cast<int>(c.size());
}

int pool_count(const Game& g) {
  const auto& p = g.saved.pools;
  for (size_t i = 0; i < p.size(); ++i)
    if (p[i].qty_in_pool == -1) return static_cast<int>(i);
  return static_cast<int>(p.size());
}

int player_count(const Game& g) {
  int n = 0;
  while (n < 20 && g.saved.players[n].name[0] != 0) ++n;
  return n;
}

bool valid_class(const Game& g, int c) { return c >= 0 && c < class_count(g); }

namespace {

// The index of the unit table's end record, adding one when a damaged table lacks it.
size_t unit_end_index(Game& g) {
  auto& t = g.saved.unit_info;
  for (size_t i = 0; i < t.size(); ++i)
    if (t[i].loc == kEndLoc) return i;
  units end{};
  end.loc = kEndLoc;
  t.push_back(end);
  return t.size() - 1;
}

void clear_unit(units& u) {
  u.class_ = 0;
  u.values.fill(0);
  u.hidden = 0;
  u.startloc = 0;
  u.loc = 0;
  u.status = 0;
}

// The matrix holds at least one row per pool and its end byte.
void ensure_pool_matrix(Game& g) {
  auto& m = g.saved.units_in_pool;
  const size_t need = static_cast<size_t>(pool_count(g)) * class_count(g) + 1;
  if (m.size() >= need) return;
  const size_t old = m.size();
  m.resize(need, 0);
  if (old > 0) m[old - 1] = 0;
  m.back() = kEndPoolMatrix;
}

// The unit number a new record gets: index + 1 while the saved game can tell it from a free slot.
int16_t new_unitnum(size_t index) { return index + 1 <= kMaxUnitnum ? static_cast<int16_t>(index + 1) : int16_t{0}; }

}  // namespace

int allocate_unit(Game& g) {
  auto& t = g.saved.unit_info;
  const size_t a = unit_end_index(g);
  for (size_t i = 0; i < a; ++i) {
    if (t[i].unitnum != -1) continue;
    // A reused slot starts clean: the dead unit's strengths do not come back.
    clear_unit(t[i]);
    t[i].unitnum = 0;
    return static_cast<int>(i);
  }
  auto refuse = [&] {
    console_home(g);
    console_print(g, "Memory error allocating RAM for new unit.  Allocation aborted.  Please hit any key to return.");
    wait_key(g);
    return -1;
  };
  // An index the history cannot code is refused like a failed allocation.
  if (a > static_cast<size_t>(kMaxUnitIndex)) return refuse();
  try {
    t.resize(a + 2);
  } catch (const std::bad_alloc&) {
    return refuse();
  }
  g.unit_info_mem += 22;
  clear_unit(t[a]);
  t[a].unitnum = new_unitnum(a);
  units& end = t[a + 1];
  clear_unit(end);
  end.unitnum = new_unitnum(a);  // the end record carries the new unit's number
  end.loc = kEndLoc;
  return static_cast<int>(a);
}

int add_class(Game& g) {
  const int n = class_count(g);
  if (n >= kMaxClasses) {
    notice_box(g, 157, 170, 481, 247,
               {{0, "NO CLASS CAN BE ADDED:"}, {0, "A GAME HOLDS AT MOST 2000 CLASSES."}, {0, "PLEASE HIT ANY KEY..."}},
               180, 22);
    return -1;
  }
  const int p = pool_count(g);
  // Each pool row gains the new class's zero; a row kept for the pool end record is dropped.
  std::vector<uint8_t> m;
  try {
    m.reserve(static_cast<size_t>(p) * (n + 1) + 1);
  } catch (const std::bad_alloc&) {
    console_home(g);
    console_print(g, "UIP array not reallocated.");
    wait_key(g);
    return -1;
  }
  for (int r = 0; r < p; ++r) {
    for (int c = 0; c < n; ++c) m.push_back(static_cast<uint8_t>(pool_qty(g, r, c)));
    m.push_back(0);
  }
  m.push_back(kEndPoolMatrix);

  auto& t = g.saved.classes;
  try {
    t.resize(static_cast<size_t>(n) + 2);
  } catch (const std::bad_alloc&) {
    // The classes and the pool matrix stay as they were.
    console_home(g);
    console_print(g, "Class Alloc error.");
    wait_key(g);
    return -1;
  }
  t[n] = unit_class{};
  t[n].sym = kNoClassSym;
  t[n].player = kNoPlayer;
  t[n + 1] = unit_class{};
  if (p > 0) g.saved.units_in_pool = std::move(m);
  return n;
}

int add_pool(Game& g) {
  const int a = pool_count(g);
  const int C = class_count(g);
  auto& m = g.saved.units_in_pool;
  // A matrix that held a row for the end record keeps one after the new pool's row.
  const bool end_row = m.size() >= static_cast<size_t>(a + 1) * C + 1 && C > 0;
  std::vector<uint8_t> n;
  n.reserve(static_cast<size_t>(a + 2) * C + 1);
  for (int r = 0; r < a; ++r)
    for (int c = 0; c < C; ++c) n.push_back(static_cast<uint8_t>(pool_qty(g, r, c)));
  n.insert(n.end(), static_cast<size_t>(C) * (end_row ? 2 : 1), 0);  // the new pool starts empty
  n.push_back(kEndPoolMatrix);
  m = std::move(n);

  g.unit_info_mem += 14;
  auto& t = g.saved.pools;
  t.resize(static_cast<size_t>(a) + 2);
  t[a] = pool{};
  t[a].qty_in_pool = 0;
  t[a + 1] = pool{};
  return a;
}

int pool_qty(const Game& g, int p, int c) {
  const int C = class_count(g);
  if (p < 0 || c < 0 || c >= C || p >= pool_count(g)) return 0;
  const size_t i = static_cast<size_t>(p) * C + c;
  const auto& m = g.saved.units_in_pool;
  return i + 1 < m.size() ? m[i] : 0;
}

int add_to_pool(Game& g, int p, int c, int n) {
  if (n <= 0 || p < 0 || p >= pool_count(g) || !valid_class(g, c)) return 0;
  ensure_pool_matrix(g);
  pool& pl = g.saved.pools[p];
  const int have = pool_qty(g, p, c);
  const int k = std::max(0, std::min({n, kMaxPoolQty - have, kMaxPoolTotal - std::max(pl.qty_in_pool, 0)}));
  g.saved.units_in_pool[static_cast<size_t>(p) * class_count(g) + c] = static_cast<uint8_t>(have + k);
  pl.qty_in_pool = std::max(pl.qty_in_pool, 0) + k;
  return k;
}

int take_from_pool(Game& g, int p, int c, int n) {
  if (n <= 0 || p < 0 || p >= pool_count(g) || !valid_class(g, c)) return 0;
  ensure_pool_matrix(g);
  pool& pl = g.saved.pools[p];
  const int have = pool_qty(g, p, c);
  const int k = std::min(n, have);
  g.saved.units_in_pool[static_cast<size_t>(p) * class_count(g) + c] = static_cast<uint8_t>(have - k);
  pl.qty_in_pool = std::max(0, pl.qty_in_pool - k);
  return k;
}

bool history_room(Game& g, size_t n) {
  if (formats::history_end(g.saved.history) + n <= formats::kHistoryMaxContent) return true;
  history_full_notice(g);
  return false;
}

void history_full_notice(Game& g) {
  notice_box(g, 157, 170, 481, 247,
             {{0, "TURN REPLAY FULL."}, {0, "CLEAR THE REPLAY (FEATURES) TO RECORD MORE."}, {0, "PLEASE HIT ANY KEY..."}},
             180, 22);
}

// ---- numbers, names and notices ----

int digits_to_number(int c1, int c2, int c3) {
  const int d[3] = {c1, c2, c3};
  int v = 0;
  for (int c : d) {
    if (c < '0' || c > '9') break;  // a zero byte (or anything else) ends the number
    v = v * 10 + (c - '0');
  }
  return v;
}

const char* ordinal_suffix(int n) {
  if (n == 0) return "";
  if (n >= 10 && n <= 19) return "th";
  switch (n % 10) {
    case 1: return "st";
    case 2: return "nd";
    case 3: return "rd";
    default: return "th";
  }
}

void draw_ordinal_suffix(Game& g, int n, int x, int y, int colour) {
  const std::string s = ordinal_suffix(n);
  if (!s.empty()) g.scr().text(x, y, colour, s);
}

std::string padded_number(int v, int width) {
  std::string s = std::to_string(v);
  if (static_cast<int>(s.size()) < width) s.insert(0, static_cast<size_t>(width) - s.size(), ' ');
  return s;
}

void draw_class_name(Game& g, int c, int x, int y, int colour) {
  if (c < 0 || static_cast<size_t>(c) >= g.saved.classes.size()) return;
  draw_chars(g, x, y, colour, g.saved.classes[c].name.data(), 12);
}

void draw_player_name(Game& g, int player, int x, int y, int colour) {
  if (player < 0 || player >= 20) return;  // 200: no owner
  draw_chars(g, x, y, colour, g.saved.players[player].name.data(), 12);
}

void draw_unit_sym_name(Game& g, int sym, int x, int y, int colour) {
  if (sym < 0 || sym >= 250 || static_cast<size_t>(sym) >= g.syms.sym_names.size()) return;
  if (g.syms.sym_names[sym].x[0] == kSectionEnd) return;
  draw_chars(g, x, y, colour, g.syms.sym_names[sym].name.data(), 10);
}

void draw_value_name(Game& g, const std::array<uint8_t, 48>& names, int i, int x, int y, int colour) {
  if (i < 0 || i >= 6) return;
  draw_chars(g, x, y, colour, names.data() + 8 * i, 8);
}

void wait_key_or_mouse(Game& g) {
  tk::mouse_click(g.ui, 'A');  // a press before the notice opened does not close it
  while (true) {
    if (g.p().key_waiting()) {
      wait_key(g);
      return;
    }
    if (tk::mouse_click(g.ui, 'A') == 'Y') return;
  }
}

void notice_box(Game& g, int x1, int y1, int x2, int y2, const std::vector<std::pair<int, std::string>>& lines,
                int first_y, int step) {
  tk::erase_mouse_cursor(g.ui);
  tk::SavedArea under(g.scr(), x1, y1, x2, y2);
  draw_box(g, x1, y1, x2, y2, g.red);
  int y = first_y;
  for (const auto& [x, text] : lines) {
    // x 0: centred in the box.
    const int tx = x != 0 ? x : (x1 + x2 + 1) / 2 - 4 * static_cast<int>(text.size());
    g.scr().text(tx, y, g.black, text);
    y += step;
  }
  tk::draw_mouse_cursor(g.ui);
  wait_key_or_mouse(g);
  tk::erase_mouse_cursor(g.ui);
}

void message_bar(Game& g, int x, const std::string& text) {
  g.scr().bar(0, 0, 639, 15, g.white);
  if (!text.empty()) g.scr().text(x, 4, g.black, text);
}

}  // namespace zano
