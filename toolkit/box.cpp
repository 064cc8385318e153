/*
 * Paints filled rectangles, framed or not, and keeps what lies beneath them: a Box saves the area
 * it covers while it is being constructed, then paints itself over it.
 */
#include "toolkit/box.h"

namespace tk {

void draw_box(plat::Screen& s, const Rect& r, const BoxStyle& style) {
  s.bar(r.x1, r.y1, r.x2, r.y2, style.fill);
  if (style.frame != kNoFrame) s.rectangle(r.x1, r.y1, r.x2, r.y2, style.frame, plat::LineStyle::Solid, style.thick);
}

Rect Box::covered(const Rect& r, const BoxStyle& style) {
  return style.frame != kNoFrame && style.thick > 1 ? r.grown(style.thick / 2) : r;
}

Box::Box(plat::Screen& s, const Rect& r, const BoxStyle& style) : Box(s, r, style, covered(r, style)) {}

Box::Box(plat::Screen& s, const Rect& r, const BoxStyle& style, const Rect& saved)
    : s_(s), r_(r), style_(style), under_(s, saved.x1, saved.y1, saved.x2, saved.y2) {
  // The area was saved in the initialiser list; painting before that would save the box itself.
  redraw();
}

void Box::redraw() { draw_box(s_, r_, style_); }

void Box::rule(int y) {
  s_.line(r_.x1, y, r_.x2, y, style_.frame == kNoFrame ? style_.fill : style_.frame);
}

}  // namespace tk
