/*
 * Draws on fresh plat::Screen objects, 640 by 480 pixels of colours 0 to 15, and reads the pixels
 * back. Where a call has quicker ways for some cases, a second picture is made by a plainer route,
 * such as a whole line, a get and put or a per-pixel formula, and the two are compared over the
 * full screen. Rectangles and viewports include both their corners, and a viewport stays in force
 * for later calls on its Screen until it is replaced or reset.
 */
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <set>
#include <utility>

#include "platform/screen.h"

using plat::Bitmap;
using plat::FillStyle;
using plat::LineStyle;
using plat::Point;
using plat::PutMode;
using plat::Screen;

namespace {

// The first 16 pixels of a horizontal line as a mask, first pixel in the top bit.
uint16_t row_mask(const Screen& s, int y, int x0) {
  // Every colour but 0 sets a bit, so the line must be drawn on an untouched screen. Pixel x0
  // gives 0x8000 and x0 + 15 gives 1.
  uint16_t m = 0;
  for (int i = 0; i < 16; ++i)
    if (s.get_pixel(x0 + i, y)) m = static_cast<uint16_t>(m | (0x8000 >> i));
  return m;
}

int count_colour(const Screen& s, int colour) {
  int n = 0;
  for (int y = 0; y < plat::kScreenH; ++y)
    for (int x = 0; x < plat::kScreenW; ++x) n += s.get_pixel(x, y) == colour;
  return n;
}

}  // namespace

TEST(ScreenLines, StylesFollowTheirMasksAndRepeat) {
  struct Case {
    LineStyle style;
    uint16_t mask;
  };
  // Read from the top bit, 0xCCCC is two on and two off, 0xF8F8 five on and three off, and 0xFC78
  // six on, three off, four on, three off.
  for (const Case& c : {Case{LineStyle::Solid, 0xFFFF}, Case{LineStyle::Dotted, 0xCCCC},
                        Case{LineStyle::Centre, 0xFC78}, Case{LineStyle::Dashed, 0xF8F8}}) {
    Screen s;
    s.line(10, 20, 10 + 47, 20, 5, c.style);
    EXPECT_EQ(row_mask(s, 20, 10), c.mask) << static_cast<int>(c.style);
    EXPECT_EQ(row_mask(s, 20, 26), c.mask) << "pattern repeats every 16 pixels";
    EXPECT_EQ(s.get_pixel(10, 20), 5);
    // Vertical lines step the pattern the same way.
    Screen v;
    v.line(3, 100, 3, 115, 2, c.style);
    uint16_t m = 0;
    for (int i = 0; i < 16; ++i)
      if (v.get_pixel(3, 100 + i)) m = static_cast<uint16_t>(m | (0x8000 >> i));
    EXPECT_EQ(m, c.mask);
  }
}

TEST(ScreenLines, ThickLinesAddNeighboursAcrossTheMajorAxis) {
  Screen s;
  // 40 across against 10 down makes x the major axis, so width 3 adds y - 1 and y + 1; the ends
  // are not lengthened, and 99 stays 0.
  s.line(100, 50, 140, 60, 3, LineStyle::Solid, 3);  // mostly horizontal: rows above and below
  EXPECT_EQ(s.get_pixel(100, 49), 3);
  EXPECT_EQ(s.get_pixel(100, 51), 3);
  EXPECT_EQ(s.get_pixel(99, 50), 0);
  Screen t;
  t.line(200, 100, 205, 160, 4, LineStyle::Solid, 3);  // mostly vertical: columns beside
  EXPECT_EQ(t.get_pixel(199, 100), 4);
  EXPECT_EQ(t.get_pixel(201, 100), 4);
  EXPECT_EQ(t.get_pixel(200, 99), 0);
  // Endpoints are both drawn and a diagonal is one pixel per step.
  Screen d;
  d.line(0, 0, 9, 9, 7);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(d.get_pixel(i, i), 7);
  EXPECT_EQ(count_colour(d, 7), 10);
}

