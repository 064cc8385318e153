// The whole-map picture against the screen: every hex the view shows well inside it is the same, pixel
// for pixel, in the picture; the command line form's refusals.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "formats/history.h"
#include "formats/map_file.h"
#include "formats/saved_game.h"
#include "game/core/geometry.h"
#include "game/reports/map_image.h"
#include "game/map_view/map_drawing.h"
#include "game/map_view/map_index.h"
#include "game/map_view/map_parts.h"
#include "platform/headless/headless_platform.h"
#include "tests/common/temp_dir.h"
#include "tools/sample/sample.h"

namespace {

using qet_test::put_file;

// The sample game directory of make_sample_game: symbol set AA, a 108 x 68 map, a game with a turn.
void write_sample(bool large) {
  put_file("AA.SET", sample::set_header_bytes());
  put_file("AA.TER", sample::terrain_file_bytes());
  put_file("AA.SYM", sample::unit_file_bytes());
  const auto map = large ? sample::make_map({200, 190, 98765u, true, "GRAND THEATRE"})
                         : sample::make_map({108, 68, 1234u, false, "THE RIVER CAMPAIGN"});
  put_file("AA.MAP", formats::write_map(map));
  auto game = sample::make_game(map, "AA.MAP", "RIVER CAMPAIGN", 160, 7u);
  sample::record_sample_turn(game, map.maxx, map.maxy);
  put_file("AA.OPS", formats::write_saved_game(game, false));
  put_file("QZRTL.TMP", formats::write_handover_existing("AA"));
}

struct Loaded {
  plat::HeadlessPlatform p{plat::HeadlessConfig{}};
  std::unique_ptr<zano::Game> g = std::make_unique<zano::Game>(p);
};

// Hexes whose cell and placename lie at least one cell inside the view, compared with the picture.
// A view scrolled away from the map's left edge lays names near its own left edge out above or beside
// their cells, where the picture has them left of the cell as everywhere else: hexes under or with
// such a name are left out, as are hexes under the name of a hex the view cuts off (and so never
// draws). Returns how many were compared.
int compare_view(zano::Game& g, const zano::MapImage& img, int ulhex, int positions) {
  g.view.ulhex = static_cast<uint16_t>(ulhex);
  zano::draw_map(g, positions, 1);
  const int S = zano::hex_pixel_size(g);
  const tk::Rect inner{S, 18 + S, 639 - S, 417 - S};
  auto inside = [&](const tk::Rect& r) { return r.x1 >= inner.x1 && r.y1 >= inner.y1 && r.x2 <= inner.x2 && r.y2 <= inner.y2; };
  const uint8_t* screen = g.scr().pixels();
  std::vector<tk::Rect> edge_names;
  if (ulhex % g.map.maxx > 0)
    for (int h = 0; h < zano::hex_count(g); ++h)
      if (const auto name = zano::hex_name_rect(g, h); name && zano::hex_in_view(g, h) && name->x2 >= zano::hex_screen_xy(g, h, zano::Axis::X))
        edge_names.push_back(*name);
  const zano::ViewGeometry v = zano::view_geometry(g);
  for (int h = 0; h < zano::hex_count(g); ++h) {
    const int32_t c = map_index(g).city[h];
    if (c < 0 || !(g.map.hex[h].other & zano::kHasPlacename) || (zano::hex_in_view(g, h) && v.cell_drawable(v.x(h), v.y(h))))
      continue;
    if (const auto name = zano::placename_rect(g, g.map.cities[c], v.x(h), v.y(h))) edge_names.push_back(*name);
  }
  auto under_edge_name = [&](const tk::Rect& r) {
    return std::any_of(edge_names.begin(), edge_names.end(), [&](const tk::Rect& e) { return zano::meet(e, r); });
  };
  int compared = 0;
  for (int h = 0; h < zano::hex_count(g); ++h) {
    if (!zano::hex_in_view(g, h)) continue;
    const int x = zano::hex_screen_xy(g, h, zano::Axis::X), y = zano::hex_screen_xy(g, h, zano::Axis::Y);
    const tk::Rect cell{x, y, x + S - 1, y + S - 1};
    if (!inside(cell)) continue;
    std::vector<tk::Rect> parts{cell};
    if (const auto name = zano::hex_name_rect(g, h)) {
      if (!inside(*name)) continue;
      parts.push_back(*name);
    }
    if (std::any_of(parts.begin(), parts.end(), under_edge_name)) continue;
    const int col = h % g.map.maxx, row = h / g.map.maxx;
    const int dx = col * S - x, dy = row * S + (col % 2 ? S / 2 : 0) - y;
    for (const tk::Rect& r : parts)
      for (int sy = r.y1; sy <= r.y2; ++sy)
        for (int sx = r.x1; sx <= r.x2; ++sx) {
          const int X = sx + dx, Y = sy + dy;
          const uint8_t want = screen[sy * plat::kScreenW + sx];
          const uint8_t got = img.px[static_cast<size_t>(Y) * img.w + X];
          if (want != got) {
            ADD_FAILURE() << "hex " << h << " (view " << ulhex << ") screen (" << sx << "," << sy << ")=" << int(want)
                          << " picture (" << X << "," << Y << ")=" << int(got);
            return compared;
          }
        }
    ++compared;
  }
  return compared;
}

TEST(MapImage, EveryHexWellInsideAViewIsDrawnAsOnTheScreen) {
  qet_test::TempDir dir("map_image");
  write_sample(false);
  Loaded l;
  auto& g = *l.g;
  zano::load_game_for_image(g, "");
  g.opt.draw_names_flag = 63;
  for (int positions : {1, 2}) {
    if (positions == 2) zano::end_of_turn_positions(g);
    for (int zoom : {1, 3}) {
      SCOPED_TRACE("zoom " + std::to_string(zoom) + " positions " + std::to_string(positions));
      zano::MapImage img;
      std::string error;
      ASSERT_TRUE(zano::draw_map_image(g, zoom, positions, img, error)) << error;
      int w = 0, h = 0;
      zano::map_image_size(g, zoom, w, h);
      ASSERT_EQ(img.w, w);
      ASSERT_EQ(img.h, h);
      const int S = zano::cell_size_at(g, zoom);
      EXPECT_EQ(w, 108 * S);
      g.view.current_zoom = static_cast<uint8_t>(zoom);
      // Views over the whole map, at even columns (as the picture is laid out) and odd rows too.
      const int cols = 640 / S, rows = 400 / S;
      int compared = 0;
      for (int r = 0; r < g.map.maxy; r += std::max(1, rows / 2 + 1))
        for (int c = 0; c < g.map.maxx; c += std::max(2, (cols / 2) & ~1)) compared += compare_view(g, img, r * g.map.maxx + c, positions);
      EXPECT_GT(compared, g.map.maxx * g.map.maxy / 2);
      if (HasFailure()) return;
    }
  }
}

// The sample's saved game stands where its recorded turn ended: the replay's end positions give the
// same picture, and its starting snapshot a different one.
TEST(MapImage, ReplayShowsTheEndOfTheRecordedTurn) {
  qet_test::TempDir dir("map_image");
  write_sample(false);
  Loaded l;
  auto& g = *l.g;
  zano::load_game_for_image(g, "AA");
  std::string error;
  zano::MapImage now, start, end;
  ASSERT_TRUE(zano::draw_map_image(g, 2, 1, now, error)) << error;
  g.work.history_array = formats::build_history_array(g.saved.history);
  ASSERT_TRUE(zano::draw_map_image(g, 2, 2, start, error)) << error;
  zano::end_of_turn_positions(g);
  ASSERT_TRUE(zano::draw_map_image(g, 2, 2, end, error)) << error;
  EXPECT_TRUE(now.px == end.px);
  EXPECT_FALSE(start.px == end.px);
}

struct Outcome {
  int status;
  std::string err;
};

Outcome run_cli(const std::vector<std::string>& args) {
  testing::internal::CaptureStderr();
  const int st = zano::run_map_image(args);
  return {st, testing::internal::GetCapturedStderr()};
}

TEST(MapImage, CommandLineWritesThePictureOrSaysWhyNot) {
  qet_test::TempDir dir("map_image");
  write_sample(false);
  const Outcome ok = run_cli({"--map-image", "out.png", "--zoom", "2"});
  ASSERT_EQ(ok.status, 0) << ok.err;
  const auto png = qet_test::get_file("out.png");
  ASSERT_GT(png.size(), 33u);
  auto be32 = [&](size_t at) { return (png[at] << 24) | (png[at + 1] << 16) | (png[at + 2] << 8) | png[at + 3]; };
  EXPECT_EQ(be32(16), 108 * 30);  // the sample's zoom 2 cells are 30 pixels
  EXPECT_EQ(be32(20), 68 * 30 + 15);
  EXPECT_EQ(png[24], 8);  // 8-bit
  EXPECT_EQ(png[25], 3);  // palette

  struct Case {
    std::vector<std::string> args;
    std::string says;
  };
  const Case cases[] = {
      {{"--map-image", "x.png", "--game", "QQ"}, "no saved game QQ.OPS"},
      {{"--map-image", "x.png", "--zoom", "4"}, "--zoom takes 1, 2 or 3"},
      {{"--map-image"}, "needs a value"},
      {{"--map-image", "x.png", "--what"}, "unknown argument"},
      {{"--map-image", "no/such/dir/x.png"}, "cannot write"},
  };
  for (const Case& c : cases) {
    const Outcome r = run_cli(c.args);
    EXPECT_EQ(r.status, 1) << c.says;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
  }
  EXPECT_FALSE(std::filesystem::exists("x.png"));

  // A game named by the hand-over that is not there.
  put_file("QZRTL.TMP", formats::write_handover_existing("ZZ"));
  const Outcome gone = run_cli({"--map-image", "x.png"});
  EXPECT_EQ(gone.status, 1);
  EXPECT_NE(gone.err.find("ZZ.OPS"), std::string::npos) << gone.err;
}

TEST(MapImage, TooLargeAMapIsRefusedWithALowerZoomSuggested) {
  qet_test::TempDir dir("map_image");
  write_sample(true);  // 200 x 190 hexes: 11200 x 10668 pixels at zoom 3
  const Outcome r = run_cli({"--map-image", "big.png", "--zoom", "3"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("over 100 megapixels"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("--zoom 2"), std::string::npos) << r.err;
  EXPECT_FALSE(std::filesystem::exists("big.png"));
}

}  // namespace
