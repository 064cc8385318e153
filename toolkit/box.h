#pragma once
// Boxes: a filled, framed rectangle drawn over whatever is on the screen, which comes back exactly when
// the box closes (close() or the end of its scope). One call replaces saving an area and then drawing
// into it with the same corners typed again.
//
//   tk::Box box(scr, {100, 200, 540, 260}, {.fill = c.white, .frame = c.red});
//   scr.text(...);              // draw the contents
//   box.rule(230);              // a line across in the frame colour
//   ...                         // the screen under it returns at scope end
#include <optional>

#include "platform/screen.h"
#include "toolkit/rect.h"
#include "toolkit/saved_area.h"

namespace tk {

inline constexpr int kNoFrame = -1;

struct BoxStyle {
  int fill = 1;        // palette index of the inside
  int frame = 11;      // palette index of the frame, or kNoFrame
  int thick = 1;       // frame width: 1, or 3 (centred on the edge, so it reaches one pixel outside)
};

// Draws a box without keeping what was under it (a screen that is redrawn whole anyway).
void draw_box(plat::Screen& s, const Rect& r, const BoxStyle& style);

class Box {
 public:
  // Saves the box's area, with whatever a thick frame covers outside it, then draws the box.
  Box(plat::Screen& s, const Rect& r, const BoxStyle& style);
  // Saves `saved` (a larger area, for boxes with parts outside their rectangle such as a drop-down's tab),
  // then draws the box at r.
  Box(plat::Screen& s, const Rect& r, const BoxStyle& style, const Rect& saved);
  Box(const Box&) = delete;
  Box& operator=(const Box&) = delete;
  ~Box() = default;

  const Rect& rect() const { return r_; }
  const BoxStyle& style() const { return style_; }
  // Fills and frames the box again (clears its contents).
  void redraw();
  // A horizontal line across the box at y, in the frame colour.
  void rule(int y);
  // Puts back what was under the box; later calls do nothing.
  void close() { under_.restore(); }

  // The area a box at r covers, thick frame included.
  static Rect covered(const Rect& r, const BoxStyle& style);

 private:
  plat::Screen& s_;
  Rect r_;
  BoxStyle style_;
  SavedArea under_;
};

}  // namespace tk
