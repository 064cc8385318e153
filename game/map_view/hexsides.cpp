// Hexsides (lines along a hex's edges) and hexlines (lines from its centre to the middle of its sides).
#include <algorithm>
#include <unordered_map>

#include "game/core/geometry.h"
#include "game/map_view/map_parts.h"

namespace zano {

int type_colour(const hexsidetype_struct& t) { return t.color % 20; }

plat::LineStyle type_style(const hexsidetype_struct& t) {
  const int style = t.color / 20;
  // The graphics library knows styles 0-3 only; anything else draws solid.
  return style <= 3 ? static_cast<plat::LineStyle>(style) : plat::LineStyle::Solid;
}

namespace {

// A one-pixel styled line drawn only inside the rectangle (x1, y1)-(x2, y2) and the pass's clip, which
// is set again afterwards.
inline void clipped_line(Game& g, int ax, int ay, int bx, int by, int colour, plat::LineStyle style, int cx1, int cy1,
                         int cx2, int cy2, const tk::Rect& clip) {
  auto& s = g.scr();
  const tk::Rect r = intersect({cx1, cy1, cx2, cy2}, clip);
  if (r.empty()) return;
  // Most lines are a few pixels well inside: the pass's clip, the viewport already set, holds them.
  // A region's pass walks hexes beside it too, whose lines may miss it altogether.
  const int lx1 = std::min(ax, bx), lx2 = std::max(ax, bx), ly1 = std::min(ay, by), ly2 = std::max(ay, by);
  if (lx1 >= r.x1 && lx2 <= r.x2 && ly1 >= r.y1 && ly2 <= r.y2) {
    s.line(ax, ay, bx, by, colour, style, 1);
    return;
  }
  if (lx2 < r.x1 || lx1 > r.x2 || ly2 < r.y1 || ly1 > r.y2) return;
  s.set_viewport(r.x1, r.y1, r.x2, r.y2);
  s.line(ax, ay, bx, by, colour, style, 1);
  s.set_viewport(clip.x1, clip.y1, clip.x2, clip.y2);
}

// The points of a line shape as offsets from a cell's corner, walked by walk(stamp) the first time. A
// shape depends only on what its key holds (its kind, the cell size, the slant, the width, the style
// and which lines), so each is walked once for the thread's whole run.
template <typename Walk>
const plat::LineStamp& line_shape(uint64_t key, Walk walk) {
  thread_local std::unordered_map<uint64_t, plat::LineStamp> shapes;
  const auto [it, fresh] = shapes.try_emplace(key);
  if (fresh) walk(it->second);
  return it->second;
}

// kind: 0 hexlines, 1 a hex's own hexsides, 2 the bottom edge from the hex below's.
uint64_t shape_key(int kind, int S, int slant, int t, plat::LineStyle style, int lines) {
  return uint64_t{static_cast<uint8_t>(kind)} | uint64_t{static_cast<uint16_t>(S)} << 8 |
         uint64_t{static_cast<uint16_t>(slant)} << 24 | uint64_t{static_cast<uint8_t>(t)} << 40 |
         uint64_t{static_cast<uint8_t>(style)} << 48 | uint64_t{static_cast<uint8_t>(lines)} << 56;
}

int zoom_width(const Game& g, const hexsidetype_struct& t) {
  const int z = g.view.current_zoom >= 1 && g.view.current_zoom <= 3 ? g.view.current_zoom : 1;
  return t.width[z - 1];
}

}  // namespace

void draw_hexsides(Game& g, int h, int x, int y, const tk::Rect& clip, HexsideStamps* stamps) {
  const int S = hex_pixel_size(g);
  const int gs = g.map.draw_hexsides_slanted != 0 ? S / 5 : 0;
  const auto& types = g.map.hexsidetype;
  // A record's lines are the same shape at every hex: walked once as offsets from the cell's corner
  // and put whole where they stay inside all the bounds the lines are kept to; `key` tells a record
  // of the hex below (a bottom edge) from one of our own.
  auto stamped = [&](int key, uint64_t shape, int colour, const tk::Rect& bounds, auto&& walk) {
    if (!stamps) return false;
    if (!stamps->stamp[static_cast<size_t>(key)]) {
      stamps->colour[static_cast<size_t>(key)] = static_cast<uint8_t>(colour);
      stamps->stamp[static_cast<size_t>(key)] = &line_shape(shape, [&](plat::LineStamp& st) {
        walk([&](int ax, int ay, int bx, int by, plat::LineStyle style) { st.add_line(ax - x, ay - y, bx - x, by - y, style); });
      });
    }
    return g.scr().put_stamp(x, y, *stamps->stamp[static_cast<size_t>(key)], colour, bounds.x1, bounds.y1, bounds.x2,
                             bounds.y2);
  };
  // A shape put before in the pass is put with no look at its type.
  auto put_made = [&](int key, const tk::Rect& bounds) {
    return stamps && stamps->stamp[static_cast<size_t>(key)] &&
           g.scr().put_stamp(x, y, *stamps->stamp[static_cast<size_t>(key)], stamps->colour[static_cast<size_t>(key)],
                             bounds.x1, bounds.y1, bounds.x2, bounds.y2);
  };
  const tk::Rect own_bounds = intersect({1, 18, 639, 479}, clip), below_bounds = intersect({0, 18, 639, 419}, clip);
  for (uint32_t r : map_index(g).hexsides[h]) {
    const hexside_struct& rec = g.map.hexsides[r];
    const size_t type = rec.sym / 8;
    if (type >= types.size()) continue;
    if (put_made(rec.sym, own_bounds)) continue;
    const int colour = type_colour(types[type]);
    const auto style = type_style(types[type]);
    const int t = zoom_width(g, types[type]);
    // The top edge (kept to rows 18-479), then the slanted sides (kept to x 1 on, rows 18-479).
    auto walk = [&](auto&& edge, auto&& side) {
      if (rec.sym & 4)
        for (int i = 0; i < t; ++i) edge(x + gs, y - t / 2 + i, x + S, y - t / 2 + i, style);
      for (int i = 0; i < t; ++i) {
        const int dx = i - t / 2;
        if (rec.sym & 2) side(x + gs + dx, y, x + dx, y + S / 2, style);
        if (rec.sym & 1) side(x + dx, y + S / 2, x + gs + dx, y + S - 1, style);
      }
    };
    if (stamped(rec.sym, shape_key(1, S, gs, t, style, rec.sym & 7), colour, own_bounds, [&](auto&& add) { walk(add, add); }))
      continue;
    walk(
        [&](int ax, int ay, int bx, int by, plat::LineStyle st) {
          if (ay >= 18 && ay <= 479) clipped_line(g, ax, ay, bx, by, colour, st, 0, 18, 639, 479, clip);
        },
        [&](int ax, int ay, int bx, int by, plat::LineStyle st) { clipped_line(g, ax, ay, bx, by, colour, st, 1, 18, 639, 479, clip); });
  }
  // The hex below owns the side between us; draw it as our bottom edge (kept to rows 18-419).
  const int below = h + g.map.maxx;
  if (below < hex_count(g) && (g.map.hex[below].other & kHasHexsides)) {
    for (uint32_t r : map_index(g).hexsides[below]) {
      const hexside_struct& rec = g.map.hexsides[r];
      const size_t type = rec.sym / 8;
      if (!(rec.sym & 4) || type >= types.size()) continue;
      if (put_made(256 + rec.sym, below_bounds)) continue;
      const int t = zoom_width(g, types[type]);
      const int colour = type_colour(types[type]);
      const auto style = type_style(types[type]);
      auto walk = [&](auto&& edge) {
        for (int i = 0; i < t; ++i) edge(x + gs, y + S - t / 2 + i, x + S, y + S - t / 2 + i, style);
      };
      if (stamped(256 + rec.sym, shape_key(2, S, gs, t, style, 4), colour, below_bounds, walk)) continue;
      walk([&](int ax, int ay, int bx, int by, plat::LineStyle st) {
        if (ay >= 18 && ay <= 419) clipped_line(g, ax, ay, bx, by, colour, st, 0, 18, 639, 419, clip);
      });
    }
  }
}

void draw_hexlines(Game& g, int h, int x, int y, const tk::Rect& clip, HexlineStamps* stamps) {
  const int S = hex_pixel_size(g);
  const auto& types = g.map.hexsidetype;
  // Wide lines near the top of the view must not reach into the command bar or the status area.
  const tk::Rect bounds = intersect({0, 18, 639, 417}, clip);
  // The lines of a record, through line(ax, ay, bx, by).
  auto walk = [&](const hexline_struct& rec, int t, auto&& line) { hexline_strokes(x, y, S, rec.sides, t, line); };
  if (stamps && stamps->slot.size() != types.size() * 256) stamps->slot.assign(types.size() * 256, 0);
  for (uint32_t r : map_index(g).hexlines[h]) {
    const hexline_struct& rec = g.map.hexlines[r];
    if (rec.sym >= types.size()) continue;
    // A record is the same shape at every hex: walked once as offsets from the cell's corner, put
    // whole where it stays inside the bounds.
    uint16_t* slot = stamps ? &stamps->slot[static_cast<size_t>(rec.sym) * 256 + rec.sides] : nullptr;
    if (slot && *slot && g.scr().put_stamp(x, y, *stamps->stamp[*slot - 1u], stamps->colour[*slot - 1u], bounds.x1,
                                           bounds.y1, bounds.x2, bounds.y2))
      continue;
    const int colour = type_colour(types[rec.sym]);
    const auto style = type_style(types[rec.sym]);
    const int t = zoom_width(g, types[rec.sym]);
    if (slot && !*slot && stamps->stamp.size() < UINT16_MAX) {
      const plat::LineStamp& stamp = line_shape(shape_key(0, S, 0, t, style, rec.sides), [&](plat::LineStamp& st) {
        walk(rec, t, [&](int ax, int ay, int bx, int by) { st.add_line(ax - x, ay - y, bx - x, by - y, style); });
      });
      stamps->stamp.push_back(&stamp);
      stamps->colour.push_back(static_cast<uint8_t>(colour));
      *slot = static_cast<uint16_t>(stamps->stamp.size());
      if (g.scr().put_stamp(x, y, stamp, colour, bounds.x1, bounds.y1, bounds.x2, bounds.y2)) continue;
    }
    walk(rec, t, [&](int ax, int ay, int bx, int by) { clipped_line(g, ax, ay, bx, by, colour, style, 0, 18, 639, 417, clip); });
  }
}

}  // namespace zano