TEST(ScreenLines, ALineCutByTheViewportKeepsThePointsOfTheWholeLine) {
  // Lines inside the viewport take a walk of their own (and the shortest a shortcut): cut by a
  // viewport, the same line must put the same points there, in every direction and style.
  for (LineStyle style : {LineStyle::Solid, LineStyle::Dotted, LineStyle::Centre, LineStyle::Dashed})
    for (const auto& [x1, y1, x2, y2] : {std::array{10, 10, 300, 97}, std::array{300, 97, 10, 10}, std::array{50, 400, 61, 20},
                                          std::array{600, 5, 5, 470}, std::array{200, 200, 200, 260}, std::array{7, 300, 400, 300},
                                          std::array{39, 29, 40, 30}, std::array{250, 100, 251, 101}, std::array{100, 351, 100, 350},
                                          std::array{40, 200, 40, 200}}) {
      Screen whole, cut;
      whole.line(x1, y1, x2, y2, 9, style);
      // The pattern counts from the line's own start, not from where it enters the viewport. In
      // the dotted line from 7,300, x = 41 is step 34, and 34 % 16 = 2 is off in 0xCCCC; a count
      // restarted at 40 would put it on.
      cut.set_viewport(40, 30, 250, 350);
      cut.line(x1, y1, x2, y2, 9, style);
      for (int y = 0; y < plat::kScreenH; ++y)
        for (int x = 0; x < plat::kScreenW; ++x) {
          const bool inside = x >= 40 && x <= 250 && y >= 30 && y <= 350;
          ASSERT_EQ(cut.get_pixel(x, y), inside ? whole.get_pixel(x, y) : 0)
              << "line " << x1 << "," << y1 << "-" << x2 << "," << y2 << " style " << static_cast<int>(style) << " at " << x << "," << y;
        }
    }
}

TEST(ScreenLines, AStampPutsThePointsOfItsLinesOrNothing) {
  // Lines walked once as a stamp and put at a corner: the same points as drawing them there, in
  // every style; a stamp reaching out of the bounds or the viewport puts nothing and says so.
  plat::LineStamp stamp;
  stamp.add_line(0, 0, 5, 0, LineStyle::Solid);
  stamp.add_line(3, -2, 3, 7, LineStyle::Dotted);
  stamp.add_line(-1, 2, 6, 6, LineStyle::Centre);
  stamp.add_line(2, 2, 2, 2, LineStyle::Dashed);
  // The bounds take in only points that are put. The dotted line's ten points end on an "on" pair,
  // so it reaches y = 7; the centre line's eight points are six on and two off, so it ends at x =
  // 4 and the solid line's 5 is the right edge.
  EXPECT_EQ(stamp.x1, -1);
  EXPECT_EQ(stamp.y1, -2);
  EXPECT_EQ(stamp.x2, 5);  // the centre line's pattern leaves out its last two points
  EXPECT_EQ(stamp.y2, 7);
  Screen stamped, drawn;
  ASSERT_TRUE(stamped.put_stamp(100, 50, stamp, 11, 0, 0, 639, 479));
  drawn.line(100, 50, 105, 50, 11, LineStyle::Solid);
  drawn.line(103, 48, 103, 57, 11, LineStyle::Dotted);
  drawn.line(99, 52, 106, 56, 11, LineStyle::Centre);
  drawn.line(102, 52, 102, 52, 11, LineStyle::Dashed);
  for (int y = 0; y < plat::kScreenH; ++y)
    for (int x = 0; x < plat::kScreenW; ++x) ASSERT_EQ(stamped.get_pixel(x, y), drawn.get_pixel(x, y)) << x << "," << y;
  Screen refused;
  EXPECT_FALSE(refused.put_stamp(100, 50, stamp, 11, 100, 0, 639, 479));  // its left edge is at 99
  refused.set_viewport(0, 0, 639, 56);
  EXPECT_FALSE(refused.put_stamp(100, 50, stamp, 11, 0, 0, 639, 479));  // its bottom is at 57
  EXPECT_EQ(count_colour(refused, 11), 0);
}

TEST(ScreenFills, BarsSolidAndCloseDotHatch) {
  Screen s;
  s.clear(9);
  // 10 + 10 is even and gets 6, 11 + 10 is odd and gets 0: the gaps of the hatch are painted with
  // 0 over the 9 below, not left open.
  s.bar(20, 10, 10, 19, 6, FillStyle::CloseDot);  // corners in any order
  for (int y = 10; y <= 19; ++y)
    for (int x = 10; x <= 20; ++x) EXPECT_EQ(s.get_pixel(x, y), ((x + y) % 2 == 0) ? 6 : 0) << x << "," << y;
  EXPECT_EQ(s.get_pixel(9, 10), 9);
  EXPECT_EQ(s.get_pixel(21, 19), 9);
  s.bar(30, 30, 31, 31, 2);
  EXPECT_EQ(s.get_pixel(31, 31), 2);
  EXPECT_EQ(s.get_pixel(32, 31), 9);
}

