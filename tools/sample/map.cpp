// The sample maps: coherent terrain regions from smooth noise, a sea coast, rivers and borders along
// hexsides, roads and railways as hexlines between the towns, the five content layers, placenames and
// mapsheets.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <queue>
#include <set>

#include "tools/sample/sample.h"

namespace sample {

namespace {

using formats::kEndLoc;

// Hex numbers at or above the end marker cannot carry records (the files would read them as the end).
constexpr int kLastRecordHex = kEndLoc - 1;

// Each step, a shift-xor or an odd multiplication, can be undone, so different inputs give
// different outputs. Zero stays zero. No state is kept, so one seed gives the same map every time.
uint32_t mix(uint32_t a) {
  a ^= a >> 16; a *= 0x7feb352dU; a ^= a >> 15; a *= 0x846ca68bU; a ^= a >> 16;
  return a;
}
// Pseudo-random height of one grid point, from 0 to 1 with both ends possible: the low 16 bits
// divided by 65535. Negative coordinates wrap when cast to unsigned, which is well defined.
double lattice(int x, int y, uint32_t seed) {
  return (mix(static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(y) * 19349663u ^ seed) & 0xffff) / 65535.0;
}
// Blends the heights of the four surrounding grid points, so the result also stays within 0 to 1.
// Flooring instead of truncating keeps the fraction non-negative for coordinates below zero.
double noise(double x, double y, uint32_t seed) {
  const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  double fx = x - x0, fy = y - y0;
  // Eases the fraction so the slope is zero at cell edges and no creases show there: 0.25 becomes
  // 0.15625, while 0.5 stays 0.5.
  fx = fx * fx * (3 - 2 * fx);
  fy = fy * fy * (3 - 2 * fy);
  const double a = lattice(x0, y0, seed), b = lattice(x0 + 1, y0, seed), c = lattice(x0, y0 + 1, seed),
               d = lattice(x0 + 1, y0 + 1, seed);
  return (a * (1 - fx) + b * fx) * (1 - fy) + (c * (1 - fx) + d * fx) * fy;
}
// The weights add up to 1, which keeps the sum within 0 to 1, the scale that the thresholds in
// terrain() rely on. Separate seeds stop the three layers from repeating one another.
double fractal(double x, double y, uint32_t seed) {
  return 0.55 * noise(x / 9, y / 9, seed) + 0.3 * noise(x / 4, y / 4, seed + 1) + 0.15 * noise(x / 2, y / 2, seed + 2);
}

// Clockwise from the north, so the opposite of d is (d + 3) % 6: UR (1) faces LL (4). kLineBit and
// add_line depend on this order.
enum Dir { N, UR, LR, S, LL, UL };
constexpr uint8_t kLineBit[6] = {0x80, 0x40, 0x20, 0x10, 0x08, 0x04};

// Hexside and hexline types of the sample maps.
enum Side : uint8_t { RIVER, BORDER, ESCARPMENT, ROAD, RAILWAY, STREAM };

// Working state for one map. cols, rows and seed must be set before terrain(), which sizes the hex
// array and the elevation that river() reads. finish() comes last and turns the collected maps
// into record lists.
struct Builder {
  int cols = 0, rows = 0;
  uint32_t seed = 0;
  formats::MapData m;
  std::vector<double> elev, wet;
  // Keying by hex and type merges several sides of one hex into a single record, and the ordered
  // map lets finish() write the records by ascending hex number.
  std::map<std::pair<int, int>, uint8_t> side_recs;  // (hex, type) -> side bits
  std::map<std::pair<int, int>, uint8_t> line_recs;  // (hex, type) -> direction bits
  // Pairs of hexes with the smaller number first, so a crossing is found from either bank.
  std::set<std::pair<int, int>> river_edges;
  // One map per layer, from hex to symbol; a second entry for the same hex and layer replaces the
  // first. Forts and minefields use 0, airfields 1, objectives 2, depots 3 and bridges 4.
  std::array<std::map<int, uint8_t>, 5> contents;
  std::vector<int> majors, minors;

