// The fast drawing of the map view against the plain one: two games on the same busy map take the same
// random walk of scrolls, zoom changes, edits (units placed, moved, removed, listed) and the replay's
// view, each drawn by the program's own calls, one game's view set to the fast path and the other's to
// the plain path, and after every step their views are the same.
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>

#include "game/core/geometry.h"
#include "game/map_view/map_drawing.h"
#include "game/map_view/map_render.h"
#include "game/map_view/scrolling.h"
#include "platform/headless/headless_platform.h"
#include "tests/zano_map/busy_map.h"

namespace zano {
namespace {

using namespace busy;

// The first pixel of the view where the two screens differ, as "(x, y)", or "" when none does.
std::string first_difference(const plat::Screen& a, const plat::Screen& b) {
  for (int y = 18; y <= 417; ++y)
    for (int x = 0; x < 640; ++x)
      if (a.get_pixel(x, y) != b.get_pixel(x, y)) return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
  return "";
}

// A hex of the view's rows and columns (or of the map anywhere, one time in four).
int some_hex(const Game& g, std::mt19937& rnd) {
  const int mx = g.map.maxx, S = hex_pixel_size(g);
  if (rnd() % 4 == 0) return static_cast<int>(rnd() % static_cast<unsigned>(hex_count(g)));
  const int c = g.view.ulhex % mx + static_cast<int>(rnd() % static_cast<unsigned>(640 / S + 1));
  const int r = g.view.ulhex / mx + static_cast<int>(rnd() % static_cast<unsigned>(400 / S + 1));
  return std::min(c, mx - 1) + std::min(r, g.map.maxy - 1) * mx;
}

void set_loc(Game& g, size_t u, int to) {
  auto& loc = g.saved.unit_info[u].loc;
  if (loc_on_map(g, loc)) --g.unit_in_hex[loc];
  loc = static_cast<uint16_t>(to);
  if (loc_on_map(g, to)) ++g.unit_in_hex[to];
}

TEST(RenderPaths, FastAndPlainAgreeOnARandomWalk) {
  // Kinds of drawing (busy_map's drawing_case): 0 plain, 1 slanted hexsides, 2 facing marks with one
  // symbol a hex, 3 four symbols a hex as large as a cell; 4 is 0 with zoom 1's fast drawing on, 5 with
  // 2-pixel cells at zoom 1 and pictures three cells tall, some narrower or shorter than the others.
  for (int kind = 0; kind <= 5; ++kind) {
    plat::HeadlessPlatform pf{plat::HeadlessConfig{}}, pp{plat::HeadlessConfig{}};
    Game fast{pf}, plain{pp};
    std::mt19937 rnd(static_cast<unsigned>(100 + kind));
    for (Game* g : {&fast, &plain}) {
      busy_map(*g);
      drawing_case(*g, 1, kind >= 4 ? 0 : kind, 11);
      if (kind == 5) {
        g->syms.zoom1 = 1;
        g->syms.terrain_window[1].zoom1 = solid(3, 3, 9);
        g->syms.terrain_window[2].zoom1 = solid(6, 2, 10);
      }
      g->opt.zoom1_fast_draw = kind == 4 ? 1 : 0;
      g->opt.scroll_jump_size = {10, 4, 2};
      g->view.ulhex = 6 * 80 + 4;
      for (int i = 0; i < 30; ++i) g->work.array[static_cast<size_t>(i)] = static_cast<int16_t>(i * 23);
      g->work.array[30] = -1;
    }
    set_render_path(plain, RenderPath::Plain);
    auto both = [&](auto&& step) {
      step(fast);
      step(plain);
    };
    both([](Game& g) { draw_map(g, 1, 1); });
    ASSERT_EQ(first_difference(pf.screen(), pp.screen()), "") << "kind " << kind << " first draw";

    std::string walk;
    std::set<int> zooms_walked;
    for (int step = 0; step < 120; ++step) {
      zooms_walked.insert(fast.view.current_zoom);
      switch (rnd() % 8) {
        case 0: {  // a scroll step, which redraws only what changed
          using Scroll = void (*)(Game&, int);
          static constexpr Scroll kScrolls[4] = {scroll_map_down, scroll_map_up, scroll_map_right, scroll_map_left};
          static const char* const kNames[4] = {"down", "up", "right", "left"};
          const unsigned d = rnd() % 4;
          walk += std::string("scroll ") + kNames[d] + "; ";
          both([&](Game& g) { kScrolls[d](g, 1); });
          break;
        }
        case 1: {  // another zoom level, drawn whole
          const auto zoom = static_cast<uint8_t>(1 + rnd() % 3);
          walk += "zoom " + std::to_string(zoom) + "; ";
          both([&](Game& g) {
            g.view.current_zoom = zoom;
            draw_map(g, 1, 2);
          });
          break;
        }
        case 2:
        case 3: {  // a unit moved, its two hexes drawn again and the units shown listed
          const size_t u = rnd() % (fast.saved.unit_info.size() - 1);
          const int from = fast.saved.unit_info[u].loc, to = some_hex(fast, rnd);
          walk += "move " + std::to_string(u) + " " + std::to_string(from) + ">" + std::to_string(to) + "; ";
          both([&](Game& g) {
            set_loc(g, u, to);
            draw_hex(g, from, 1, 1);
            draw_hex(g, to, 1, 1);
            draw_units_in_hex(g, to, 1, 2);
          });
          break;
        }
        case 4: {  // a new unit placed
          const int h = some_hex(fast, rnd);
          const auto cls = static_cast<int16_t>(rnd() % 3);
          walk += "place " + std::to_string(h) + "; ";
          both([&](Game& g) {
            units n;
            n.unitnum = static_cast<int16_t>(g.saved.unit_info.size());
            n.class_ = cls;
            n.values[0] = static_cast<int16_t>(1 + h % 9);
            n.loc = kOffMap;
            g.saved.unit_info.insert(g.saved.unit_info.end() - 1, n);
            set_loc(g, g.saved.unit_info.size() - 2, h);
            draw_hex(g, h, 1, 1);
          });
          break;
        }
        case 5: {  // a unit taken off the map
          const size_t u = rnd() % (fast.saved.unit_info.size() - 1);
          const int from = fast.saved.unit_info[u].loc;
          walk += "remove " + std::to_string(u) + "; ";
          both([&](Game& g) {
            set_loc(g, u, kOffMap);
            draw_hex(g, from, 1, 1);
          });
          break;
        }
        case 7: {  // the replay's view: units where history_array puts them, some elsewhere than now
          const int h = some_hex(fast, rnd);
          const unsigned shifted = rnd();
          walk += "replay view " + std::to_string(h) + "; ";
          both([&](Game& g) {
            auto& table = g.work.history_array;
            table.clear();
            for (size_t u = 0; u + 1 < g.saved.unit_info.size(); ++u) {
              const units& unit = g.saved.unit_info[u];
              const bool moved = (u + shifted) % 5 == 0;
              table.push_back(ha{static_cast<int16_t>(moved ? h : unit.loc), unit.class_});
            }
            table.push_back(ha{});
            draw_map(g, 2, 2);
            draw_hex(g, h, 2, 1);
            draw_units_in_hex(g, h, 2, 2);
          });
          break;
        }
        case 6: {  // other units listed, shown by a whole draw with highlighting
          const size_t i = rnd() % 30;
          const auto u = static_cast<int16_t>(rnd() % fast.saved.unit_info.size());
          walk += "list " + std::to_string(u) + "; ";
          both([&](Game& g) {
            g.work.array[i] = u;
            draw_map(g, 1, 2);
          });
          break;
        }
      }
      const std::string differ = first_difference(pf.screen(), pp.screen());
      ASSERT_EQ(differ, "") << "kind " << kind << " after " << walk;
    }
    EXPECT_EQ(zooms_walked.size(), 3u) << "kind " << kind;
  }
}

TEST(RenderPaths, PlainRegionsLeaveTheRestOfTheScreen) {
  // The plain path draws a region as the whole draw leaves it there and nothing beside it.
  plat::HeadlessPlatform p{plat::HeadlessConfig{}};
  Game g{p};
  busy_map(g);
  drawing_case(g, 2, 0, 1);
  set_render_path(g, RenderPath::Plain);
  render_map(g, MapRender::view(1, 1));
  const plat::Bitmap whole = p.screen().get_image(0, 0, 639, 479);
  p.screen().bar(0, 18, 639, 417, 13);
  const tk::Rect r{100, 50, 300, 200};
  render_map(g, MapRender::view(1, 1, {r}));
  int wrong = 0;
  for (int y = 18; y <= 417; ++y)
    for (int x = 0; x < 640; ++x) wrong += p.screen().get_pixel(x, y) != (r.contains(x, y) ? whole.at(x, y) : 13);
  EXPECT_EQ(wrong, 0);
}

}  // namespace
}  // namespace zano
