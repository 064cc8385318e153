#pragma once
// What the map view keeps for itself, apart from the game's data: the per-hex lookups that drawing asks
// instead of walking the map's tables (built by build_map_index whenever the map changes), and which
// of the renderer's two paths draws the view.
#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "game/core/game.h"

namespace zano {

// Per-hex lookups built when the map is loaded or changed, so drawing need not search the tables
// linearly. Each entry lists indices into the table, in table order.
// Record indices grouped by hex, all in one array: a whole draw asks for every hex of the view.
struct ListsByHex {
  std::vector<uint32_t> start, items;  // hex h's: items[start[h]] ... items[start[h + 1] - 1]
  std::span<const uint32_t> operator[](size_t h) const {
    return {items.data() + start[h], static_cast<size_t>(start[h + 1] - start[h])};
  }
  size_t size() const { return start.empty() ? 0 : start.size() - 1; }
};

// The first record of each of the count hexes that has one (-1: none). Only those hexes are kept, in
// hex order: a table of every hex would make each of drawing's few lookups a line of memory of its own,
// seldom in the cache.
struct FirstByHex {
  size_t count = 0;
  std::vector<uint32_t> hexes;  // ascending
  std::vector<int32_t> records;
  int32_t operator[](size_t h) const {
    // A search without branches on the data: its steps depend on the hex looked up only.
    const uint32_t* base = hexes.data();
    size_t n = hexes.size();
    if (n == 0) return -1;
    while (n > 1) {
      const size_t half = n / 2;
      base = base[half] <= h ? base + half : base;
      n -= half;
    }
    return *base == h ? records[static_cast<size_t>(base - hexes.data())] : -1;
  }
  size_t size() const { return count; }
  // Lookups of rising hexes, each going on from where the last one stopped.
  class Walk {
   public:
    // From hex `from` on.
    Walk(const FirstByHex& f, size_t from)
        : f_(f), i_(static_cast<size_t>(std::lower_bound(f.hexes.begin(), f.hexes.end(), from) - f.hexes.begin())) {}
    int32_t operator[](size_t h) {
      while (i_ < f_.hexes.size() && f_.hexes[i_] < h) ++i_;
      return i_ < f_.hexes.size() && f_.hexes[i_] == h ? f_.records[i_] : -1;
    }

   private:
    const FirstByHex& f_;
    size_t i_;
  };
};

struct MapIndex {
  ListsByHex hexsides, hexlines;
  std::array<FirstByHex, 5> content;  // first record of this hex in hex_c1..5, -1 none
  FirstByHex city;                    // first placename record of this hex, -1 none
  std::vector<uint32_t> named;                  // the hexes flagged as having a placename, in hex order
  // 1 where drawing the hex draws hexsides: where it or the hex below has hexsides (the one's records
  // and the other's top edges are drawn), or, with records of its own, the upper-right or lower-right
  // neighbour has.
  std::vector<uint8_t> sides_drawn;
};

// The fast path the program runs, or the plain one that draws each hex the simple way (map_render.h).
enum class RenderPath : uint8_t { Fast, Plain };

struct MapViewState {
  MapIndex index;
  RenderPath path = RenderPath::Fast;
};

// The game's map view state, made when it is first asked for.
inline const MapViewState& map_view(const Game& g) {
  if (!g.map_view_state) g.map_view_state = std::make_shared<MapViewState>();
  return *g.map_view_state;
}
inline MapViewState& map_view(Game& g) { return const_cast<MapViewState&>(map_view(std::as_const(g))); }
inline MapIndex& map_index(Game& g) { return map_view(g).index; }
inline const MapIndex& map_index(const Game& g) { return map_view(g).index; }

}  // namespace zano