  int T(const char* n) const { return terrain_index(n); }
  int count() const { return cols * rows; }
  int col(int h) const { return h % cols; }
  int row(int h) const { return h / cols; }
  double cx(int h) const { return col(h); }
  double cy(int h) const { return row(h) + (col(h) % 2 ? 0.5 : 0.0); }

  // Neighbour of h in direction d, or -1 off the map. Odd columns sit half a hex lower, so their
  // upper side neighbours share their row. With 108 columns, hex 109 (column 1, row 1) has UR 110
  // and LR 218.
  int nb(int h, int d) const {
    const int k = col(h);
    const bool odd = k % 2;
    int r = -1;
    switch (d) {
      case N: r = h - cols; break;
      case S: r = h + cols; break;
      case UL: r = odd ? h - 1 : h - cols - 1; break;
      case UR: r = odd ? h + 1 : h - cols + 1; break;
      case LL: r = odd ? h + cols - 1 : h - 1; break;
      case LR: r = odd ? h + cols + 1 : h + 1; break;
    }
    // The range test below cannot catch a step over the left or right edge. With 108 columns, UR
    // of hex 107 computes 108, a valid number but at the far left of the next row.
    if ((d == UL || d == LL) && k == 0) return -1;
    if ((d == UR || d == LR) && k == cols - 1) return -1;
    if (r < 0 || r >= count()) return -1;
    return r;
  }
  uint8_t& ter(int h) { return m.hex[h].ter; }

  // The side between a and its neighbour in direction d, stored in the hex that owns it.
  void add_side(int a, int d, uint8_t type) {
    // Two hexes share each side, but one stores it: the hex for which it is the N, UL or LL side.
    // S, UR and LR therefore go to the neighbour as its N, LL and UL, and adding a side from
    // either hex sets the same bit.
    const int b = nb(a, d);
    if (b < 0) return;
    int owner = a, bit = 0;
    switch (d) {
      case N: owner = a; bit = 4; break;
      case UL: owner = a; bit = 2; break;
      case LL: owner = a; bit = 1; break;
      case S: owner = b; bit = 4; break;
      case UR: owner = b; bit = 1; break;
      case LR: owner = b; bit = 2; break;
    }
    // Returning here also keeps the side out of river_edges, so a river side that cannot be stored
    // adds no movement cost and gets no bridge.
    if (owner > kLastRecordHex) return;
    side_recs[{owner, type}] |= static_cast<uint8_t>(bit);
    if (type == RIVER) river_edges.insert({std::min(a, b), std::max(a, b)});
  }
  // Stores the line in both hexes, each pointing at the other. Hexes that are not adjacent match
  // no direction and add nothing. If one end is past the record limit, the other still gets its
  // half.
  void add_line(int a, int b, uint8_t type) {
    for (int d = 0; d < 6; ++d)
      if (nb(a, d) == b) {
        if (a <= kLastRecordHex) line_recs[{a, type}] |= kLineBit[d];
        if (b <= kLastRecordHex) line_recs[{b, type}] |= kLineBit[(d + 3) % 6];
      }
  }

  bool water(int h) const { return m.hex[h].ter == terrain_index("WATER"); }

  void terrain(bool large) {
    m.hex.assign(static_cast<size_t>(count()), {});
    elev.assign(count(), 0);
    wet.assign(count(), 0);
    for (int h = 0; h < count(); ++h) {
      const double x = cx(h), y = cy(h);
      // Higher ground to the west, a sea coast to the east.
      elev[h] = fractal(x, y, seed) * 0.8 + 0.25 * (1.0 - x / cols);
      wet[h] = fractal(x + 100, y + 50, seed + 7);
      // The sine and the noise move the coast between cols - 11.5 and cols - 3.5. With 108
      // columns, columns 105 to 107 are sea in every row.
      const double coast = cols - 6 - 2.5 * std::sin(y / 4.0) - 3 * noise(y / 3, 0, seed + 3);
      int t = T("CLEAR");
      // The first match wins, so height outranks wetness. The westward tilt matters here: a
      // fractal value of 0.7 gives 0.81 at the west edge, which is rough, but 0.685 halfway
      // across, just short of hills.
      if (x > coast) t = T("WATER");
      else if (elev[h] > 0.82) t = T("MOUNTAINS");
      else if (elev[h] > 0.77) t = T("ROUGH");
      else if (elev[h] > 0.69) t = T("HILLS");
      else if (wet[h] > 0.60) t = T("FOREST");
      else if (wet[h] < 0.30 && y > rows * 0.6 && x < cols * 0.5) t = T("DESERT");
      else if (wet[h] < 0.36) t = T("FARMLAND");
      if (large && noise(x / 5, y / 5, seed + 9) > 0.83 && t != T("MOUNTAINS")) t = T("WATER");  // lakes
      m.hex[h].ter = static_cast<uint8_t>(t);
      // Wooded hills carry the woods as a second terrain.
      if (t == T("HILLS") && wet[h] > 0.55) m.hex[h].ter2 = static_cast<uint8_t>(T("WOODS"));
    }
  }

