// Times the recap and the full replay of a 60,000-byte turn history of moves, additions and removals, on
// the sample game's map size (108 x 68, about the zoom-1 view) and on a 200 x 150 map, message delay 0,
// sound off, headless, in processor time. Units start anywhere on the map; moves go a few hexes. The history is made by playing a
// turn on the tables (each event applied to the units as the game applies it), and each replay is checked
// to end at the units' own positions. The turn is also walked without drawing, as stepping back through the
// replay walks it, and stepped back through from its end, each step walked again and drawn once.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <ctime>
#include <random>
#include <vector>

#include "formats/history.h"
#include "formats/turn_walker.h"
#include "game/core/geometry.h"
#include "game/movement/movement.h"
#include "game/replay/replay.h"
#include "game/replay/replay_walk.h"
#include "game_fixture.h"

namespace {

using namespace zano;

constexpr size_t kHistoryBytes = 60000;

void make_turn(Game& g) {
  std::mt19937 rng(7);
  auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  g.saved.classes.clear();
  for (int c = 0; c < 20; ++c) {
    unit_class k{};
    k.sym = 0;
    k.player = static_cast<uint8_t>(c % 2);
    k.value = {static_cast<int16_t>(c), 2, 3, 0, 0, 0};
    g.saved.classes.push_back(k);
  }
  g.saved.classes.push_back(unit_class{});
  auto& ui = g.saved.unit_info;
  ui.clear();
  for (int i = 0; i < 1000; ++i) {
    units u{};
    u.unitnum = static_cast<int16_t>(i + 1);
    u.class_ = static_cast<int16_t>(i % 20);
    u.loc = u.startloc = static_cast<uint16_t>(pick(hex_count(g)));
    ui.push_back(u);
  }
  ui.push_back(units{});
  for (size_t i = 0; i + 1 < ui.size(); ++i) ++g.unit_in_hex[ui[i].loc];
  formats::clear_replay(g.saved.history, ui);

  auto& h = g.saved.history;
  while (formats::history_end(h) < kHistoryBytes - 40) {
    const int live = static_cast<int>(ui.size()) - 1;
    const int u = pick(live);
    const int kind = pick(10);
    if (kind == 0) {  // a new unit at the table's end
      units n{};
      n.unitnum = static_cast<int16_t>(live + 1);
      n.class_ = static_cast<int16_t>(pick(20));
      n.loc = n.startloc = static_cast<uint16_t>(pick(hex_count(g)));
      ui.insert(ui.end() - 1, n);
      ++g.unit_in_hex[n.loc];
      formats::write_unit_added(h, live, n.loc, n.class_);
      continue;
    }
    if (ui[u].unitnum == -1) continue;
    if (kind == 1) {  // taken off the map
      --g.unit_in_hex[ui[u].loc];
      ui[u].unitnum = -1;
      ui[u].loc = kOffMap;
      formats::write_unit_removed(h, u);
      continue;
    }
    // The unit and the live units after it in the same hex move together.
    std::vector<int16_t> moving{static_cast<int16_t>(u)};
    for (int j = u + 1; j < live && moving.size() < 5; ++j)
      if (ui[j].unitnum != -1 && ui[j].loc == ui[u].loc) moving.push_back(static_cast<int16_t>(j));
    moving.push_back(-1);
    const int start = ui[u].loc;
    int dest = start;
    if (kind < 6) {
      std::vector<uint8_t> steps;
      for (int s = 1 + pick(8); s > 0; --s) {
        const int code = 10 + pick(6);
        const int next = step_in_direction(g, dest, code);
        if (next < 0) continue;
        steps.push_back(static_cast<uint8_t>(code));
        dest = next;
      }
      if (steps.empty()) continue;
      formats::write_tactical_move(h, moving, start, steps, dest);
    } else {
      // A strategic move goes some way along the roads, not across the whole map.
      const int W = g.map.maxx, H = g.map.maxy;
      const int col = std::clamp(start % W + pick(13) - 6, 0, W - 1), row = std::clamp(start / W + pick(13) - 6, 0, H - 1);
      dest = row * W + col;
      formats::write_strategic_move(h, moving, start, dest);
    }
    apply_move(g, moving, dest);
  }
}

double cpu_seconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

bool ends_at_units(const Game& g) {
  const auto& t = g.work.history_array;
  for (size_t i = 0; i + 1 < g.saved.unit_info.size(); ++i) {
    const units& u = g.saved.unit_info[i];
    const int want = u.unitnum == -1 ? -1 : u.loc;
    if (i + 1 >= t.size() || t[i].loc != want) return false;
  }
  return true;
}

}  // namespace

