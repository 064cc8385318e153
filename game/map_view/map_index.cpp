// The per-hex index over the map's variable tables. Drawing asks it instead of walking the tables for
// every hex; it keeps the walks' meaning: only records before a table's end record count, and where the
// drawing takes one record it is the first with that loc.
#include "game/map_view/map_index.h"

#include "game/core/geometry.h"

namespace zano {

namespace {

template <typename Rec>
void list_by_hex(const std::vector<Rec>& table, int count, ListsByHex& out) {
  // A counting sort: the records of each hex keep their table order.
  out.start.assign(static_cast<size_t>(count) + 2, 0);
  size_t end = 0;
  for (; end < table.size() && table[end].loc != kEndLoc; ++end)
    if (table[end].loc < count) ++out.start[table[end].loc + 2u];
  for (size_t h = 2; h < out.start.size(); ++h) out.start[h] += out.start[h - 1];
  out.items.resize(out.start.back());
  for (size_t i = 0; i < end; ++i)
    if (table[i].loc < count) out.items[out.start[table[i].loc + 1u]++] = static_cast<uint32_t>(i);
  out.start.pop_back();
}

template <typename Rec>
void first_by_hex(const std::vector<Rec>& table, int count, FirstByHex& out) {
  std::vector<int32_t> first(static_cast<size_t>(count), -1);
  for (size_t i = 0; i < table.size(); ++i) {
    const uint16_t loc = table[i].loc;
    if (loc == kEndLoc) break;
    if (loc < count && first[loc] < 0) first[loc] = static_cast<int32_t>(i);
  }
  out.count = static_cast<size_t>(count);
  out.hexes.clear();
  out.records.clear();
  for (size_t h = 0; h < first.size(); ++h)
    if (first[h] >= 0) {
      out.hexes.push_back(static_cast<uint32_t>(h));
      out.records.push_back(first[h]);
    }
}

}  // namespace

void build_map_index(Game& g) {
  const int count = hex_count(g);
  list_by_hex(g.map.hexsides, count, map_index(g).hexsides);
  list_by_hex(g.map.hexlines, count, map_index(g).hexlines);
  for (int c = 0; c < 5; ++c) first_by_hex(g.map.hex_c[c], count, map_index(g).content[c]);
  first_by_hex(g.map.cities, count, map_index(g).city);
  auto& named = map_index(g).named;
  named.clear();
  for (int h = 0; h < count && static_cast<size_t>(h) < g.map.hex.size(); ++h)
    if (g.map.hex[h].other & kHasPlacename) named.push_back(static_cast<uint32_t>(h));
  auto& sides = map_index(g).sides_drawn;
  sides.assign(static_cast<size_t>(count), 0);
  if (g.map.hex.size() < static_cast<size_t>(count)) return;
  const HexGrid grid_ = grid(g);
  auto has = [&](int h) { return h >= 0 && (g.map.hex[h].other & kHasHexsides) != 0; };
  // Drawing a hex draws its own records and the top edges of the hex below's. The upper-right and
  // lower-right neighbours' sides only count where the hex has records of its own to draw then.
  for (int h = 0; h < count; ++h)
    sides[h] = has(h) || has(grid_.neighbour(h, Dir::S)) ||
               (!map_index(g).hexsides[static_cast<size_t>(h)].empty() &&
                (has(grid_.neighbour(h, Dir::UpperRight)) || has(grid_.neighbour(h, Dir::LowerRight))));
}

}  // namespace zano
