#pragma once
// Where the 640 x 480 picture goes in a window of any size, and how window points map to screen pixels
// and back. Pure arithmetic, so it is tested without a window.
#include "platform/screen.h"

namespace plat {

struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const PixelRect&) const = default;
};

// The picture's place in a window of win_w x win_h pixels, centred: the largest 4:3 rectangle that fits;
// with pixel_perfect, the largest whole multiple of 640 x 480 that fits (a window smaller than the
// screen still gets the whole picture, scaled down, rather than a cut-off part).
PixelRect picture_rect(int win_w, int win_h, bool pixel_perfect);

// The largest whole multiple of the screen that fits in the rectangle, at least 1: the picture is drawn
// that size sharp (nearest neighbour), then scaled smoothly to the rectangle.
int sharp_multiple(const PixelRect& r);

// The screen pixel under a window point (the pixel whose area holds the point's centre), kept on the
// screen for points in the borders.
Point window_to_screen(const PixelRect& r, int wx, int wy);
// The window point at the centre of a screen pixel.
Point screen_to_window(const PixelRect& r, int sx, int sy);

}  // namespace plat