  // A river: the boundary between the hexes above and below a winding line, from column k0 to the sea.
  void river(int k0, double base, double amp, uint32_t s) {
    auto f = [&](int k) {
      return static_cast<int>(base + amp * std::sin(k / 6.0 + s) + 2.0 * std::sin(k / 2.3 + s * 2) +
                              2 * noise(k / 3.0, 0, seed + s));
    };
    std::vector<int> line(cols);
    // The clamp keeps the line off the top and bottom edges; it needs at least five rows, or its
    // lower bound would exceed the upper one.
    for (int k = 0; k < cols; ++k) line[k] = std::clamp(f(k), 2, rows - 3);
    // A hex is north when its row is above the line of its own column. The river is then every
    // side between a north hex and one that is not, which keeps it connected however the line
    // winds.
    auto north = [&](int h) { return col(h) >= k0 && row(h) < line[col(h)]; };
    for (int k = k0; k < cols; ++k) {
      // The line shifts by fewer than six rows from one column to the next, so a north hex
      // touching the river lies within this window.
      for (int r = std::max(0, line[k] - 6); r < std::min(rows, line[k] + 6); ++r) {
        const int h = r * cols + k;
        if (!north(h)) continue;
        for (int d = 0; d < 6; ++d) {
          const int b = nb(h, d);
          // Hexes left of k0 never count as north. Without the column test the river would also
          // run up the western side of its first column.
          if (b < 0 || north(b) || col(b) < k0) continue;
          // Sides between two water hexes are left out, so the river ends at the sea or a lake.
          if (water(h) && water(b)) continue;
          add_side(h, d, RIVER);
          // Low ground along the river turns to marsh and swamp.
          for (int x : {h, b})
            if (elev[x] < 0.5 && !water(x) && ter(x) != T("TOWN") && ter(x) != T("CITY")) {
              // The noise depends on position and seed alone, so a hex reached through several of
              // its sides gets the same answer each time.
              const double w = noise(cx(x) / 2, cy(x) / 2, seed + 17);
              if (w > 0.72) ter(x) = static_cast<uint8_t>(T("SWAMP"));
              else if (w > 0.58) ter(x) = static_cast<uint8_t>(T("MARSH"));
            }
        }
      }
    }
  }

  // A border: the boundary between the hexes left and right of a winding column line.
  void border(double base, uint32_t s, uint8_t type) {
    // For each row, the first column on the right-hand side of the border.
    std::vector<int> line(rows);
    for (int r = 0; r < rows; ++r)
      line[r] = std::clamp(static_cast<int>(base + 3 * std::sin(r / 4.0 + s) + 2 * noise(r / 3.0, 5, seed + s)), 1, cols - 2);
    for (int r = 0; r < rows; ++r)
      for (int k = std::max(0, line[r] - 4); k < std::min(cols, line[r] + 4); ++k) {
        const int h = r * cols + k;
        if (k >= line[r] || water(h)) continue;
        for (int d = 0; d < 6; ++d) {
          const int b = nb(h, d);
          if (b < 0 || water(b)) continue;
          // The neighbour is compared with the line of its own row, since the border may shift
          // between rows. Water on either side was skipped above, so borders stop at the shore.
          if (col(b) >= line[row(b)]) add_side(h, d, type);
        }
      }
  }

