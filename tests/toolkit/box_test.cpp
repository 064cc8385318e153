// Boxes put back exactly what they covered; palettes bind their slots.
#include <gtest/gtest.h>

#include "platform/screen.h"
#include "toolkit/box.h"
#include "toolkit/palette.h"

namespace {

// A screen with a different index at every pixel of the area, so any pixel put back wrong shows.
void pattern(plat::Screen& s) {
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 300; ++x) s.put_pixel(x, y, (x * 7 + y * 3) % 16);
}

bool same_area(const plat::Screen& a, const plat::Screen& b) {
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 300; ++x)
      if (a.get_pixel(x, y) != b.get_pixel(x, y)) return false;
  return true;
}

TEST(Box, FillsFramesAndPutsBackEverythingItCovered) {
  struct Case {
    tk::BoxStyle style;
    int outside;  // how far the frame reaches past the rectangle
  };
  for (const Case& c : {Case{{.fill = 1, .frame = 11}, 0}, Case{{.fill = 3, .frame = 10, .thick = 3}, 1},
                        Case{{.fill = 2, .frame = tk::kNoFrame}, 0}}) {
    plat::Screen s, before;
    pattern(s);
    pattern(before);
    {
      tk::Box box(s, {50, 40, 150, 100}, c.style);
      EXPECT_EQ(s.get_pixel(100, 70), c.style.fill);
      const int edge = c.style.frame == tk::kNoFrame ? c.style.fill : c.style.frame;
      EXPECT_EQ(s.get_pixel(50, 70), edge);
      EXPECT_EQ(s.get_pixel(150 + c.outside, 70), edge);
      EXPECT_EQ(s.get_pixel(100, 40 - c.outside), edge);
      EXPECT_EQ(s.get_pixel(151 + c.outside, 70), before.get_pixel(151 + c.outside, 70));
      s.text(60, 50, 15, "INSIDE");
    }
    EXPECT_TRUE(same_area(s, before)) << c.style.thick;
  }
}

TEST(Box, ClosesOnceAndRedrawsItsInside) {
  plat::Screen s, before;
  pattern(s);
  pattern(before);
  {
    tk::Box box(s, {10, 10, 60, 60}, {.fill = 1, .frame = 9});
    s.bar(20, 20, 30, 30, 5);
    box.rule(40);
    EXPECT_EQ(s.get_pixel(10, 40), 9);
    EXPECT_EQ(s.get_pixel(35, 40), 9);
    box.redraw();
    EXPECT_EQ(s.get_pixel(25, 25), 1);
    EXPECT_EQ(s.get_pixel(35, 40), 1);
    box.close();
    EXPECT_TRUE(same_area(s, before));
    // What is drawn after closing stays when the box goes out of scope.
    s.put_pixel(20, 20, 15);
  }
  EXPECT_EQ(s.get_pixel(20, 20), 15);
}

TEST(Box, ALargerSavedAreaComesBackWhole) {
  plat::Screen s, before;
  pattern(s);
  pattern(before);
  {
    tk::Box box(s, {100, 20, 200, 80}, {.fill = 1, .frame = 11}, {100, 16, 200, 80});
    s.bar(150, 16, 180, 19, 1);  // a tab above the box, inside the saved area
  }
  EXPECT_TRUE(same_area(s, before));
}

TEST(Palette, ProgramsEveryEntryAndBindsTheSlots) {
  plat::Screen s;
  tk::ColourSlots slots;
  slots.black = 0;
  tk::program_palette(s, tk::kSymbolMenuPalette, slots);
  EXPECT_EQ(s.palette_table(), tk::kSymbolMenuPalette.ega);
  EXPECT_EQ(slots, tk::kSymbolMenuPalette.slots);
  EXPECT_EQ(s.palette(slots.black), 0);   // the slot shows what it names
  EXPECT_EQ(s.palette(slots.white), 63);

  tk::program_palette(s, tk::kGamePalette, slots);
  EXPECT_EQ(s.palette(slots.black), 0);
  EXPECT_EQ(s.palette(slots.white), 63);
  EXPECT_EQ(s.palette(0), 7);  // the light grey screen
  EXPECT_EQ(slots.magenta, 11);
}

TEST(Palette, TheFileManagersPaletteIsTheDefaultWithZeroAndSevenExchanged) {
  auto expected = plat::Screen::default_ega_palette();
  EXPECT_EQ(tk::kDefaultEga, expected);
  std::swap(expected[0], expected[7]);
  EXPECT_EQ(tk::kFileManagerPalette.ega, expected);
  EXPECT_EQ(tk::kFileManagerPalette.ega[tk::kFileManagerPalette.slots.black], 0);
  EXPECT_EQ(tk::kFileManagerPalette.ega[tk::kFileManagerPalette.slots.white], 63);
}

}  // namespace