TEST(ScreenFills, FloodFillStopsAtTheBorderColour) {
  Screen s;
  s.bar(0, 0, 639, 479, 2);       // background of another colour
  s.circle(320, 240, 50, 4);      // closed border; its diagonal steps must not leak
  s.line(320, 200, 320, 280, 7);  // a line of another colour inside is filled over
  // The fill covers colours 2 and 7 alike and stops at 4. Radius 50 puts the border at y = 190,
  // one above the pixel read at 191.
  s.flood_fill(300, 240, 4, 12);
  EXPECT_EQ(s.get_pixel(320, 240), 12);
  EXPECT_EQ(s.get_pixel(320, 191), 12);
  EXPECT_EQ(s.get_pixel(100, 100), 2) << "fill leaked out of the circle";
  EXPECT_EQ(s.get_pixel(320, 300), 2);
  EXPECT_EQ(s.get_pixel(370, 240), 4);
  // Seed on the border: nothing happens; hatch fill with the region's own colour ends.
  s.flood_fill(370, 240, 4, 1);
  EXPECT_EQ(s.get_pixel(370, 240), 4);
  // The region is already 12, so a fill that knew its finished pixels by colour alone would
  // mistake old ones for new. 320 + 240 is even and keeps 12; 321 + 240 is odd and turns 0.
  s.flood_fill(320, 240, 4, 12, FillStyle::CloseDot);
  EXPECT_EQ(s.get_pixel(320, 240), 12);
  EXPECT_EQ(s.get_pixel(321, 240), 0);
}

TEST(ScreenFills, FillPolygonFillsInsideAndOutlinesInBorder) {
  Screen s;
  const Point tri[] = {{100, 100}, {200, 100}, {150, 180}};
  s.fill_polygon(tri, 4, 14);
  EXPECT_EQ(s.get_pixel(150, 130), 14);
  EXPECT_EQ(s.get_pixel(150, 100), 4);
  EXPECT_EQ(s.get_pixel(150, 180), 4);
  // At y = 150 the left edge lies at x = 100 + 50 * 50 / 80, about 131, so 100 is outside.
  EXPECT_EQ(s.get_pixel(100, 150), 0);
  EXPECT_EQ(s.get_pixel(150, 181), 0);
}

TEST(ScreenCurves, CircleAndEllipseReachTheirRadii) {
  Screen s;
  s.circle(100, 100, 20, 3);
  for (Point p : {Point{120, 100}, Point{80, 100}, Point{100, 80}, Point{100, 120}}) EXPECT_EQ(s.get_pixel(p.x, p.y), 3);
  EXPECT_EQ(s.get_pixel(100, 100), 0);
  EXPECT_EQ(s.get_pixel(114, 114), 3) << "45 degrees lies at r/sqrt(2)";
  s.ellipse(300, 200, 60, 10, 5);
  EXPECT_EQ(s.get_pixel(360, 200), 5);
  EXPECT_EQ(s.get_pixel(300, 190), 5);
  EXPECT_EQ(s.get_pixel(300, 210), 5);
  EXPECT_EQ(s.get_pixel(361, 200), 0);
  s.fill_ellipse(500, 300, 30, 20, 1, 6);
  EXPECT_EQ(s.get_pixel(500, 300), 6);
  EXPECT_EQ(s.get_pixel(530, 300), 1);
  EXPECT_EQ(s.get_pixel(500, 321), 0);
  // Each circle pixel's 4-neighbourhood keeps the outline closed: a fill inside stays inside.
  Screen c;
  c.circle(320, 240, 37, 9);
  // The fill spreads over whatever is not 9, so one gap in the circle would carry colour 2 to the
  // corner.
  c.flood_fill(320, 240, 9, 2);
  EXPECT_EQ(c.get_pixel(0, 0), 0);
  EXPECT_EQ(c.get_pixel(320, 240), 2);
}