  void escarpments(int k_limit) {
    for (int h = 0; h < count(); ++h) {
      if (ter(h) != T("MOUNTAINS") || col(h) >= k_limit) continue;
      for (int d = 0; d < 6; ++d) {
        const int b = nb(h, d);
        // About one in three suitable sides is chosen, by a hash of hex and direction. h * 7 + d
        // differs for every side, and the map seed plays no part.
        if (b >= 0 && (ter(b) == T("HILLS") || ter(b) == T("CLEAR")) && (mix(h * 7 + d) % 3) == 0) add_side(h, d, ESCARPMENT);
      }
    }
  }

  // Straight-line distance in column and row units, good for ranking places but not a count of
  // steps: a vertical neighbour is 1 away, a diagonal one about 1.12.
  double hex_dist(int a, int b) const {
    const double dx = cx(a) - cx(b), dy = cy(a) - cy(b);
    return std::sqrt(dx * dx + dy * dy);
  }

  bool town_ground(int h) const {
    const int t = m.hex[h].ter;
    return t == T("CLEAR") || t == T("FARMLAND") || t == T("HILLS") || t == T("FOREST") || t == T("DESERT");
  }

  // Spread-out places: of some random candidates, the one farthest from the places so far.
  std::vector<int> pick_places(int n, uint32_t s, const std::vector<int>& avoid, int row_limit) {
    // May hold fewer than n places, because a round in which none of the 60 candidates qualifies
    // adds nothing. Callers must go by the size of the result.
    std::vector<int> out;
    for (int i = 0; i < n; ++i) {
      int best = -1;
      double best_d = -1;
      for (int c = 0; c < 60; ++c) {
        const int h = static_cast<int>(mix(s * 1000u + static_cast<uint32_t>(i) * 97u + static_cast<uint32_t>(c)) %
                                       static_cast<uint32_t>(std::min(count(), row_limit * cols)));
        if (!town_ground(h) || col(h) < 2 || row(h) < 2 || col(h) > cols - 3 || row(h) > rows - 3) continue;
        // With no places yet, every candidate scores 1e9 and the first valid one wins, as ties do
        // not replace it. A hex already taken scores 0, so it loses to any other valid candidate.
        double d = 1e9;
        for (int o : out) d = std::min(d, hex_dist(h, o));
        for (int o : avoid) d = std::min(d, hex_dist(h, o));
        if (d > best_d) {
          best_d = d;
          best = h;
        }
      }
      if (best >= 0) out.push_back(best);
    }
    return out;
  }

  // Cost of entering b from a, so the two directions can differ. 1e9 marks water as impassable,
  // and path() tests for that value. A road into forest across a river costs 3 + 5 = 8, or 3.2 if
  // b already has a road.
  double move_cost(int a, int b, bool rail) const {
    const int t = m.hex[b].ter;
    if (t == T("WATER")) return 1e9;
    double c = 1;
    if (t == T("FOREST") || t == T("HILLS") || t == T("ROUGH")) c = rail ? 6 : 3;
    else if (t == T("MOUNTAINS")) c = rail ? 30 : 9;
    else if (t == T("SWAMP") || t == T("MARSH")) c = rail ? 8 : 4;
    else if (t == T("DESERT")) c = 2;
    if (river_edges.count({std::min(a, b), std::max(a, b)})) c += rail ? 12 : 5;
    // Reuse of existing roads keeps the network tidy.
    if (!rail && line_recs.count({b, ROAD})) c *= 0.4;
    return c;
  }

