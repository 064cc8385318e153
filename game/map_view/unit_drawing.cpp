// Unit symbols in their hex: one per hex or one per quadrant, a stack symbol for the rest, highlighting
// of listed units and the facing mark.
#include <algorithm>
#include <memory>
#include <span>
#include <utility>

#include "game/core/geometry.h"
#include "game/map_view/map_drawing.h"
#include "game/map_view/map_parts.h"

namespace zano {

namespace {

bool listed(const Game& g, int unit) {
  auto in = [unit](const auto& a) { return std::find(a.begin(), a.end(), unit) != a.end(); };
  return unit >= 0 && (in(g.work.attacking_array) || in(g.work.defending_array) || in(g.work.array));
}

// The same answer from the pass's grouping, when it has one.
bool listed(const Game& g, const DrawPass& pass, int unit) {
  if (!pass.units) return listed(g, unit);
  return unit >= 0 && unit < 32768 && pass.units->listed.test(static_cast<size_t>(unit));
}

// The units of hex h as indices into unit_info (or history_array in the replay view), in table order:
// the pass's grouping where it has the hex, else a walk of the table.
std::span<const HexUnit> units_of_hex(const Game& g, int h, const DrawPass& pass) {
  const int positions = pass.positions;
  thread_local std::vector<HexUnit> out;
  out.clear();
  if (pass.units && pass.units->positions == positions && static_cast<size_t>(h) >= pass.units->first &&
      static_cast<size_t>(h) - pass.units->first < pass.units->span) {
    const auto& by = *pass.units;
    for (int32_t k = by.head[static_cast<size_t>(h) - by.first]; k >= 0; k = by.next[static_cast<size_t>(k)])
      out.push_back(by.found[static_cast<size_t>(k)]);
    return out;
  }
  walk_units_of_hex(g, h, positions, out);
  return out;
}

const unit_class* class_of(const Game& g, int cls) {
  if (cls < 0 || static_cast<size_t>(cls) >= g.saved.classes.size()) return nullptr;
  return &g.saved.classes[cls];
}

// Where symbols go in the cells of the view as it stands: the same for every hex of a pass.
struct SymbolPlace {
  int S, o, z, shift;  // cell size, half of it, zoom index, a slanted grid's shift of a lone symbol
  bool one;            // one symbol a hex, in the middle of the cell
  int16_t last;        // the symbols there are
  const sym_name* names;
  size_t name_count;
  explicit SymbolPlace(const Game& g)
      : S(hex_pixel_size(g)),
        o(S / 2),
        z(zoom_index(g)),
        shift(g.map.draw_hexsides_slanted != 0 ? S / 10 : 0),
        one(g.saved.symbols_per_hex == 1),
        last(g.syms.last_unitsym_number),
        names(g.syms.sym_names.data()),
        name_count(g.syms.sym_names.size()) {}
};

// A unit symbol in quadrant 1-4 of the cell at (cx, cy), with its facing mark. Inline: a map drawing
// puts thousands, most of them copied whole.
[[gnu::always_inline]] inline void draw_symbol_at(Game& g, const SymbolPlace& at, int cx, int cy, int quadrant, int sym,
                                                  plat::PutMode how, int facing, const PackedPictures* pictures = nullptr) {
  if (sym < 0 || sym >= at.last || static_cast<size_t>(sym) >= at.name_count) return;
  const int S = at.S, o = at.o;
  const int f = at.names[sym].x[at.z], gh = at.names[sym].y[at.z];
  int x, y;
  if (at.one) {
    x = cx + o - f / 2 + at.shift;
    y = cy + o - gh / 2;
  } else {
    const int qx = cx + (quadrant == 2 || quadrant == 4 ? o : 0);
    const int qy = cy + (quadrant >= 3 ? o : 0);
    x = qx + (o - f) / 2;
    y = qy + (o - gh) / 2;
  }
  if (x < 0 || x > 638 || y < 0 || y >= 419) return;
  if (pictures) {
    if (pictures->bitmap(sym)) {
      if (how == plat::PutMode::Copy)
        g.scr().put_packed<plat::PutMode::Copy>(x, y, pictures->packed(sym));
      else
        g.scr().put_packed(x, y, pictures->packed(sym), how);
    }
  } else if (const auto& bm = unit_bitmap(g, sym); !bm.empty()) {
    g.scr().put_image(x, y, bm, how);
  }

  if (facing != kNoFacing) draw_facing_mark(g.scr(), x, y, f, gh, S, facing, g.saved.unit_facing);
}

}  // namespace

void walk_units_of_hex(const Game& g, int h, int positions, std::vector<HexUnit>& out) {
  if (positions == 1) {
    for (size_t i = 0; i < g.saved.unit_info.size(); ++i) {
      const units& u = g.saved.unit_info[i];
      if (u.loc == kEndLoc) break;
      if (u.loc == h && u.unitnum != -1) out.push_back({static_cast<uint32_t>(i), u.class_});
    }
  } else {
    for (size_t i = 0; i < g.work.history_array.size(); ++i) {
      const ha& a = g.work.history_array[i];
      if (a.loc == static_cast<int16_t>(kEndLoc)) break;
      if (a.loc == h) out.push_back({static_cast<uint32_t>(i), a.class_});
    }
  }
}

int choose_stack_symbol(const Game& g, std::span<const HexUnit> us, size_t from) {
  for (size_t i = from; i < us.size(); ++i) {
    const int cls = us[i].cls;
    for (const stk& s : g.saved.stack) {
      if (s.sym == kEndStackSym) break;
      if (s.include == cls) return s.sym;
    }
  }
  const unit_class* first = class_of(g, us.front().cls);
  if (!first) return -1;
  for (const stk& s : g.saved.stack) {
    if (s.sym == kEndStackSym) break;
    if (s.include == kNoInclude && s.player == first->player) return s.sym;
  }
  return -1;
}

void draw_facing_mark(plat::Screen& s, int x, int y, int f, int gh, int S, int facing, int c) {
  const int room = (S - std::min(f, gh)) / 2;
  if (room <= 0) return;
  int u = room >= 22 ? 20 : room - 1;
  u = std::min({u, f / 4, gh / 4});
  if (u < 1) u = 1;
  const int x2 = x + f - 1, y2 = y + gh - 1;
  const int hx = x + f / 2, hy = y + gh / 2;  // ends of the half-bars
  switch (facing) {
    case 8: s.bar(x, y - u, x2, y - 1, c); break;
    case 2: s.bar(x, y2 + 1, x2, y2 + u, c); break;
    case 4: s.bar(x - u, y, x - 1, y2, c); break;
    case 6: s.bar(x2 + 1, y, x2 + u, y2, c); break;
    case 7:
      s.bar(x - u, y - u, hx - 1, y - 1, c);
      s.bar(x - u, y, x - 1, hy - 1, c);
      break;
    case 9:
      s.bar(hx, y - u, x2 + u, y - 1, c);
      s.bar(x2 + 1, y, x2 + u, hy - 1, c);
      break;
    case 1:
      s.bar(x - u, y2 + 1, hx - 1, y2 + u, c);
      s.bar(x - u, hy, x - 1, y2, c);
      break;
    case 3:
      s.bar(hx, y2 + 1, x2 + u, y2 + u, c);
      s.bar(x2 + 1, hy, x2 + u, y2, c);
      break;
    default: break;
  }
}

UnitsByHex::UnitsByHex(const Game& g, int positions_, bool view_rows_only) : positions(positions_) {
  auto& by = *this;
  auto mark = [this](const auto& a) {
    for (int16_t u : a)
      if (u >= 0) listed.set(static_cast<size_t>(u));
  };
  mark(g.work.attacking_array);
  mark(g.work.defending_array);
  mark(g.work.array);
  const size_t count = static_cast<size_t>(hex_count(g));
  // The view's rows and the one below them that a whole draw walks, with a row to spare.
  size_t last = count;
  const int S = hex_pixel_size(g);
  if (view_rows_only && S > 0 && g.map.maxx > 0) {
    const size_t mx = g.map.maxx, ulrow = g.view.ulhex / mx;
    by.first = std::min(count, ulrow * mx);
    last = std::min(count, (ulrow + 400 / static_cast<size_t>(S) + 2) * mx);
  }
  const size_t lo = by.first;
  by.span = last - lo;
  const size_t grouped = by.span;
  // Same members and order as the walk in units_of_hex, chained by hex.
  auto each = [&](auto&& fn) {
    if (positions == 1) {
      for (size_t i = 0; i < g.saved.unit_info.size(); ++i) {
        const units& u = g.saved.unit_info[i];
        // One test for the hexes outside the span (wrapping below it), where the end mark also is.
        const size_t at = static_cast<size_t>(u.loc) - lo;
        if (at >= grouped) {
          if (u.loc == kEndLoc) break;
          continue;
        }
        if (u.unitnum != -1) fn(static_cast<uint32_t>(at), HexUnit{static_cast<uint32_t>(i), u.class_});
      }
    } else {
      for (size_t i = 0; i < g.work.history_array.size(); ++i) {
        const ha& a = g.work.history_array[i];
        if (a.loc == static_cast<int16_t>(kEndLoc)) break;
        if (a.loc >= 0 && static_cast<size_t>(a.loc) >= lo && static_cast<size_t>(a.loc) < last)
          fn(static_cast<uint32_t>(a.loc - lo), HexUnit{static_cast<uint32_t>(i), a.class_});
      }
    }
  };
  // One walk of the table: the units found are kept, then chained by hex from the last one back.
  thread_local std::vector<std::pair<uint32_t, HexUnit>> kept;
  kept.resize(positions == 1 ? g.saved.unit_info.size() : g.work.history_array.size());
  size_t n = 0;
  each([&](uint32_t loc, HexUnit u) { kept[n++] = {loc, u}; });
  by.head = std::make_unique_for_overwrite<int32_t[]>(grouped);
  std::fill(by.head.get(), by.head.get() + grouped, -1);
  by.found = std::make_unique_for_overwrite<HexUnit[]>(n);
  by.next = std::make_unique_for_overwrite<int32_t[]>(n);
  int32_t* const first_of = by.head.get();
  for (size_t k = n; k-- > 0;) {
    const uint32_t at = kept[k].first;
    by.found[k] = kept[k].second;
    by.next[k] = first_of[at];
    first_of[at] = static_cast<int32_t>(k);
  }
}

void draw_units_in_hex(Game& g, int h, int positions, int highlighting) {
  render_map(g, MapRender::of_hex(RenderPart::Units, h, positions, highlighting));
}

void draw_units_in_hex(Game& g, int h, const DrawPass& pass) {
  if (h < 0 || h >= hex_count(g)) return;
  draw_units_in_hex(g, h, pass, hex_screen_xy(g, h, Axis::X), hex_screen_xy(g, h, Axis::Y));
}

void draw_units_in_hex(Game& g, int h, const DrawPass& pass, int cx, int cy) {
  if (h < 0 || h >= hex_count(g)) return;
  const std::span<const HexUnit> us = units_of_hex(g, h, pass);
  const size_t per_hex = g.saved.symbols_per_hex;
  if (us.empty()) return;
  const bool hl = pass.highlighting == 2;
  const SymbolPlace at(g);
  for (size_t i = 0; i < us.size(); ++i) {
    const int quadrant = static_cast<int>(i % 4) + 1;
    if (per_hex > 0 && i == per_hex - 1 && us.size() > per_hex) {
      const int sym = choose_stack_symbol(g, us, i);
      if (sym >= 0) {
        bool any = false;
        for (size_t j = i; hl && j < us.size() && !any; ++j) any = listed(g, pass, static_cast<int>(us[j].index));
        draw_symbol_at(g, at, cx, cy, quadrant, sym, hl && any ? plat::PutMode::Not : plat::PutMode::Copy, kNoFacing,
                       pass.unit_pictures);
        return;
      }
    }
    const unit_class* c = class_of(g, us[i].cls);
    if (!c || c->sym >= kEndClassSym) continue;
    const uint32_t u = us[i].index;
    const auto how = hl && listed(g, pass, static_cast<int>(u)) ? plat::PutMode::Not : plat::PutMode::Copy;
    int facing = kNoFacing;
    if (g.saved.unit_facing != -1 && u < g.saved.unit_info.size()) facing = g.saved.unit_info[u].values[0];
    draw_symbol_at(g, at, cx, cy, quadrant, c->sym, how, facing, pass.unit_pictures);
  }
}

void draw_unit_symbol(Game& g, int h, int quadrant, int sym, plat::PutMode how, int facing) {
  if (h < 0 || h >= hex_count(g)) return;
  draw_symbol_at(g, SymbolPlace(g), hex_screen_xy(g, h, Axis::X), hex_screen_xy(g, h, Axis::Y), quadrant, sym, how, facing);
}

}  // namespace zano