TEST(ScreenImages, PutModesAndInvert) {
  struct Case {
    PutMode mode;
    uint8_t under, bitmap, result;
  };
  // Copy replaces even with 0, Or merges bits (5 | 10 = 15), and Not puts the bitmap's complement
  // whatever lay there (3 ^ 15 = 12).
  for (const Case& c : {Case{PutMode::Copy, 5, 0, 0}, Case{PutMode::Copy, 5, 10, 10}, Case{PutMode::Or, 5, 10, 15},
                        Case{PutMode::Or, 5, 0, 5}, Case{PutMode::Not, 5, 3, 12}, Case{PutMode::Not, 0, 15, 0}}) {
    Screen s;
    s.put_pixel(40, 40, c.under);
    Bitmap bm{1, 1, {c.bitmap}};
    s.put_image(40, 40, bm, c.mode);
    EXPECT_EQ(s.get_pixel(40, 40), c.result) << static_cast<int>(c.mode) << " " << int(c.under) << " " << int(c.bitmap);
  }
  Screen s;
  s.bar(10, 10, 20, 20, 3);
  const Bitmap saved = s.get_image(5, 5, 25, 25);
  ASSERT_EQ(saved.w, 21);
  ASSERT_EQ(saved.h, 21);
  EXPECT_EQ(saved.at(5, 5), 3);
  // Inverting is v ^ 15, so 3 becomes 12, and a second pass, here with its corners swapped, brings
  // 3 back.
  s.invert_rect(0, 0, 30, 30);
  EXPECT_EQ(s.get_pixel(10, 10), 12);
  EXPECT_EQ(s.get_pixel(0, 0), 15);
  s.invert_rect(30, 30, 0, 0);
  EXPECT_EQ(s.get_pixel(10, 10), 3);
  s.clear(7);
  s.put_image(5, 5, saved);
  EXPECT_EQ(s.get_image(5, 5, 25, 25).px, saved.px);
  // Off-screen parts read as 0 and are not written back.
  const Bitmap edge = s.get_image(-2, -2, 1, 1);
  // -2 to 1 is four pixels a side, so at(3, 3) is screen pixel 1,1, still 7 because the saved
  // image went in at 5,5.
  EXPECT_EQ(edge.at(0, 0), 0);
  EXPECT_EQ(edge.at(3, 3), 7);
}

TEST(ScreenImages, ClippedPutsMatchAPixelByPixelPut) {
  // Bitmaps of every index (and stray high bits), wide ones and the narrow ones that go in a word a
  // row (down to fewer pixels than a word), put as they are and packed, across each viewport edge and
  // into the screen's last corner in every mode.
  for (const auto& [w, h] : {std::pair{37, 23}, std::pair{6, 6}, std::pair{8, 5}, std::pair{3, 2}, std::pair{1, 1},
                            std::pair{7, 9}}) {
    Bitmap bm{w, h, {}};
    // Values run past 15 and only the low four bits count: i = 3 gives 21, which is colour 5.
    for (int i = 0; i < bm.w * bm.h; ++i) bm.px.push_back(static_cast<uint8_t>((i * 7) ^ (i >> 3)));
    for (PutMode mode : {PutMode::Copy, PutMode::Or, PutMode::Not}) {
      // Places derived from w and h sit on the edges. An image 6 wide covers 27 to 32 at 30 - w /
      // 2 and loses three columns on the left; at 631 - (w + 1) / 2 it covers 628 to 633 and loses
      // three on the right.
      for (Point at : {Point{-10, -5}, Point{100, 100}, Point{620, 470}, Point{45, 28}, Point{-40, 0},
                       Point{630 - w, 475 - h}, Point{640 - w, 480 - h}, Point{31, 21}, Point{30 - w / 2, 20 - h / 2},
                       Point{631 - (w + 1) / 2, 100}, Point{200, 476 - (h + 1) / 2}}) {
        SCOPED_TRACE(testing::Message() << w << "x" << h);
        Screen s;
        for (int y = 0; y < plat::kScreenH; ++y)
          for (int x = 0; x < plat::kScreenW; ++x) s.put_pixel(x, y, (x * 3 + y) & 15);
        const Screen before = s;
        s.set_viewport(30, 20, 630, 475);
        s.put_image(at.x, at.y, bm, mode);
        // The same image packed a row to a word (a wide one is not packed and goes in as it is).
        Screen packed = before;
        packed.set_viewport(30, 20, 630, 475);
        // The store already holds a word, so packing is tried on one that is not empty. A row of
        // up to 8 one-byte pixels fits a 64-bit word; a wider image gets a negative offset.
        std::vector<uint64_t> store{~uint64_t{0}};
        const int64_t offset = plat::pack_rows(bm, store);
        EXPECT_EQ(offset < 0, w > 8);
        packed.put_packed(at.x, at.y, plat::packed_image(bm, store, offset), mode);
        for (int y = 0; y < plat::kScreenH; ++y)
          for (int x = 0; x < plat::kScreenW; ++x) {
            const int i = x - at.x, j = y - at.y;
            // Outside the image or the viewport the old pixel stands; inside, the mode is applied
            // to the image's low four bits.
            uint8_t want = before.get_pixel(x, y);
            if (i >= 0 && j >= 0 && i < bm.w && j < bm.h && x >= 30 && x <= 630 && y >= 20 && y <= 475) {
              const uint8_t v = bm.at(i, j) & 15;
              want = mode == PutMode::Copy ? v : mode == PutMode::Or ? static_cast<uint8_t>(want | v) : v ^ 15;
            }
            ASSERT_EQ(s.get_pixel(x, y), want) << "mode " << int(mode) << " at " << at.x << "," << at.y << " pixel " << x
                                               << "," << y;
            ASSERT_EQ(packed.get_pixel(x, y), want) << "packed, mode " << int(mode) << " at " << at.x << "," << at.y
                                                    << " pixel " << x << "," << y;
          }
      }
    }
  }
}

