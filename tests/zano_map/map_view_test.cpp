// The map view drawn against a fresh headless platform: cells, units and stacks, placenames, hexsides.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "game/map_view/map_drawing.h"
#include "game/map_view/map_index.h"
#include "game/shell/command_loop.h"
#include "game/shell/map_loading.h"
#include "game/shell/startup.h"
#include "platform/headless/headless_platform.h"

namespace {

using namespace zano;

plat::Bitmap solid(int w, int h, uint8_t c) {
  plat::Bitmap b;
  b.w = w;
  b.h = h;
  b.px.assign(static_cast<size_t>(w) * h, c);
  return b;
}

// Copies at most N bytes, so a name of N or more characters fills the field with no terminating
// zero; "KASTELBURGEN" with its 12 letters is the longest used here. Filling with zeros first pads
// a shorter name.
template <size_t N>
void put(std::array<uint8_t, N>& f, const char* s) {
  f.fill(0);
  std::memcpy(f.data(), s, std::min(N, std::strlen(s)));
}

struct View : ::testing::Test {
  // Must stand before g: members are built in declaration order, and g is constructed from this
  // platform.
  plat::HeadlessPlatform p{plat::HeadlessConfig{}};
  Game g{p};

  // A cols x rows map of terrain 0 (colour 7) with cells of side 2 * half at zoom 1.
  void make_map(int cols, int rows, int half) {
    g.ui.sound_on = 0;
    g.syms.zoom1 = static_cast<int16_t>(half);
    g.view.current_zoom = 1;
    g.map.maxx = static_cast<uint8_t>(cols);
    g.map.maxy = static_cast<uint8_t>(rows);
    g.map.hex.assign(static_cast<size_t>(cols) * rows, {});
    g.unit_in_hex.assign(static_cast<size_t>(cols) * rows + 1, 0);
    g.syms.last_terrain_number = 3;
    g.syms.terrain_window[0].zoom1 = solid(2 * half, 2 * half, 7);
    g.syms.terrain_window[1].zoom1 = solid(2 * half, 2 * half, 8);  // an overlay symbol
    g.syms.terrain_window[2].zoom1 = solid(2 * half, 2 * half, 2);
    g.map.cities = {city_struct{}};
    g.map.hexsides = {hexside_struct{}};
    g.map.hexlines = {hexline_struct{}};
    for (auto& c : g.map.hex_c) c = {c_struct{}};
    g.saved.unit_info = {units{}};
    g.saved.stack = {stk{}};
    // Unit symbols 0, 1, 2: 4 x 4 boxes of colours 4, 5, 6.
    g.syms.last_unitsym_number = 3;
    g.syms.sym_names.assign(4, {});
    g.syms.sym_names[3].x[0] = kSectionEnd;
    for (int s = 0; s < 3; ++s) {
      g.syms.sym_names[s].x = {4, 4, 4};
      g.syms.sym_names[s].y = {4, 4, 4};
      g.syms.unitsym[s].z1 = solid(4, 4, static_cast<uint8_t>(4 + s));
    }
    build_map_index(g);
  }
  void add_unit(int h, int cls) {
    units u;
    u.unitnum = static_cast<int16_t>(g.saved.unit_info.size());
    u.class_ = static_cast<int16_t>(cls);
    u.loc = static_cast<uint16_t>(h);
    g.saved.unit_info.insert(g.saved.unit_info.end() - 1, u);
    ++g.unit_in_hex[h];
  }
  void add_classes(std::initializer_list<int> syms) {
    g.saved.classes.clear();
    for (int s : syms) {
      unit_class c;
      c.sym = static_cast<uint8_t>(s);
      c.player = 0;
      g.saved.classes.push_back(c);
    }
    g.saved.classes.push_back(unit_class{});
  }
  uint8_t px(int x, int y) { return g.scr().get_pixel(x, y); }
  std::vector<std::string> texts() {
    std::vector<std::string> t;
    for (const auto& l : p.log())
      if (l.rfind("text ", 0) == 0) t.push_back(l);
    return t;
  }
  bool logged(const std::string& line) {
    const auto& l = p.log();
    return std::find(l.begin(), l.end(), line) != l.end();
  }
};

TEST_F(View, NoPartialCellAtTheViewsBottomAndRightEdges) {
  // The map is larger than the view both ways (640 / 16 = 40 columns, 400 / 16 = 25 rows), so gray
  // at the edges comes from the view's limits and not from the map's end.
  make_map(60, 40, 8);  // S = 16
  program_palette(g);
  draw_map(g, 1, 1);
  EXPECT_EQ(px(4, 18 + 23 * 16 + 4), 7) << "view row 23 ends on row 401";
  // Row 24 would fill rows 402 to 417 exactly, yet it stays background: the last full row of even
  // columns is left out too.
  EXPECT_EQ(px(4, 402 + 4), g.dk_gray) << "view row 24 would end on row 417";
  EXPECT_EQ(px(608 + 4, 18 + 4), 7) << "column 38 ends on pixel 623";
  // Column 39 is odd, so its top cell starts half a cell lower, at 18 + 8 = 26.
  EXPECT_EQ(px(624 + 4, 26 + 4), g.dk_gray) << "column 39 would end on pixel 639";
  // The odd columns' half-shown bottom cells: column 1 row 23 starts at 18 + 23 * 16 + 8 = 394, ends 409.
  EXPECT_EQ(px(16 + 4, 400), 7);
  EXPECT_TRUE(logged("text 10 423 10 \"HEX #:\""));
}

TEST_F(View, StackSymbolChoiceAndQuadrants) {
  struct Case {
    const char* what;
    uint16_t include;
    int fifth_class;
    uint8_t q1, q4;  // colours at the centres of quadrants 1 and 4
  };
  // Classes: 0 -> symbol 0 (colour 4), 1 -> symbol 2 (colour 6); the stack definition gives symbol 1 (5).
  const Case cases[] = {
      {"definition matching the fifth unit's class", 1, 1, 4, 5},
      {"no match: unit 5 drawn again in quadrant 1", 7, 1, 6, 4},
      {"class 259 does not match a definition for class 3", 3, 259, 6, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    make_map(10, 10, 8);
    std::vector<int> syms(260, 0);
    syms[1] = 2;
    // 259 is 256 + 3, so a comparison of low bytes alone would take this class for class 3 and put
    // the definition's colour 5 in quadrant 4.
    syms[259] = 2;
    g.saved.classes.clear();
    for (int s : syms) {
      unit_class k;
      k.sym = static_cast<uint8_t>(s);
      k.player = 0;
      g.saved.classes.push_back(k);
    }
    g.saved.classes.push_back(unit_class{});
    g.saved.stack = {stk{1, c.include, {}, 5}, stk{}};
    const int h = 2 * 10 + 2;  // column 2, row 2: cell (32, 50)
    // Four units of class 0 take the four quadrants in colour 4. The fifth has no quadrant left,
    // so it must be added last: how it shows is what the cases tell apart.
    for (int i = 0; i < 4; ++i) add_unit(h, 0);
    add_unit(h, c.fifth_class);
    g.scr().clear(0);
    draw_units_in_hex(g, h, 1, 1);
    // The 16-pixel cell splits into quadrants of 8, so offsets 4 and 12 are their centres.
    // Quadrants run left to right, then top to bottom.
    const int x = 32, y = 50;
    EXPECT_EQ(px(x + 4, y + 4), c.q1) << "quadrant 1";
    EXPECT_EQ(px(x + 12, y + 4), 4) << "quadrant 2";
    EXPECT_EQ(px(x + 4, y + 12), 4) << "quadrant 3";
    EXPECT_EQ(px(x + 12, y + 12), c.q4) << "quadrant 4";
  }
}

TEST_F(View, ListedUnitsAreInvertedWhenHighlighting) {
  make_map(10, 10, 8);
  add_classes({0});
  const int h = 22;
  add_unit(h, 0);
  // The lists hold unit indexes and 0 is the first unit, so unused entries must be -1 or they
  // would name it.
  g.work.array.fill(-1);
  g.work.attacking_array.fill(-1);
  g.work.defending_array.fill(-1);
  g.work.array[0] = 0;
  // The last argument sets the highlighting: 2 inverts listed units, 1 draws them plainly.
  draw_units_in_hex(g, h, 1, 2);
  // Inverting flips the four colour bits: 4 ^ 15 = 11.
  EXPECT_EQ(px(32 + 4, 50 + 4), 4 ^ 15);
  // Drawn over the inverted symbol without clearing, so this also shows that a plain redraw
  // replaces those pixels.
  draw_units_in_hex(g, h, 1, 1);
  EXPECT_EQ(px(32 + 4, 50 + 4), 4);
}

TEST_F(View, FacingMarkSidesCornersAndThickness) {
  // Cells of 40, one symbol per hex, straight hexsides. Hex 12 is column 2, row 1: cell (80, 58); an 8 x 8
  // symbol sits at (96, 74)-(103, 81) and its bar is u = min(16 - 1, 8 / 4) = 2 thick.
  struct Case {
    int facing;
    std::vector<std::pair<int, int>> on, off;
  };
  // Facings follow the numeric keypad: 8 above, 2 below, 4 left, 6 right, and 5 draws no bar. A
  // corner takes half of each adjoining side: for 7 the top bar covers columns 94 to 99 and the
  // left one runs down to row 77, where the symbol's half of 4 pixels ends.
  const Case cases[] = {
      {8, {{96, 72}, {103, 73}}, {{100, 71}, {100, 82}, {95, 76}}},
      {2, {{96, 83}, {103, 82}}, {{100, 84}, {100, 73}}},
      {4, {{94, 74}, {95, 81}}, {{93, 78}, {104, 78}}},
      {6, {{104, 74}, {105, 81}}, {{106, 78}, {95, 78}}},
      {7, {{94, 72}, {99, 73}, {95, 77}}, {{100, 72}, {95, 78}}},
      {9, {{100, 72}, {105, 73}, {104, 77}}, {{99, 72}, {104, 78}}},
      {1, {{94, 83}, {99, 82}, {95, 78}}, {{100, 83}, {95, 77}}},
      {3, {{100, 83}, {105, 82}, {104, 78}}, {{99, 83}, {104, 77}}},
      {5, {}, {{100, 73}, {100, 82}, {95, 78}, {104, 78}, {94, 72}, {105, 83}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.facing);
    make_map(10, 10, 20);
    g.map.draw_hexsides_slanted = 0;
    g.saved.symbols_per_hex = 1;
    g.syms.sym_names[0].x = {8, 8, 8};
    g.syms.sym_names[0].y = {8, 8, 8};
    g.syms.unitsym[0].z1 = solid(8, 8, 4);
    g.scr().clear(0);
    // This is the colour of the bars. It differs from the symbol's 4 and the cleared 0, so a pixel
    // of 3 can only be a bar.
    g.saved.unit_facing = 3;
    draw_unit_symbol(g, 12, 1, 0, plat::PutMode::Copy, c.facing);
    EXPECT_EQ(px(100, 78), 4) << "the symbol";
    for (auto [x, y] : c.on) EXPECT_EQ(px(x, y), 3) << x << "," << y;
    for (auto [x, y] : c.off) EXPECT_NE(px(x, y), 3) << x << "," << y;
  }
  // A 32 x 32 symbol leaves (40 - 32) / 2 = 4: the bar is 4 - 1 = 3 thick, above (84, 62).
  make_map(10, 10, 20);
  g.map.draw_hexsides_slanted = 0;
  g.saved.symbols_per_hex = 1;
  g.syms.sym_names[0].x = {32, 32, 32};
  g.syms.sym_names[0].y = {32, 32, 32};
  g.syms.unitsym[0].z1 = solid(32, 32, 4);
  g.scr().clear(0);
  g.saved.unit_facing = 3;
  draw_unit_symbol(g, 12, 1, 0, plat::PutMode::Copy, 8);
  // A quarter of the symbol would be 32 / 4 = 8, so here the gap sets the thickness. The bar takes
  // rows 59 to 61 and leaves the cell's top row 58 free.
  EXPECT_EQ(px(90, 59), 3);
  EXPECT_EQ(px(90, 61), 3);
  EXPECT_NE(px(90, 58), 3);
}

TEST_F(View, HexlinesRunFromTheCentreToEachSideAndWidenAcrossThemselves) {
  // Cells of 40: hex 12's cell is (80, 58), its centre (100, 78). Type 0 in colour 9.
  struct Case {
    // One bit per side, clockwise from the top: 0x80 N, 0x40 NE, 0x20 SE, 0x10 S, 0x08 SW, 0x04
    // NW.
    uint8_t sides;
    int width;
    std::vector<std::pair<int, int>> on, off;
  };
  // The lines reach the cell's outermost pixels, such as row 58 at the top and column 119 at the
  // right. Width 3 adds a pixel on both sides: columns 99 to 101 for the upright line, but rows 67
  // to 69 for the NE one.
  const Case cases[] = {
      {0x80, 1, {{100, 58}, {100, 70}}, {{100, 86}, {99, 65}}},
      {0x40, 1, {{119, 68}}, {{119, 88}, {100, 90}}},
      {0x20, 1, {{119, 88}}, {{119, 68}, {100, 70}}},
      {0x10, 1, {{100, 97}, {100, 86}}, {{100, 70}, {101, 90}}},
      {0x08, 1, {{80, 88}}, {{80, 68}, {119, 88}}},
      {0x04, 1, {{80, 68}}, {{80, 88}, {119, 68}}},
      {0x80, 3, {{99, 65}, {100, 65}, {101, 65}}, {{98, 65}, {102, 65}}},
      {0x40, 3, {{119, 67}, {119, 68}, {119, 69}}, {{119, 66}, {119, 70}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.sides) << " width " << c.width);
    make_map(10, 10, 20);
    hexsidetype_struct t;
    t.color = 9;
    // One width per zoom level; the first applies here because make_map sets zoom 1.
    t.width = {static_cast<uint8_t>(c.width), 1, 1};
    g.map.hexsidetype = {t};
    g.map.hexlines = {hexline_struct{12, 0, c.sides}, hexline_struct{}};
    // A record goes together with its flag on the hex, and the index is rebuilt once both are in
    // place.
    g.map.hex[12].other |= kHasHexlines;
    build_map_index(g);
    g.scr().clear(0);
    draw_hex(g, 12, 1, 1);
    for (auto [x, y] : c.on) EXPECT_EQ(px(x, y), 9) << x << "," << y;
    for (auto [x, y] : c.off) EXPECT_NE(px(x, y), 9) << x << "," << y;
  }
}

TEST_F(View, PlacenamePlacementAndDisplayFlag) {
  struct Case {
    const char* what;
    int hex;
    const char* name;
    // 62 is 111110 in binary: bit 0, which shows minor names at zoom 1, is clear. A name with
    // small letters counts as minor, one in capitals does not.
    uint16_t flags;
    // The numbers are x, y and colour. Letters are 8 pixels wide with a gap of 4 to the cell, so
    // "ASH" starts at 80 - 24 - 4 = 52 and "Ashford" at 80 - 56 - 4 = 20. For hex 0 the text
    // starts at 16 + 4 = 20, and its row 18 - 4 = 14 is raised to 18, the view's first row.
    const char* line;  // expected log line, or "" for none
  };
  // Cells of 16: hex 20 is column 0 row 2 (cell (0, 50)); hex 0 is column 0 row 0 (cell (0, 18)); hex 25 is
  // column 5 row 2 (cell (80, 58)).
  const Case cases[] = {
      {"12 capitals at the left edge go above the hex, from x 0", 20, "KASTELBURGEN", 62, "text 0 38 15 \"KASTELBURGEN\""},
      {"at the top left corner they go right, kept on row 18", 0, "KASTELBURGEN", 62, "text 20 18 15 \"KASTELBURGEN\""},
      {"room on the left: right-aligned before the cell", 25, "ASH", 62, "text 52 54 15 \"ASH\""},
      {"minor names are not shown at zoom 1 by default", 25, "Ashford", 62, ""},
      {"minor names shown when their bit is set", 25, "Ashford", 1, "text 20 54 15 \"Ashford\""},
      {"no names at all with the flag 0", 25, "ASH", 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    make_map(10, 10, 8);
    g.map.placename_color = 15;
    g.opt.draw_names_flag = c.flags;
    city_struct city;
    city.loc = static_cast<uint16_t>(c.hex);
    city.sym = 1;  // the overlay of colour 8
    put(city.name, c.name);
    g.map.cities = {city, city_struct{}};
    g.map.hex[c.hex].other |= kHasPlacename;
    build_map_index(g);
    g.scr().clear(0);
    // The log keeps growing over the cases, so only lines added after this point belong to this
    // one.
    const size_t before = p.log().size();
    draw_hex(g, c.hex, 1, 1);
    std::vector<std::string> drawn(p.log().begin() + static_cast<long>(before), p.log().end());
    if (*c.line) {
      // Stops the test here on a wrong count, since reading drawn[0] from an empty list would be
      // out of range.
      ASSERT_EQ(drawn.size(), 1u);
      EXPECT_EQ(drawn[0], c.line);
    } else {
      EXPECT_TRUE(drawn.empty());
    }
    // Odd columns sit half a cell lower: hex 25 gives x = 5 * 16 = 80 and y = 2 * 16 + 18 + 8 =
    // 58.
    const int x = (c.hex % 10) * 16, y = (c.hex / 10) * 16 + 18 + ((c.hex % 10) % 2 ? 8 : 0);
    // 7 | 8 is 15, checked in every case: the flags hide the name's text but not its symbol.
    EXPECT_EQ(px(x + 8, y + 8), 7 | 8) << "the placename's symbol is ORed on the terrain";
  }
}

TEST_F(View, HexsidePixelsAngledAndStraight) {
  // Cells of 20 (g = 4 when angled). Hex 12 is column 2, row 1: cell (40, 38). Type 0 in colour 9.
  struct Case {
    const char* what;
    uint8_t slanted;
    uint8_t width;
    std::vector<std::pair<int, int>> on, off;
  };
  // Angled, the top side starts g pixels in, at x 44, and the left sides meet at (40, 48), passing
  // (42, 43) halfway. Straight, the top starts at x 40 and the left sides run down that column. A
  // width of 3 lies evenly about the line: rows 37 to 39.
  const Case cases[] = {
      {"angled, one pixel", 1, 1,
       {{44, 38}, {60, 38}, {40, 48}, {42, 43}, {44, 57}, {50, 58}},
       {{41, 38}, {43, 38}, {50, 37}, {50, 39}, {61, 38}}},
      {"straight, one pixel", 0, 1, {{40, 38}, {40, 43}, {40, 48}, {40, 57}, {60, 38}}, {{44, 43}, {50, 39}}},
      {"angled, three pixels wide", 1, 3, {{50, 37}, {50, 38}, {50, 39}, {41, 48}, {39, 48}}, {{50, 36}, {50, 40}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    make_map(10, 10, 10);
    g.map.draw_hexsides_slanted = c.slanted;
    hexsidetype_struct t;
    t.color = 9;
    t.width = {c.width, c.width, c.width};
    g.map.hexsidetype = {t};
    // Hex 12 has its top and both left sides; the hex below (22) owns our bottom side.
    g.map.hexsides = {hexside_struct{12, 7}, hexside_struct{22, 4}, hexside_struct{}};
    // In a record 4 is the top side and 2 and 1 are the left ones, so 7 means all three. The other
    // three sides are stored with the neighbours, which is why drawing hex 12 alone must also look
    // up hex 22 to show the pixels on row 58.
    g.map.hex[12].other |= kHasHexsides;
    g.map.hex[22].other |= kHasHexsides;
    build_map_index(g);
    g.scr().clear(0);
    draw_hex(g, 12, 1, 1);
    for (auto [x, y] : c.on) EXPECT_EQ(px(x, y), 9) << x << "," << y;
    for (auto [x, y] : c.off) EXPECT_NE(px(x, y), 9) << x << "," << y;
  }
}

TEST_F(View, RedrawnHexKeepsTheSideItSharesWithTheHexBelow) {
  // Only hex 22 has hexsides: its top side, 4 wide, reaches 2 rows up into hex 12's cell (40, 38)-(59, 57).
  make_map(10, 10, 10);
  hexsidetype_struct t;
  t.color = 9;
  t.width = {4, 4, 4};
  g.map.hexsidetype = {t};
  g.map.hexsides = {hexside_struct{22, 4}, hexside_struct{}};
  g.map.hex[22].other |= kHasHexsides;
  build_map_index(g);
  draw_map(g, 1, 1);
  // Confirms the side was there before the redraw; without it the loop below would prove nothing
  // about keeping it.
  ASSERT_EQ(px(50, 56), 9);
  // The terrain repaints rows 38 to 57 and so wipes the side's upper half, rows 56 and 57, which
  // must be drawn again from hex 22's record.
  draw_hex(g, 12, 1, 1);  // as after a unit left hex 12
  for (int row = 56; row <= 59; ++row) EXPECT_EQ(px(50, row), 9) << row;
}

TEST_F(View, ContentsTakeTheFirstRecordOfAHexAndStopAtTheEndRecord) {
  make_map(10, 10, 8);
  // Layer 1: two records for hex 22, the first with symbol 1 (colour 8); a record past the end is unseen.
  g.map.hex_c[0] = {c_struct{22, 1}, c_struct{22, 2}, c_struct{}, c_struct{33, 1}};
  g.map.hex[22].other |= kHasC1;
  // Hex 33 has its flag set on purpose, so it is the end record that keeps its symbol away and not
  // a clear flag.
  g.map.hex[33].other |= kHasC1;
  build_map_index(g);
  draw_hex(g, 22, 1, 1);
  draw_hex(g, 33, 1, 1);
  // Symbol 2 has colour 2, and 7 | 2 is still 7, so the 15 expected here needs symbol 1 of the
  // first record.
  EXPECT_EQ(px(32 + 8, 50 + 8), 7 | 8);
  EXPECT_EQ(px(48 + 8, 74 + 8), 7);  // hex 33: column 3, row 3, cell (48, 74)
}

TEST_F(View, FastDrawLeavesOutHexsidesAndHexlinesAtZoomOne) {
  make_map(10, 10, 10);
  hexsidetype_struct t;
  t.color = 9;
  t.width = {1, 1, 1};
  g.map.hexsidetype = {t};
  g.map.hexsides = {hexside_struct{12, 4}, hexside_struct{}};
  g.map.hexlines = {hexline_struct{12, 0, 0x80}, hexline_struct{}};
  g.map.hex[12].other |= kHasHexsides | kHasHexlines;
  build_map_index(g);
  // Only the option changes between the two draws, so the index needs no rebuild.
  g.opt.zoom1_fast_draw = 1;
  draw_hex(g, 12, 1, 1);
  EXPECT_EQ(px(50, 38), 7);
  EXPECT_EQ(px(50, 42), 7);
  // The same hex drawn with the option off shows both lines, which proves that the records were
  // valid and the option alone had hidden them.
  g.opt.zoom1_fast_draw = 0;
  draw_hex(g, 12, 1, 1);
  EXPECT_EQ(px(50, 38), 9) << "top side";
  EXPECT_EQ(px(50, 42), 9) << "hexline towards N from the centre (50, 48)";
}

}  // namespace
