// Scrolling at every zoom level over a busy map (placenames of every length on every side of their hex,
// hexsides, hexlines, stacks of units) leaves the view exactly as a whole draw of the same view, and a
// whole draw is exactly the walk that draws every hex on its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>

#include "game/shell/game_files.h"
#include "game/core/geometry.h"
#include "game/map_view/map_drawing.h"
#include "game/map_view/map_parts.h"
#include "game/map_view/map_index.h"
#include "game/map_view/scrolling.h"
#include "platform/headless/headless_platform.h"
#include "tests/zano_map/busy_map.h"

namespace zano {
namespace {

using namespace busy;

TEST(ScrollWalk, EveryZoomMatchesAWholeDrawPixelForPixel) {
  using Step = void (*)(Game&, int);
  const Step steps[] = {scroll_map_down, scroll_map_up, scroll_map_right, scroll_map_left};
  const char* const kStepNames[] = {"down", "up", "right", "left"};
  for (int zoom = 1; zoom <= 3; ++zoom) {
    // Slanted hexsides; facing marks (bars beside the symbols) with one symbol a hex.
    for (int slanted = 0; slanted <= 2; ++slanted) {
      plat::HeadlessPlatform p{plat::HeadlessConfig{}};
      Game g{p};
      busy_map(g);
      drawing_case(g, zoom, slanted, 5);
      g.opt.scroll_jump_size = {10, 4, 2};
      draw_map(g, 1, 2);
      std::mt19937 rnd(static_cast<unsigned>(zoom * 10 + slanted));
      std::string walk;
      for (int i = 0; i < 40; ++i) {
        const int k = static_cast<int>(rnd() % 4);
        walk += std::string(kStepNames[k]) + " ";
        steps[k](g, 1);
        const plat::Bitmap scrolled = p.screen().get_image(0, 18, 639, 417);
        draw_map(g, 1, 2);
        const plat::Bitmap whole = p.screen().get_image(0, 18, 639, 417);
        int differ = 0, first = -1;
        for (size_t j = 0; j < whole.px.size(); ++j)
          if (whole.px[j] != scrolled.px[j]) {
            if (first < 0) first = static_cast<int>(j);
            ++differ;
          }
        ASSERT_EQ(differ, 0) << "zoom " << zoom << " case " << slanted << " after " << walk << "first at ("
                             << first % 640 << ", " << 18 + first / 640 << ")";
      }
    }
  }
}

// The whole view as its definition draws it: every hex on its own in the walk's order, each drawing its
// neighbours' units again, then the placename hexes again for their texts.
void draw_hex_by_hex(Game& g, int highlighting) {
  auto& s = g.scr();
  s.bar(0, 18, 639, 417, g.dk_gray);
  const int S = hex_pixel_size(g), mx = g.map.maxx;
  const int ulcol = g.view.ulhex % mx, ulrow = g.view.ulhex / mx;
  const int cols = std::min(640 / S, mx - ulcol), rows = std::min(400 / S, g.map.maxy - ulrow);
  DrawPass deferred{1, highlighting, nullptr};
  deferred.defer_names = true;
  for (int r = 0; r <= rows; ++r)
    for (int c = 0; c < cols; ++c)
      if (const int h = g.view.ulhex + r * mx + c; h < hex_count(g) && hex_in_view(g, h)) draw_hex(g, h, deferred);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c)
      if (const int h = g.view.ulhex + r * mx + c; h < hex_count(g) && (g.map.hex[h].other & kHasPlacename))
        draw_hex(g, h, DrawPass{1, highlighting, nullptr});
}

TEST(WholeView, DrawsWhatEachHexOnItsOwnWouldDraw) {
  // A whole draw draws each hex's units once, at the last step that would draw them, and leaves out
  // the rows of a cell's picture that the next cell's covers: the picture must be the one of the walk
  // that draws every hex whole and its units at every step, at every zoom (zoom 0 here: zoom 1 with
  // 2-pixel cells, pictures three cells tall), with listed units inverted, facing marks and one symbol
  // a hex, and views at the map's edges.
  for (int zoom = 0; zoom <= 3; ++zoom)
    for (int kind = 0; kind <= 2; ++kind)
      for (int ul : {0, 2 * 80 + 10, 60 * 80 + 50}) {
        plat::HeadlessPlatform p{plat::HeadlessConfig{}};
        Game g{p};
        busy_map(g);
        drawing_case(g, std::max(zoom, 1), kind, 9);
        if (zoom == 0) {
          g.syms.zoom1 = 1;
          // Pictures narrower or shorter than their neighbours', which cover less of the cell above.
          g.syms.terrain_window[1].zoom1 = solid(3, 3, 9);
          g.syms.terrain_window[2].zoom1 = solid(6, 2, 10);
        }
        g.view.ulhex = static_cast<uint16_t>(ul);
        for (int i = 0; i < 40; ++i) g.work.array[i] = static_cast<int16_t>(i * 17);
        for (int highlighting : {1, 2}) {
          SCOPED_TRACE(testing::Message() << "zoom " << zoom << " kind " << kind << " ulhex " << ul << " highlighting "
                                          << highlighting);
          draw_map(g, 1, highlighting);
          const plat::Bitmap whole = p.screen().get_image(0, 18, 639, 417);
          draw_hex_by_hex(g, highlighting);
          const plat::Bitmap single = p.screen().get_image(0, 18, 639, 417);
          int differ = 0;
          for (size_t j = 0; j < whole.px.size(); ++j) differ += whole.px[j] != single.px[j];
          ASSERT_EQ(differ, 0);
        }
      }
}

TEST(ViewRegion, AnyRegionIsDrawnAsTheWholeDrawLeavesIt) {
  // A scroll draws only regions and may merge them: a region of any size and place, drawn over a
  // spoilt picture, must come out as the whole draw has it there and leave the rest alone; the only
  // texts it draws are those that reach into it.
  int texts_logged = 0;
  for (int zoom = 1; zoom <= 3; ++zoom)
    for (int kind = 0; kind <= 3; ++kind) {
      plat::HeadlessPlatform p{plat::HeadlessConfig{}};
      Game g{p};
      busy_map(g);
      drawing_case(g, zoom, kind, 3);
      g.view.ulhex = static_cast<uint16_t>(3 * 80 + 7);
      draw_map(g, 1, 2);
      auto& s = p.screen();
      const plat::Bitmap whole = s.get_image(0, 0, 639, 479);
      const std::vector<PlacedName> names = placename_rects(g);
      const UnitsByHex units(g, 1, true);
      std::mt19937 rnd(static_cast<unsigned>(zoom * 3 + kind));
      for (int i = 0; i < 30; ++i) {
        const int x1 = static_cast<int>(rnd() % 640), y1 = 18 + static_cast<int>(rnd() % 400);
        const int big = i % 3 == 0 ? 640 : 120;
        tk::Rect r{x1, y1, std::min(639, x1 + static_cast<int>(rnd() % big)), std::min(417, y1 + static_cast<int>(rnd() % big))};
        if (i < 2) r = i == 0 ? tk::Rect{0, 18, 639, 417} : tk::Rect{0, 18, 639, 416};  // the whole view, and all but a row
        s.bar(0, 18, 639, 417, 13);
        const size_t logged_before = p.log().size();
        draw_view_region(g, DrawPass{1, 2, &units}, r, names);
        // Only texts that reach into the region are drawn, and so logged.
        for (size_t l = logged_before; l < p.log().size(); ++l) {
          const std::string& line = p.log()[l];
          int tx = 0, ty = 0, colour = 0;
          ASSERT_EQ(std::sscanf(line.c_str(), "text %d %d %d", &tx, &ty, &colour), 3) << line;
          const size_t q = line.find('"');
          const int len = static_cast<int>(line.rfind('"') - q - 1);
          EXPECT_TRUE(meet(tk::Rect{tx, ty, tx + 8 * len - 1, ty + 7}, r)) << line << " in region " << r.x1 << "," << r.y1;
          ++texts_logged;
        }
        int differ = 0, first = -1;
        for (int y = 18; y <= 417; ++y)
          for (int x = 0; x < 640; ++x) {
            const uint8_t want = r.x1 <= x && x <= r.x2 && r.y1 <= y && y <= r.y2 ? whole.at(x, y) : 13;
            if (s.get_pixel(x, y) != want && differ++ == 0) first = y * 640 + x;
          }
        ASSERT_EQ(differ, 0) << "zoom " << zoom << " kind " << kind << " region " << r.x1 << "," << r.y1 << "-" << r.x2
                             << "," << r.y2 << " first at (" << first % 640 << ", " << first / 640 << ")";
      }
    }
  EXPECT_GT(texts_logged, 0);
}

}  // namespace
}  // namespace zano