TEST(ScreenImages, MovedRectanglesMatchAGetAndPut) {
  // Overlapping moves in every direction, one reaching off the screen, one cut by the viewport.
  struct Move {
    int x1, y1, x2, y2, to_x, to_y;
  };
  // The first four shift by 60 left, 60 right, 30 up and 30 down over their own source, so a copy
  // in the wrong order would read pixels it had already overwritten. From 600,400 only 40 by 80
  // pixels are on the screen, and the rest move as 0. In the last, rows 5 to 9 of the target fall
  // above the viewport.
  for (const Move m : {Move{60, 18, 639, 151, 0, 18}, Move{0, 18, 579, 151, 60, 18}, Move{0, 48, 319, 417, 0, 18},
                       Move{0, 18, 319, 387, 0, 48}, Move{600, 400, 700, 500, 10, 10}, Move{0, 0, 100, 100, 50, 5}}) {
    Screen moved;
    for (int y = 0; y < plat::kScreenH; ++y)
      for (int x = 0; x < plat::kScreenW; ++x) moved.put_pixel(x, y, (x * 5 + y * 3 + x / 7) & 15);
    Screen copied = moved;
    moved.set_viewport(0, 10, 639, 479);
    copied.set_viewport(0, 10, 639, 479);
    moved.move_rect(m.x1, m.y1, m.x2, m.y2, m.to_x, m.to_y);
    // get_image takes the whole source out before put_image writes, so overlap cannot spoil this
    // side of the comparison.
    copied.put_image(m.to_x, m.to_y, copied.get_image(m.x1, m.y1, m.x2, m.y2));
    for (int y = 0; y < plat::kScreenH; ++y)
      for (int x = 0; x < plat::kScreenW; ++x)
        ASSERT_EQ(moved.get_pixel(x, y), copied.get_pixel(x, y)) << "move from " << m.x1 << "," << m.y1 << " pixel " << x << "," << y;
  }
}