  // Dijkstra's search, which relies on every cost being positive. Returns the hexes from start to
  // goal, both included, or an empty list when the goal cannot be reached or equals the start.
  std::vector<int> path(int from, int to, bool rail) const {
    std::vector<double> dist(count(), 1e18);
    std::vector<int> prev(count(), -1);
    using Item = std::pair<double, int>;
    std::priority_queue<Item, std::vector<Item>, std::greater<>> q;
    dist[from] = 0;
    q.push({0, from});
    while (!q.empty()) {
      auto [d, h] = q.top();
      q.pop();
      // The queue cannot lower an entry, so a hex is pushed again when a cheaper way turns up; the
      // outdated entries are dropped here.
      if (d > dist[h]) continue;
      if (h == to) break;
      for (int k = 0; k < 6; ++k) {
        const int b = nb(h, k);
        if (b < 0) continue;
        const double c = move_cost(h, b, rail);
        if (c >= 1e9) continue;
        if (d + c < dist[b]) {
          dist[b] = d + c;
          prev[b] = h;
          q.push({d + c, b});
        }
      }
    }
    std::vector<int> out;
    if (prev[to] < 0) return out;
    // The start keeps prev -1, since nothing improves on its distance of 0, and that ends the walk
    // back.
    for (int h = to; h >= 0; h = prev[h]) out.push_back(h);
    std::reverse(out.begin(), out.end());
    return out;
  }

  // Joins consecutive hexes, so an empty path lays nothing. Where a road crosses a river, the
  // bridge goes in the hex the path is leaving; railways get none.
  void lay(const std::vector<int>& p, uint8_t type) {
    for (size_t i = 1; i < p.size(); ++i) {
      add_line(p[i - 1], p[i], type);
      if (type == ROAD && river_edges.count({std::min(p[i - 1], p[i]), std::max(p[i - 1], p[i])}))
        contents[4][p[i - 1]] = static_cast<uint8_t>(T("BRIDGE"));
    }
  }

  void place_name(int h, const std::string& name, uint8_t sym) {
    if (h > kLastRecordHex) return;
    formats::city_struct c;
    c.loc = static_cast<uint16_t>(h);
    c.sym = sym;
    // Cut at 12 bytes. A name of exactly 12, such as KASTELBURGEN, fills the field and leaves no
    // terminator.
    std::memcpy(c.name.data(), name.data(), std::min<size_t>(12, name.size()));
    m.cities.push_back(c);
    m.hex[h].other |= formats::kHasPlacename;
  }

