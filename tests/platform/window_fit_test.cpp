#include <gtest/gtest.h>

#include "platform/window_fit.h"

using plat::PixelRect;
using plat::Point;

TEST(WindowFit, PictureKeeps4To3AtEverySize) {
  struct Case {
    int w, h;
    bool pixel_perfect;
    PixelRect want;
    int sharp;
  };
  for (const Case& c : {
           Case{640, 480, false, {0, 0, 640, 480}, 1},
           Case{1280, 960, false, {0, 0, 1280, 960}, 2},
           Case{1366, 768, false, {171, 0, 1024, 768}, 1},  // a laptop screen, full screen
           Case{1920, 1080, false, {240, 0, 1440, 1080}, 2},
           Case{1920, 1080, true, {320, 60, 1280, 960}, 2},
           Case{1366, 768, true, {363, 144, 640, 480}, 1},
           Case{2000, 1500, true, {40, 30, 1920, 1440}, 3},
           Case{800, 1000, false, {0, 200, 800, 600}, 1},  // taller than wide: bars above and below
           Case{400, 300, false, {0, 0, 400, 300}, 1},     // smaller than the screen: all of it, scaled down
           Case{400, 300, true, {0, 0, 400, 300}, 1},
           Case{641, 481, false, {0, 0, 641, 480}, 1},
           Case{0, 0, false, {0, 0, 1, 1}, 1},
       }) {
    const PixelRect r = plat::picture_rect(c.w, c.h, c.pixel_perfect);
    EXPECT_EQ(r, c.want) << c.w << "x" << c.h << (c.pixel_perfect ? " pixel-perfect" : "") << " got " << r.x << ","
                         << r.y << " " << r.w << "x" << r.h;
    EXPECT_EQ(plat::sharp_multiple(r), c.sharp) << c.w << "x" << c.h;
  }
}

TEST(WindowFit, PointerMapsToScreenPixelsExactly) {
  // Every screen pixel's centre maps back to that pixel, whatever the size the picture is shown at.
  for (const PixelRect& r : {PixelRect{0, 0, 640, 480}, PixelRect{171, 0, 1024, 768}, PixelRect{240, 0, 1440, 1080},
                             PixelRect{40, 30, 1920, 1440}, PixelRect{3, 7, 641, 481}}) {
    for (int sy = 0; sy < plat::kScreenH; ++sy)
      for (int sx = 0; sx < plat::kScreenW; ++sx) {
        const Point w = plat::screen_to_window(r, sx, sy);
        const Point back = plat::window_to_screen(r, w.x, w.y);
        ASSERT_TRUE(back.x == sx && back.y == sy) << r.w << "x" << r.h << " pixel " << sx << "," << sy;
      }
  }
  struct Case {
    PixelRect r;
    int wx, wy;
    Point want;
  };
  for (const Case& c : {
           Case{{0, 0, 1280, 960}, 0, 0, {0, 0}}, Case{{0, 0, 1280, 960}, 1, 1, {0, 0}},
           Case{{0, 0, 1280, 960}, 2, 3, {1, 1}}, Case{{0, 0, 1280, 960}, 1279, 959, {639, 479}},
           Case{{171, 0, 1024, 768}, 171, 0, {0, 0}}, Case{{171, 0, 1024, 768}, 1194, 767, {639, 479}},
           Case{{171, 0, 1024, 768}, 10, 400, {0, 250}},     // in the left border: the left edge
           Case{{171, 0, 1024, 768}, 1360, 400, {639, 250}},  // in the right border: the right edge
           Case{{0, 0, 320, 240}, 319, 239, {639, 479}},      // scaled down: every other pixel
           Case{{0, 0, 320, 240}, 100, 50, {201, 101}},
       }) {
    const Point p = plat::window_to_screen(c.r, c.wx, c.wy);
    EXPECT_TRUE(p.x == c.want.x && p.y == c.want.y)
        << c.r.w << "x" << c.r.h << " at " << c.wx << "," << c.wy << " got " << p.x << "," << p.y;
  }
}