TEST(ScreenText, GlyphsAreDrawnFromTheTopLeftAndMagnified) {
  // Every printable glyph other than space has pixels, and no two are the same.
  std::set<std::array<uint8_t, 8>> seen;
  for (int c = 33; c <= 126; ++c) {
    const auto& g = Screen::glyph(static_cast<unsigned char>(c));
    int bits = 0;
    for (uint8_t r : g) bits += __builtin_popcount(r);
    EXPECT_GT(bits, 0) << char(c);
    EXPECT_TRUE(seen.insert(g).second) << "duplicate glyph " << char(c);
    for (uint8_t r : g) EXPECT_EQ(r & 1, 0) << "column 7 is the gap, " << char(c);
  }
  for (int b : Screen::glyph(' ')) EXPECT_EQ(b, 0);
  for (int b : Screen::glyph(200)) EXPECT_EQ(b, 0);

  Screen s;
  s.clear(1);
  s.text(100, 50, 14, "T");
  const auto& t = Screen::glyph('T');
  // Bits that are 0 leave the 1 below as it was: text paints no background.
  for (int row = 0; row < 8; ++row)
    for (int col = 0; col < 8; ++col)
      EXPECT_EQ(s.get_pixel(100 + col, 50 + row), (t[row] & (0x80 >> col)) ? 14 : 1) << row << "," << col;
  // The length 3 is given because a plain C string would end at the zero byte before reaching
  // text().
  s.text(200, 100, 4, std::string_view("L\0X", 3), 4);
  const auto& l = Screen::glyph('L');
  // At magnify 4 a glyph bit becomes a 4 by 4 block; d = 0 and d = 3 read two opposite corners of
  // it, and whole blocks make the count of colour 4 a multiple of 16.
  for (int row = 0; row < 8; ++row)
    for (int col = 0; col < 8; ++col)
      for (int d : {0, 3})
        EXPECT_EQ(s.get_pixel(200 + col * 4 + d, 100 + row * 4 + d), (l[row] & (0x80 >> col)) ? 4 : 1);
  EXPECT_EQ(count_colour(s, 4) % 16, 0);
  EXPECT_EQ(s.get_pixel(232 + 4, 100 + 4 * 3), 1) << "text stops at a zero byte";

  int calls = 0;
  std::string got;
  s.set_text_observer([&](int x, int y, int colour, int mag, std::string_view str) {
    ++calls;
    got = std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(colour) + " " + std::to_string(mag) +
          " " + std::string(str);
  });
  // The observer hears of the call once, not once a glyph, with the string already cut at the zero
  // byte and magnify at its default of 1.
  s.text(8, 9, 3, std::string_view("HI\0THERE", 8));
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(got, "8 9 3 1 HI");
}

TEST(ScreenText, AViewportCutsTextToThePixelsInsideIt) {
  // Text across every edge of a viewport and of the screen: exactly the glyph pixels inside the
  // viewport change, at magnify 1 and 2.
  struct Port {
    int x1, y1, x2, y2;
  };
  const Port ports[] = {{0, 0, 639, 479}, {13, 21, 70, 33}, {0, 18, 5, 417}, {600, 470, 639, 479}};
  // From x = -11 at magnify 1, W covers -11 to -4 and is off the screen, while q covers -3 to 4
  // and is cut.
  const int xs[] = {-11, -3, 0, 5, 11, 60, 610, 628, 633};
  const int ys[] = {-5, 0, 16, 27, 30, 475};
  for (const Port& p : ports)
    for (int mag : {1, 2})
      for (int x : xs)
        for (int y : ys) {
          Screen s;
          s.clear(1);
          s.set_viewport(p.x1, p.y1, p.x2, p.y2);
          s.text(x, y, 13, "Wq", mag);
          for (int py = 0; py < plat::kScreenH; ++py)
            for (int px = 0; px < plat::kScreenW; ++px) {
              int want = 1;
              // Division rounds towards zero, so at magnify 2 the pixel just left of the text also
              // gets column 0 (-1 / 2); the tests px >= x and py >= y are what keep it out.
              const int col = (px - x) / mag, row = (py - y) / mag;
              if (px >= x && py >= y && col < 16 && row < 8 && px >= p.x1 && px <= p.x2 && py >= p.y1 && py <= p.y2 &&
                  (Screen::glyph(col < 8 ? 'W' : 'q')[row] & (0x80 >> (col % 8))))
                want = 13;
              ASSERT_EQ(s.get_pixel(px, py), want) << "text at " << x << "," << y << " x" << mag << " viewport " << p.x1
                                                   << "," << p.y1 << " pixel " << px << "," << py;
            }
        }
}

TEST(ScreenClipping, ViewportClipsAndClearsOnlyItself) {
  Screen s;
  s.clear(2);
  s.set_viewport(100, 100, 199, 149);
  s.bar(0, 0, 639, 479, 5);
  EXPECT_EQ(s.get_pixel(100, 100), 5);
  EXPECT_EQ(s.get_pixel(199, 149), 5);
  EXPECT_EQ(s.get_pixel(99, 100), 2);
  EXPECT_EQ(s.get_pixel(200, 149), 2);
  s.line(0, 120, 639, 120, 9);
  EXPECT_EQ(s.get_pixel(50, 120), 2);
  EXPECT_EQ(s.get_pixel(150, 120), 9);
  s.text(96, 100, 11, "W");
  EXPECT_EQ(s.get_pixel(96, 100), 2);
  s.clear_viewport();
  EXPECT_EQ(s.get_pixel(150, 120), 0);
  EXPECT_EQ(s.get_pixel(50, 50), 2);
  // Without the reset, pixel 0,0 would lie outside the viewport and the put would be dropped.
  s.reset_viewport();
  s.put_pixel(0, 0, 3);
  EXPECT_EQ(s.get_pixel(0, 0), 3);
}

