#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "launcher/welcome_screen.h"
#include "platform/headless/headless_platform.h"

namespace {

plat::HeadlessConfig scripted(const std::string& script) {
  plat::HeadlessConfig cfg;
  cfg.script_text = script;
  return cfg;
}

using launcher::kPlaceX;
using launcher::kPlaceY;

// Every timed pause of the show when no key comes: 15 hops and one more of 150 ms, 1500 ms on the
// emblem, 1000 ms on the honeycomb, 274 lines of 15 ms, 100 ms, and 1000 ms on the title.
constexpr uint64_t kFullShowMs = 16 * 150 + 1500 + 1000 + 274 * 15 + 100 + 1000;

struct Show {
  plat::HeadlessPlatform p;
  explicit Show(const std::string& script = "") : p(scripted(script)) {}
  int run_launcher() {
    try {
      launcher::run_launcher(p);
    } catch (const plat::ProgramExit& e) {
      return e.status;
    }
    return -1;
  }
  // The places drawn in black, in order, told by where the emblem's name was written in colour 15.
  std::vector<int> black_places() const {
    std::vector<int> places;
    for (const std::string& line : p.log()) {
      std::istringstream in(line);
      std::string word, name;
      int x = 0, y = 0, colour = 0;
      if (!(in >> word >> x >> y >> colour >> name) || word != "text" || colour != 15 || name != "\"HEXMARCH\"")
        continue;
      for (int place = 0; place < launcher::kPlaces; ++place)
        if (x == kPlaceX[place % 3] + 116 && y == kPlaceY[place / 3] + 44) places.push_back(place);
    }
    return places;
  }
  bool logged(const std::string& prefix) const {
    for (const std::string& line : p.log())
      if (line.rfind(prefix, 0) == 0) return true;
    return false;
  }
};

TEST(Launcher, UntouchedTheShowRunsEveryPauseAndHandsOverToTheMainMenu) {
  Show show;
  EXPECT_EQ(show.run_launcher(), 0);
  ASSERT_FALSE(show.p.log().empty());
  EXPECT_EQ(show.p.log().back(), "exec hublan");
  EXPECT_EQ(show.p.now_ms(), kFullShowMs);
  EXPECT_TRUE(show.logged("text 15 152 14 \"" + std::string(launcher::kSlogan) + "\" x4"));
  EXPECT_TRUE(show.logged("text 238 328 14 \"PRESENTS:\" x4"));
  EXPECT_EQ(show.p.screen().palette(0), 0);
  EXPECT_EQ(show.p.screen().palette(15), 63);
}

TEST(Launcher, TheHighlightNeverStaysOnThePlaceItWasOn) {
  for (uint32_t seed = 1; seed <= 12; ++seed) {
    Show show;
    show.p.seed_random(seed * 7919);
    launcher::welcome_screen(show.p);
    const std::vector<int> places = show.black_places();
    // Place 0 first, fifteen hops, then the emblem alone at the top (where place 1 is).
    ASSERT_EQ(places.size(), 17u) << seed;
    EXPECT_EQ(places.front(), 0);
    for (size_t i = 1; i < 16; ++i) EXPECT_NE(places[i], places[i - 1]) << "seed " << seed << " hop " << i;
  }
}

TEST(Launcher, AKeyHeldFromTheStartLeavesOutEveryPauseButTheLastTwoSeconds) {
  Show show("key Space\n");
  while (!show.p.key_waiting()) {
  }
  launcher::welcome_screen(show.p);
  EXPECT_EQ(show.p.now_ms(), 2000u);
  EXPECT_FALSE(show.p.key_waiting());
  EXPECT_EQ(show.black_places().size(), 2u);  // place 0, then straight to the emblem at the top
  // The finished screen: the title in red on the yellow lower half, the emblem in red at the top.
  const plat::Screen& s = show.p.screen();
  EXPECT_EQ(s.get_pixel(255, 349), 4);  // inside the E's stem
  EXPECT_EQ(s.get_pixel(5, 470), 14);
  EXPECT_EQ(s.get_pixel(5, 170), 4);  // the slogan band
  EXPECT_EQ(s.palette(0), 0);
  EXPECT_EQ(s.palette(15), 63);
}

TEST(Launcher, AKeyTypedAtTheStartEndsTheFirstPauseAndSkipsTheRest) {
  // The script's key arrives once the show first looks for one, so the first 150 ms pause is under way.
  for (const char* key : {"key Space\n", "key F1\n"}) {
    Show show(key);
    EXPECT_EQ(show.run_launcher(), 0);
    EXPECT_EQ(show.p.now_ms(), 150u + 2000u) << key;
    EXPECT_EQ(show.p.log().back(), "exec hublan");
    EXPECT_FALSE(show.p.key_waiting()) << key;  // an extended key's second byte is discarded too
  }
}

struct HexCase {
  bool thick;
  int fill;
};

TEST(Launcher, DrawHexagonPutsTheCornersWhereTheGeometrySays) {
  // Width 80: m = 40 * 1.1544 = 46, so the corners are 23, 69 and 92 rows below the top vertex.
  for (const HexCase c : {HexCase{false, 7}, HexCase{true, 7}, HexCase{false, launcher::kNoFill}}) {
    plat::Screen s;
    launcher::draw_hexagon(s, 320, 100, 80, 1, c.fill, c.thick);
    for (auto [x, y] : {std::pair{320, 100}, {280, 123}, {280, 169}, {320, 192}, {360, 169}, {360, 123}})
      EXPECT_EQ(s.get_pixel(x, y), 1) << x << "," << y;
    EXPECT_EQ(s.get_pixel(320, 146), c.fill == launcher::kNoFill ? 0 : c.fill);
    EXPECT_EQ(s.get_pixel(279, 146), c.thick ? 1 : 0);
    EXPECT_EQ(s.get_pixel(276, 146), 0);
    EXPECT_EQ(s.get_pixel(320, 96), 0);
  }
}

// All pixels of the colour, and whether they lie inside the rectangle.
struct Spread {
  int count = 0;
  bool inside = true;
};
Spread spread(const plat::Screen& s, int colour, int x1, int y1, int x2, int y2) {
  Spread r;
  for (int y = 0; y < plat::kScreenH; ++y)
    for (int x = 0; x < plat::kScreenW; ++x)
      if (s.get_pixel(x, y) == colour) {
        ++r.count;
        r.inside &= x >= x1 && x <= x2 && y >= y1 && y <= y2;
      }
  return r;
}

TEST(Launcher, TheEmblemStaysInItsPlaceAndRedrawsOverItselfExactly) {
  for (int place : {0, 4, 11}) {
    plat::Screen s;
    const int x = kPlaceX[place % 3], y = kPlaceY[place / 3];
    launcher::maker_logo(s, x, y, 15);
    const Spread drawn = spread(s, 15, x, y, x + 200, y + 110);
    EXPECT_GT(drawn.count, 4000);
    EXPECT_TRUE(drawn.inside) << place;
    launcher::maker_logo(s, x, y, 7);
    EXPECT_EQ(spread(s, 15, 0, 0, 639, 479).count, 0) << place;
    EXPECT_EQ(spread(s, 7, 0, 0, 639, 479).count, drawn.count) << place;
  }
}

TEST(Launcher, TheTitleFillsTheLowerScreenAndRedrawsOverItselfExactly) {
  plat::Screen s;
  launcher::title_logo(s, 10, 250, 4, 3);
  const Spread drawn = spread(s, 4, 10, 250, 639, 479);
  EXPECT_TRUE(drawn.inside);
  EXPECT_GT(drawn.count, 40000);
  launcher::title_logo(s, 10, 250, 2, 3);
  EXPECT_EQ(spread(s, 4, 0, 0, 639, 479).count, 0);
}

TEST(Launcher, TheSloganFitsOnOneMagnifiedLine) {
  EXPECT_LE(15 + 32 * static_cast<int>(launcher::kSlogan.size()), plat::kScreenW);
}

}  // namespace