  void finish() {
    for (const auto& [key, bits] : side_recs) {
      // The type sits above the three side bits: a BORDER (1) on the N and LL sides gives 1 * 8 +
      // 5 = 13.
      m.hexsides.push_back({static_cast<uint16_t>(key.first), static_cast<uint8_t>(key.second * 8 + bits)});
      m.hex[key.first].other |= formats::kHasHexsides;
    }
    for (const auto& [key, bits] : line_recs) {
      m.hexlines.push_back({static_cast<uint16_t>(key.first), static_cast<uint8_t>(key.second), bits});
      m.hex[key.first].other |= formats::kHasHexlines;
    }
    static constexpr uint8_t kBits[5] = {formats::kHasC1, formats::kHasC2, formats::kHasC3, formats::kHasC4,
                                         formats::kHasC5};
    for (int c = 0; c < 5; ++c)
      for (const auto& [h, sym] : contents[c]) {
        if (h > kLastRecordHex) continue;
        m.hex_c[c].push_back({static_cast<uint16_t>(h), sym});
        m.hex[h].other |= kBits[c];
      }
    // Default records close the lists, so finish() must run once, after everything has been added.
    // Anything appended later would land behind the end record.
    m.cities.push_back(formats::city_struct{});
    m.hexsides.push_back(formats::hexside_struct{});
    m.hexlines.push_back(formats::hexline_struct{});
    for (auto& t : m.hex_c) t.push_back(formats::c_struct{});
    m.mapsheets.push_back(formats::mapsheet_struct{});
  }
};

formats::hexsidetype_struct side_type(const char* name, int colour, int style, int w1, int w2, int w3) {
  formats::hexsidetype_struct t;
  // Colour and style share one byte, so the colour must stay below 20: ESCARPMENT gives 14 + 20 *
  // 3 = 74.
  t.color = static_cast<uint8_t>(colour + 20 * style);
  t.width = {static_cast<uint8_t>(w1), static_cast<uint8_t>(w2), static_cast<uint8_t>(w3)};
  std::memcpy(t.name.data(), name, std::min<size_t>(12, std::strlen(name)));
  return t;
}

std::string made_name(uint32_t r, bool major) {
  static const char* const a[] = {"ash", "bren", "kor", "dun", "elm", "grey", "tarn", "oak", "mil", "hal",
                                  "wen", "stor", "lind", "bar", "cal", "fen", "gor", "rav", "sel", "vor"};
  static const char* const b[] = {"ford", "ville", "vat", "more", "stead", "haven", "brook", "ley", "burg",
                                  "ton", "wick", "dal", "mouth", "holm", "gate", "field"};
  // The two halves use different bits of r, and the moduli must match the table sizes. There are
  // 320 combinations, so names can repeat on a large map.
  std::string s = std::string(a[r % 20]) + b[(r >> 8) % 16];
  if (s.size() > 12) s.resize(12);
  for (size_t i = 0; i < s.size(); ++i)
    if (major || i == 0) s[i] = static_cast<char>(s[i] - 'a' + 'A');
  return s;
}

}  // namespace

// The order matters: places need finished terrain, roads need places and rivers, forts need the
// bridges that roads leave, and finish() needs them all. Both dimensions must fit in a byte.
formats::MapData make_map(const MapPlan& plan) {
  Builder b;
  b.cols = plan.cols;
  b.rows = plan.rows;
  b.seed = plan.seed;
  formats::MapData& m = b.m;
  std::memcpy(m.map_name.data(), plan.title.data(), std::min<size_t>(20, plan.title.size()));
  m.maxx = static_cast<uint8_t>(plan.cols);
  m.maxy = static_cast<uint8_t>(plan.rows);
  const char link[] = "AA.SET";
  std::memcpy(m.link.data(), link, 6);
  // Must stay in the order of Side, whose values are the type numbers stored in the records.
  m.hexsidetype = {side_type("RIVER", 10, 0, 1, 3, 4),      side_type("BORDER", 11, 1, 1, 1, 2),
                   side_type("ESCARPMENT", 14, 3, 1, 2, 3), side_type("ROAD", 9, 0, 1, 2, 3),
                   side_type("RAILWAY", 15, 2, 1, 1, 2),    side_type("STREAM", 3, 0, 1, 2, 2)};

  b.terrain(plan.large);
  // The number of full rows that can carry records. On a large map, places and river courses are
  // planned within them.
  const int record_rows = std::min(plan.rows, kLastRecordHex / plan.cols);
  if (!plan.large) {
    b.river(3, plan.rows * 0.45, 4.0, 1);
    b.border(plan.cols * 0.38, 2, BORDER);
    b.escarpments(plan.cols / 2);
  } else {
    for (int i = 0; i < 5; ++i) b.river(2 + 7 * i, record_rows * (0.12 + 0.19 * i), 5.0, 10 + i);
    for (int i = 0; i < 3; ++i) b.border(plan.cols * (0.25 + 0.25 * i), 20 + i, BORDER);
    b.escarpments(plan.cols);
  }

  // Places: major cities in capitals, minor places in mixed case.
  std::vector<std::string> major_names, minor_names;
  int n_major = 5, n_minor = 8;
  if (!plan.large) {
    major_names = {"KASTELBURGEN", "ASHFORD", "BRENVILLE", "KORVAT", "PORT HALEN"};
    minor_names = {"Millbrook", "Elmstead", "Dunmore", "Greyhaven", "Tarn", "Oakley", "Fenwick", "St. Albin"};
  } else {
    n_major = 40;
    n_minor = 140;
    for (int i = 0; i < n_major; ++i) major_names.push_back(made_name(mix(plan.seed + 500 + i), true));
    for (int i = 0; i < n_minor; ++i) minor_names.push_back(made_name(mix(plan.seed + 900 + i), false));
  }
  // Major cities are picked first so that the minor places can keep away from them.
  b.majors = b.pick_places(n_major, plan.seed + 11, {}, record_rows);
  b.minors = b.pick_places(n_minor, plan.seed + 12, b.majors, record_rows);
  for (size_t i = 0; i < b.majors.size(); ++i) {
    const int h = b.majors[i];
    b.ter(h) = static_cast<uint8_t>(b.T("CITY"));
    m.hex[h].ter2 = 0;
    b.place_name(h, major_names[i % major_names.size()], static_cast<uint8_t>(i == 0 ? b.T("CAPITAL") : 0));
    b.contents[2][h] = static_cast<uint8_t>(b.T("OBJECTIVE"));
    // Farms around the cities.
    for (int d = 0; d < 6; ++d) {
      const int n = b.nb(h, d);
      if (n >= 0 && b.ter(n) == b.T("CLEAR")) b.ter(n) = static_cast<uint8_t>(b.T("FARMLAND"));
    }
  }
  for (size_t i = 0; i < b.minors.size(); ++i) {
    const int h = b.minors[i];
    // Every third place becomes a town; the others keep their ground and take the village as
    // second terrain, replacing any woods.
    if (i % 3 == 0) {
      b.ter(h) = static_cast<uint8_t>(b.T("TOWN"));
      m.hex[h].ter2 = 0;
    } else {
      m.hex[h].ter2 = static_cast<uint8_t>(b.T("VILLAGE"));
    }
    b.place_name(h, minor_names[i % minor_names.size()], 0);
    if (i % 4 == 1) b.contents[3][h] = static_cast<uint8_t>(b.T("DEPOT"));
  }

  // Roads: each place to its nearest neighbours; railways between the major cities.
  std::vector<int> places = b.majors;
  places.insert(places.end(), b.minors.begin(), b.minors.end());
  for (size_t i = 0; i < places.size(); ++i) {
    std::vector<std::pair<double, int>> near;
    for (size_t j = 0; j < places.size(); ++j)
      if (j != i) near.push_back({b.hex_dist(places[i], places[j]), places[j]});
    std::sort(near.begin(), near.end());
    // Roads are laid one by one, and each new path sees the discount on those already there, so
    // the order of places shapes the network.
    for (size_t k = 0; k < near.size() && k < 2; ++k) b.lay(b.path(places[i], near[k].second, false), ROAD);
  }
  for (size_t i = 1; i < b.majors.size(); ++i) {
    // A large map links just the pairs ending at 3, 6, 9 and so on; a small one chains all its
    // major cities.
    if (plan.large && i % 3 != 0) continue;
    b.lay(b.path(b.majors[i - 1], b.majors[i], true), RAILWAY);
  }

  // Forts and minefields along the river's south bank near the crossings, airfields beside cities.
  int forts = 0;
  for (const auto& [h, sym] : b.contents[4]) {
    (void)sym;
    const int s = b.nb(h, S);
    if (s >= 0 && s <= kLastRecordHex) b.contents[0][s] = static_cast<uint8_t>(b.T(forts++ % 2 ? "MINEFIELD" : "FORT"));
  }
  for (size_t i = 0; i < b.majors.size(); ++i) {
    if (i % 2) continue;
    for (int d : {LR, UR, LL}) {
      const int n = b.nb(b.majors[i], d);
      // place_name() sets the placename flag at once, not in finish(), so the test already works
      // here. If all three neighbours fail, the city gets no airfield.
      if (n >= 0 && !b.water(n) && !(m.hex[n].other & formats::kHasPlacename)) {
        b.contents[1][n] = static_cast<uint8_t>(b.T("AIRFIELD"));
        break;
      }
    }
  }

  b.finish();
  if (!plan.large) {
    // Two mapsheets side by side, each labelled from 01 01.
    formats::mapsheet_struct w{{'W', '1'}, 0, static_cast<uint8_t>(plan.cols / 2), 0, static_cast<uint8_t>(plan.rows)};
    formats::mapsheet_struct e{{'E', '1'}, static_cast<uint16_t>(plan.cols / 2), static_cast<uint8_t>(plan.cols - plan.cols / 2), 0,
                               static_cast<uint8_t>(plan.rows)};
    // Inserted at the front because finish() has already added the end record, which must stay
    // last.
    m.mapsheets.insert(m.mapsheets.begin(), {w, e});
    m.xoffset = 1;
    m.yoffset = 1;
  }
  m.placename_color = 15;
  m.draw_names_flag = 62;
  m.draw_hexsides_slanted = 1;
  m.mapsheet_orientation = 1;
  return m;
}

}  // namespace sample
