// The picking loops of the file pages (keys and their codes) and the hexagon backdrop, on a fresh
// headless platform.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "baleway/baleway.h"
#include "platform/headless/headless_platform.h"

namespace {

struct Pick {
  const char* keys;  // script lines, Enter added
  int last;
  bool pgup, pgdn;
  int expected;
};

int run_pick(const Pick& c, bool linked) {
  plat::HeadlessConfig cfg;
  cfg.mouse = false;
  std::string script;
  for (const char* k = c.keys; *k; ++k) {
    switch (*k) {
      case 'D': script += "key Down\n"; break;
      case 'U': script += "key Up\n"; break;
      case 'L': script += "key Left\n"; break;
      case 'R': script += "key Right\n"; break;
      case 'x': script += "key x\n"; break;
    }
  }
  cfg.script_text = script + "key Enter\n";
  plat::HeadlessPlatform p(cfg);
  baleway::Baleway b(p);
  return linked ? baleway::get_file_selection(b, c.last) : baleway::get_file_pick(b, c.last, c.pgup, c.pgdn);
}

TEST(FilePages, PlainPageKeys) {
  const std::vector<Pick> cases = {
      {"", 39, false, false, 0},       // starts on the first entry
      {"D", 39, false, false, 2},      // the next row
      {"DDDDDDDDDDDDDDDDDDD", 39, false, false, 38},
      {"DDDDDDDDDDDDDDDDDDDD", 39, false, false, -1},  // past the last row: QUIT
      {"U", 39, false, false, -1},     // from the first row: QUIT
      {"UU", 39, false, false, 39},    // from QUIT up: the last entry
      {"UD", 39, false, false, 1},     // QUIT down: entry 1
      {"R", 0, false, false, -1},      // right from the last entry: QUIT
      {"RR", 0, false, false, 0},      // right from QUIT with no paging: entry 0
      {"L", 5, true, true, -1},        // left from entry 0: QUIT
      {"LL", 5, true, true, -3},       // left from QUIT: PGDN
      {"LLL", 5, true, true, -2},      // then PGUP
      {"LLLL", 5, true, true, -1},     // then QUIT
      {"LL", 5, true, false, -2},      // no PGDN: PGUP
      {"LL", 5, false, false, 5},      // neither: the last entry
      {"UR", 5, true, true, -2},       // QUIT right: PGUP
      {"URR", 5, false, true, -1},     // QUIT, PGDN, QUIT
      {"LLD", 39, true, true, -1},     // PGDN down: QUIT (the arithmetic of the codes)
      {"LLLD", 39, true, true, 0},     // PGUP down: entry 0
      {"x", 39, false, false, 0},      // characters do nothing
      {"RRR", 60, false, false, 3},    // a last above 39 counts as 39
  };
  for (const auto& c : cases) EXPECT_EQ(run_pick(c, false), c.expected) << c.keys << " last " << c.last;
}

TEST(FilePages, LinkedPageKeys) {
  const std::vector<Pick> cases = {
      {"", 40, false, false, 0},    // starts on the first entry
      {"U", 40, false, false, -2},  // row 0 up: QUIT
      {"UU", 40, false, false, 40},  // QUIT up: the last entry
      {"UD", 40, false, false, 0},  // QUIT down: entry 0
      {"UR", 40, false, false, -2},  // right from QUIT stays on QUIT (no ADD NEW here)
      {"UL", 40, false, false, 40},  // left from QUIT: the last entry
      {"L", 40, false, false, -2},  // entry 0 left: QUIT
      {"RRR", 2, false, false, -2},  // past the last entry: QUIT
      {"D", 1, false, false, -2},   // no row below: QUIT
      {"", -1, false, false, -2},   // nothing listed: QUIT
  };
  for (const auto& c : cases) EXPECT_EQ(run_pick(c, true), c.expected) << c.keys << " last " << c.last;
}

TEST(Backdrop, TenToNineteenHexagonsOnScreenInFreeColours) {
  plat::HeadlessConfig cfg;
  plat::HeadlessPlatform p(cfg);
  std::set<size_t> counts;
  for (int k = 0; k < 400; ++k) {  // times spread over the day
    p.set_ticks(static_cast<uint32_t>(k * 216 * 182 / 10 + 5));
    const auto hexes = baleway::plan_hexagons(p);
    counts.insert(hexes.size());
    ASSERT_GE(hexes.size(), 10u);
    ASSERT_LE(hexes.size(), 19u);
    std::set<int> colours;
    for (const auto& h : hexes) {
      EXPECT_NE(h.colour, 7);
      EXPECT_NE(h.colour, 9);
      colours.insert(h.colour);
      for (const auto& pt : h.corners) {
        EXPECT_GE(pt.x, 0);
        EXPECT_LE(pt.x, 639);
        EXPECT_GE(pt.y, 20);
        EXPECT_LE(pt.y, 479);
      }
    }
    // Fewer than 15: every one its own colour; more: all fourteen colours used.
    EXPECT_EQ(colours.size(), std::min<size_t>(hexes.size(), 14));
  }
  EXPECT_GT(counts.size(), 5u);  // the time of day seeds it
}

}  // namespace
