#pragma once
// A screen rectangle saved when a box opens and put back exactly when it closes (or goes out of scope).
#include "platform/screen.h"
#include "toolkit/rect.h"

namespace tk {

class SavedArea {
 public:
  SavedArea(plat::Screen& s, int x1, int y1, int x2, int y2) : s_(s), x_(x1), y_(y1), bm_(s.get_image(x1, y1, x2, y2)) {}
  SavedArea(plat::Screen& s, const Rect& r) : SavedArea(s, r.x1, r.y1, r.x2, r.y2) {}
  ~SavedArea() { restore(); }
  SavedArea(const SavedArea&) = delete;
  SavedArea& operator=(const SavedArea&) = delete;
  void restore() {
    if (!done_) s_.put_image(x_, y_, bm_, plat::PutMode::Copy);
    done_ = true;
  }

 private:
  plat::Screen& s_;
  int x_, y_;
  plat::Bitmap bm_;
  bool done_ = false;
};

}  // namespace tk
