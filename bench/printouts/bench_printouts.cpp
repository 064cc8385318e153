// Times the four printouts at two sizes, the second twice the first: a turn history of about 28,000 and
// 56,000 bytes (moves, single combats with dice, comments and results, identification batches with their
// resolutions, placements, removals, class and value changes) over 1,000 and 2,000 units of 200 and 400
// classes in 20 pools (the pool matrix twice as large), with placenames on the map. Each report should take about twice
// as long at the second size. Processor time, headless, median of RUNS runs (7 by default).
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <random>
#include <string>
#include <vector>

#include "formats/history.h"
#include "formats/turn_walker.h"
#include "game/core/geometry.h"
#include "game/reports/printouts.h"
#include "game/map_view/map_index.h"
#include "game/movement/movement.h"
#include "game_fixture.h"

namespace {

using namespace zano;

Name12 name_of(const std::string& s) {
  Name12 n{};
  for (size_t i = 0; i < n.size() && i < s.size(); ++i) n[i] = static_cast<uint8_t>(s[i]);
  return n;
}

// The game at a size: scale 1 or 2.
void make_game(Game& g, int scale) {
  std::mt19937 rng(11);
  auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  const int hexes = hex_count(g);
  // Placenames on one hex in fifty.
  g.map.cities.clear();
  for (int h = 0; h < hexes; h += 50) {
    city_struct c;
    c.loc = static_cast<uint16_t>(h);
    c.name = name_of("TOWN" + std::to_string(h));
    g.map.cities.push_back(c);
    g.map.hex[static_cast<size_t>(h)].other |= kHasPlacename;
  }
  g.map.cities.push_back(city_struct{});
  build_map_index(g);
  g.saved.players[0].name = name_of("BLUE");
  g.saved.players[1].name = name_of("RED");

  const int classes = 200 * scale, unit_count = 1000 * scale, pools = 20;
  g.saved.classes.clear();
  for (int c = 0; c < classes; ++c) {
    unit_class k{};
    k.sym = 0;
    k.name = name_of("CLASS " + std::to_string(c));
    k.player = static_cast<uint8_t>(c % 2);
    k.value = {static_cast<int16_t>(c % 10), 2, 3, 0, 0, 0};
    g.saved.classes.push_back(k);
  }
  g.saved.classes.push_back(unit_class{});
  g.saved.pools.clear();
  g.saved.units_in_pool.clear();
  for (int p = 0; p < pools; ++p) {
    pool pl;
    pl.name = name_of("POOL " + std::to_string(p));
    pl.qty_in_pool = 0;
    for (int c = 0; c < classes; ++c) {
      const int q = pick(4) == 0 ? 1 + pick(9) : 0;
      g.saved.units_in_pool.push_back(static_cast<uint8_t>(q));
      pl.qty_in_pool = static_cast<int16_t>(pl.qty_in_pool + q);
    }
    g.saved.pools.push_back(pl);
  }
  g.saved.pools.push_back(pool{});
  g.saved.units_in_pool.push_back(kEndPoolMatrix);

  auto& ui = g.saved.unit_info;
  ui.clear();
  for (int i = 0; i < unit_count; ++i) {
    units u{};
    u.unitnum = static_cast<int16_t>(i + 1);
    u.class_ = static_cast<int16_t>(pick(classes));
    u.loc = u.startloc = static_cast<uint16_t>(pick(hexes));
    u.values = {static_cast<int16_t>(pick(10)), 1, 2, 3, 4, 5};
    ui.push_back(u);
  }
  ui.push_back(units{});
  formats::clear_replay(g.saved.history, ui);

  // The turn, each event applied to the units as the game applies it.
  auto& h = g.saved.history;
  const size_t bytes = 28000 * static_cast<size_t>(scale);
  auto live_unit = [&] {
    for (int tries = 0; tries < 100; ++tries) {
      const int u = pick(static_cast<int>(ui.size()) - 1);
      if (ui[static_cast<size_t>(u)].unitnum != -1) return u;
    }
    return 0;
  };
  auto move = [&](int u) {
    const int16_t moving[] = {static_cast<int16_t>(u), -1};
    const int start = ui[static_cast<size_t>(u)].loc;
    int dest = start;
    std::vector<uint8_t> steps;
    for (int s = 1 + pick(6); s > 0; --s) {
      const int code = 10 + pick(6);
      const int next = step_in_direction(g, dest, code);
      if (next < 0) continue;
      steps.push_back(static_cast<uint8_t>(code));
      dest = next;
    }
    if (steps.empty()) return;
    formats::write_tactical_move(h, moving, start, steps, dest);
    apply_move(g, moving, dest);
  };
  auto results = [&](int u) {
    const int dice[] = {1 + pick(6), 1 + pick(6)};
    formats::write_die_roll(h, dice);
    if (pick(3) == 0) formats::write_comment(h, "THE ATTACK GOES IN AT DAWN");
    if (pick(2) == 0) {
      formats::write_unit_removed(h, u);
      ui[static_cast<size_t>(u)].unitnum = -1;
      ui[static_cast<size_t>(u)].loc = kOffMap;
    } else {
      move(u);
    }
  };
  while (formats::history_end(h) < bytes - 200) {
    const int kind = pick(20);
    const int u = live_unit();
    if (kind < 8) {
      move(u);
    } else if (kind < 10) {
      const int16_t moving[] = {static_cast<int16_t>(u), -1};
      const int dest = pick(hexes);
      formats::write_strategic_move(h, moving, ui[static_cast<size_t>(u)].loc, dest);
      apply_move(g, moving, dest);
    } else if (kind < 13) {  // a single combat with its dice and results
      const int16_t att[] = {static_cast<int16_t>(u), -1};
      const int16_t def[] = {static_cast<int16_t>(live_unit()), -1};
      formats::record_combat(h, att, def);
      results(def[0]);
      formats::write_combat_end(h);
    } else if (kind == 13) {  // an identification batch of two, then its resolutions
      const int16_t a1[] = {static_cast<int16_t>(u), -1}, d1[] = {static_cast<int16_t>(live_unit()), -1};
      const int16_t a2[] = {static_cast<int16_t>(live_unit()), -1}, d2[] = {static_cast<int16_t>(live_unit()), -1};
      formats::record_combat(h, a1, d1);
      formats::record_combat(h, a2, d2);
      formats::write_combat_end(h);
      for (const auto* pair : {&a1, &a2}) {
        const auto& d = pair == &a1 ? d1 : d2;
        formats::record_combat_copy(h, *pair, d);
        if (ui[static_cast<size_t>(d[0])].unitnum != -1) results(d[0]);
        formats::write_combat_end(h);
      }
    } else if (kind < 16) {  // a new unit at the table's end
      units n{};
      n.unitnum = static_cast<int16_t>(ui.size());
      n.class_ = static_cast<int16_t>(pick(classes));
      n.loc = n.startloc = static_cast<uint16_t>(pick(hexes));
      ui.insert(ui.end() - 1, n);
      formats::write_unit_added(h, static_cast<int>(ui.size()) - 2, n.loc, n.class_);
    } else if (kind < 18) {
      const int c = pick(classes);
      formats::write_class_change(h, u, c);
      ui[static_cast<size_t>(u)].class_ = static_cast<int16_t>(c);
    } else {
      const int16_t old = ui[static_cast<size_t>(u)].values[0];
      formats::write_value_change(h, u, 0, old, old + 1);
      ui[static_cast<size_t>(u)].values[0] = static_cast<int16_t>(old + 1);
    }
  }
}

double cpu_seconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

uint64_t checksum(const std::string& s) {
  uint64_t hash = 1469598103934665603u;
  for (char c : s) hash = (hash ^ static_cast<uint8_t>(c)) * 1099511628211u;
  return hash;
}

}  // namespace