TEST(ScreenClipping, WildCoordinatesNeverCrashOrHang) {
  Screen s;
  // INT_MAX - INT_MIN does not fit an int, so widths and steps reckoned in int would overflow.
  // Calls with no expectation after them pass by returning.
  const int big = INT_MAX, small = INT_MIN;
  s.put_pixel(big, small, 3);
  s.line(small, small, big, big, 4, LineStyle::Dashed, 3);
  EXPECT_EQ(s.get_pixel(100, 100), 4) << "a huge diagonal still crosses the screen";
  s.line(-100000, 240, 100000, 240, 5);
  EXPECT_EQ(s.get_pixel(0, 240), 5);
  EXPECT_EQ(s.get_pixel(639, 240), 5);
  s.rectangle(small, small, big, big, 1, LineStyle::Solid, 3);
  s.bar(small, small, big, big, 6, FillStyle::CloseDot);
  s.circle(320, 240, big, 7, 3);
  s.ellipse(small, big, big, big, 7);
  s.fill_ellipse(0, 0, big, big, 1, 2);
  EXPECT_EQ(s.get_pixel(10, 10), 2);
  s.circle(0, 0, -5, 7);
  const Point pts[] = {{small, small}, {big, 0}, {0, big}};
  s.fill_polygon(pts, 3, 4);
  s.fill_polygon(std::span<const Point>{}, 3, 4);
  s.flood_fill(big, big, 1, 2);
  s.invert_rect(small, small, big, big);
  s.text(big - 3, 10, 1, "ABC", 4);
  s.text(small, small, 1, "ABC", 4);
  // A span this wide comes back empty, and so does one with its corners reversed, unlike bar and
  // invert_rect, which take corners in either order.
  EXPECT_TRUE(s.get_image(small, small, big, big).empty());
  EXPECT_TRUE(s.get_image(10, 10, 9, 9).empty());
  Bitmap bad{4, 4, {1, 2}};  // fewer pixels than its size claims
  s.put_image(0, 0, bad);
  Bitmap ok{3, 3, std::vector<uint8_t>(9, 9)};
  s.put_image(big, big, ok);
  s.put_image(small, small, ok);
  s.put_image(638, 478, ok);
  EXPECT_EQ(s.get_pixel(639, 479), 9);
  // Corners given backwards and far outside still make a viewport that covers the middle of the
  // screen.
  s.set_viewport(big, big, small, small);
  s.bar(0, 0, 639, 479, 8);
  EXPECT_EQ(s.get_pixel(320, 240), 8);
}

TEST(ScreenPalette, EgaNumbersToRgb) {
  struct Case {
    uint8_t ega, r, g, b;
  };
  // Bits 0 to 2 add 0xAA to blue, green and red, and bits 3 to 5 add 0x55 in the same order. 20 is
  // 16 + 4, so green is 0x55 and red 0xAA; 57 is 32 + 16 + 8 + 1, so each has 0x55 and blue rises
  // to 0xFF.
  for (const Case& c : {Case{0, 0, 0, 0}, Case{1, 0, 0, 0xAA}, Case{2, 0, 0xAA, 0}, Case{4, 0xAA, 0, 0},
                        Case{20, 0xAA, 0x55, 0}, Case{56, 0x55, 0x55, 0x55}, Case{63, 0xFF, 0xFF, 0xFF},
                        Case{57, 0x55, 0x55, 0xFF}}) {
    uint8_t r, g, b;
    Screen::ega_to_rgb(c.ega, r, g, b);
    EXPECT_EQ(r, c.r) << int(c.ega);
    EXPECT_EQ(g, c.g) << int(c.ega);
    EXPECT_EQ(b, c.b) << int(c.ega);
  }
  Screen s;
  // Colour 6 starts as EGA number 20, not 6, so a colour must go through the palette before
  // ega_to_rgb.
  EXPECT_EQ(s.palette(6), 20);
  s.set_palette(0, 63);
  EXPECT_EQ(s.palette_table()[0], 63);
}