// bench_replay [ZOOM [RUNS]]: the replay at zoom level 1 (default), 2 or 3, RUNS times each (5 by
// default; 1 for a profile run).
int main(int argc, char** argv) {
  const int zoom = argc > 1 ? std::clamp(std::atoi(argv[1]), 1, 3) : 1;
  const int runs = argc > 2 ? std::clamp(std::atoi(argv[2]), 1, 99) : 5;
  std::string zoom_keys;
  for (int z = 1; z < zoom; ++z) zoom_keys += "key Down\n";
  zoom_keys += "key Enter\n";
  std::printf("zoom level %d\n", zoom);
  const struct {
    int w, h;
  } maps[] = {{108, 68}, {200, 150}};
  for (const auto& m : maps) {
    for (int form : {kRecap, kFullReplay}) {
      std::vector<double> times;
      for (int r = 0; r < runs; ++r) {
        zano::testing::Table t(m.w, m.h, zoom_keys);  // the replay's zoom level
        Game& g = *t.g;
        g.ui.sound_on = 0;
        g.opt.history_delay = 0;
        make_turn(g);
        const double before = cpu_seconds();
        t.run([&] { replay_history(g, form); });
        times.push_back(cpu_seconds() - before);
        if (!ends_at_units(g)) {
          std::printf("replay did not end at the units' positions\n");
          return 1;
        }
        if (r == 0 && form == kRecap)
          std::printf("history %zu bytes, %zu units\n", formats::history_end(g.saved.history), g.saved.unit_info.size() - 1);
        if (r == 0) {
          // What the replay showed and logged, to compare builds: a faster replay must not change it.
          uint64_t screen = 1469598103934665603u, log = screen;
          auto mix = [](uint64_t& hash, uint8_t b) { hash = (hash ^ b) * 1099511628211u; };
          const uint8_t* px = t.p->screen().pixels();
          for (int k = 0; k < 640 * 480; ++k) mix(screen, px[k]);
          for (const std::string& line : t.log())
            for (char c : line + "\n") mix(log, static_cast<uint8_t>(c));
          std::printf("%d x %d %s: final screen %016llx, %zu log lines %016llx\n", m.w, m.h, form == kRecap ? "recap" : "full",
                      static_cast<unsigned long long>(screen), t.log().size(), static_cast<unsigned long long>(log));
        }
      }
      std::sort(times.begin(), times.end());
      std::printf("%d x %d %-6s median %.3f s  worst %.3f s  (target under 1 s of processor time)\n", m.w, m.h,
                  form == kRecap ? "recap" : "full", times[runs / 2], times.back());
    }
    // The turn walked from its snapshot to its end without drawing, as a step back through the replay
    // walks it: the positions must end at the units' own.
    {
      zano::testing::Table t(m.w, m.h);
      Game& g = *t.g;
      make_turn(g);
      std::vector<double> times;
      size_t events = 0;
      for (int r = 0; r < 5 * runs; ++r) {
        const double before = cpu_seconds();
        formats::TurnWalker walk(g.saved.history, hex_count(g), g.work.history_array, &g.unit_in_hex);
        events = walk.run();
        times.push_back(cpu_seconds() - before);
      }
      if (!ends_at_units(g)) {
        std::printf("the walk did not end at the units' positions\n");
        return 1;
      }
      std::sort(times.begin(), times.end());
      std::printf("%d x %d walk   median %.3f ms  worst %.3f ms  %zu events without drawing (a step back)\n", m.w, m.h,
                  1000 * times[times.size() / 2], 1000 * times.back(), events);
    }
    // Steps back from the end of the turn as the stepping keys make them: each walks the turn again from
    // its snapshot without drawing, then draws the map, the panel, the box and the top line once.
    {
      zano::testing::Table t(m.w, m.h);
      Game& g = *t.g;
      g.ui.sound_on = 0;
      make_turn(g);
      g.view.current_zoom = static_cast<uint8_t>(zoom);
      ReplayWalk walk(g, true);
      walk.prepare_stepping();
      const size_t n = walk.events();
      walk.show_stop({n, 0});
      if (!ends_at_units(g)) {
        std::printf("the end of the turn is not at the units' positions\n");
        return 1;
      }
      std::vector<double> times;
      for (size_t k = 1; k <= 20 * static_cast<size_t>(runs) && k <= n; ++k) {
        const double before = cpu_seconds();
        walk.show_stop({n - k, 0});
        times.push_back(cpu_seconds() - before);
      }
      std::sort(times.begin(), times.end());
      std::printf("%d x %d step back  median %.3f ms  worst %.3f ms  over %zu steps from event %zu (target well under 50 ms)\n",
                  m.w, m.h, 1000 * times[times.size() / 2], 1000 * times.back(), times.size(), n);
    }
  }
  return 0;
}