// bench_printouts [RUNS]
int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::clamp(std::atoi(argv[1]), 1, 99) : 7;
  using Report = std::string (*)(Game&);
  const struct {
    const char* name;
    Report report;
  } reports[] = {{"turn replay", turn_replay_report},
                 {"units", units_report},
                 {"unit classes", unit_classes_report},
                 {"force pools", force_pools_report}};
  double median[2][4] = {};
  for (int scale = 1; scale <= 2; ++scale) {
    zano::testing::Table t(108, 68);
    Game& g = *t.g;
    make_game(g, scale);
    std::vector<ha> table;
    formats::TurnWalker walk(g.saved.history, hex_count(g), table);
    const size_t events = walk.run();
    std::printf("size %d: history %zu bytes, %zu events, %zu units, %d classes\n", scale,
                formats::history_end(g.saved.history), events, g.saved.unit_info.size() - 1,
                static_cast<int>(g.saved.classes.size()) - 1);
    for (int r = 0; r < 4; ++r) {
      std::vector<double> times;
      std::string text;
      for (int k = 0; k < runs; ++k) {
        const double before = cpu_seconds();
        text = reports[r].report(g);
        times.push_back(cpu_seconds() - before);
      }
      std::sort(times.begin(), times.end());
      median[scale - 1][r] = times[static_cast<size_t>(runs / 2)];
      // The report's text, to compare builds: a faster report must print the same.
      std::printf("  %-12s median %7.3f ms  worst %7.3f ms  %zu bytes %016llx\n", reports[r].name,
                  1000 * times[static_cast<size_t>(runs / 2)], 1000 * times.back(), text.size(),
                  static_cast<unsigned long long>(checksum(text)));
    }
  }
  for (int r = 0; r < 4; ++r)
    std::printf("%-12s twice the size: %.2f x the time (target about 2)\n", reports[r].name,
                median[0][r] > 0 ? median[1][r] / median[0][r] : 0.0);
  return 0;
}
