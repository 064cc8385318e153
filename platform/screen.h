#pragma once
// The 640 x 480 framebuffer of colour indices 0-15 with its 16-entry EGA palette, and every drawing
// primitive the programs use. Both backends share it; the SDL backend only presents it.
#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <cstdint>
#include <cstring>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

namespace plat {

constexpr int kScreenW = 640;
constexpr int kScreenH = 480;

// Line style numbers as stored in map files: colour + 20 * style.
enum class LineStyle : uint8_t { Solid = 0, Dotted = 1, Centre = 2, Dashed = 3 };
// CloseDot: the fill colour on every other pixel, alternate rows offset ((x + y) even), colour 0 between.
enum class FillStyle : uint8_t { Solid, CloseDot };
// Copy replaces, Or ORs the index in (0 is transparent), Not puts the complement (index ^ 15).
enum class PutMode : uint8_t { Copy, Or, Not };

struct Point {
  int x = 0, y = 0;
};

// A saved rectangle of colour indices, row by row.
struct Bitmap {
  int w = 0, h = 0;
  std::vector<uint8_t> px;
  bool empty() const { return w <= 0 || h <= 0; }
  uint8_t at(int x, int y) const { return px[static_cast<size_t>(y) * w + x]; }
};

// A narrow image (at most 8 pixels wide) with each row packed into the low bytes of a word, for images
// put by the thousand (map cells, symbols). Its words live in a store the caller keeps; `source` is the
// image itself, put as it is where the viewport cuts it.
struct PackedImage {
  const Bitmap* source = nullptr;
  int w = 0, h = 0;
  uint64_t mask = 0;  // the bytes of a row
  const uint64_t* rows = nullptr;
};

// Whether bm can be packed: at most 8 pixels wide, and whole.
inline bool packable(const Bitmap& bm) {
  return !bm.empty() && bm.w <= 8 && bm.px.size() >= static_cast<size_t>(bm.w) * static_cast<size_t>(bm.h);
}
// Appends bm's rows (cut to indices 0-15) to store and returns their offset there; -1 when bm cannot be
// packed.
int64_t pack_rows(const Bitmap& bm, std::vector<uint64_t>& store);
// The packed image of bm whose rows start at store[offset] (from pack_rows).
PackedImage packed_image(const Bitmap& bm, const std::vector<uint64_t>& store, int64_t offset);

// The Bresenham walk of a styled line (the pattern's point `phase` at the top bit of mask, read from
// the top down), calling plot for each point the pattern draws.
template <typename T, typename Plot>
void walk_line(T x1, T y1, T x2, T y2, uint16_t mask, unsigned phase, Plot plot) {
  const T dx = x2 > x1 ? x2 - x1 : x1 - x2, dy = -(y2 > y1 ? y2 - y1 : y1 - y2);
  const T sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
  T err = dx + dy, x = x1, y = y1;
  for (;; ++phase) {
    if (mask & (0x8000u >> (phase & 15))) plot(x, y);
    if (x == x2 && y == y2) break;
    const T e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y += sy;
    }
  }
}

uint16_t style_mask(LineStyle s);

// The points of some styled lines as offsets from a corner, walked once and put many times in one
// colour: the map's hexlines are the same few shapes at every hex of a view.
struct LineStamp {
  int x1 = 0, y1 = 0, x2 = -1, y2 = -1;  // the points' bounds (none: x2 < x1)
  std::vector<Point> points;             // in the order the lines draw them
  // The points line(ax, ay, bx, by, colour, style) draws inside the viewport.
  void add_line(int ax, int ay, int bx, int by, LineStyle style);
};

// The first h packed rows (w pixels each, at most 8) stored from dst a screen row apart, each row's
// bytes xor flip. Stored without reading the screen: cells and symbols put side by side would otherwise
// each wait for the last one's stores. Two stores of a word that may overlap cover any width.
inline void store_packed_rows(uint8_t* dst, const uint64_t* rows, int w, int h, uint64_t flip) {
  auto store_rows = [&](auto word) {
    using Word = decltype(word);
    const int tail = w - static_cast<int>(sizeof(Word));
    for (int j = 0; j < h; ++j, dst += kScreenW) {
      const uint64_t v = rows[j] ^ flip;
      const auto a = static_cast<Word>(v), b = static_cast<Word>(v >> (8 * tail));
      std::memcpy(dst, &a, sizeof(Word));
      std::memcpy(dst + tail, &b, sizeof(Word));
    }
  };
  if (w >= 4) {
    store_rows(uint32_t{});
  } else if (w >= 2) {
    store_rows(uint16_t{});
  } else {
    for (int j = 0; j < h; ++j, dst += kScreenW) *dst = static_cast<uint8_t>(rows[j] ^ flip);
  }
}

// Called for every text drawn, so the headless log can record it.
using TextObserver = std::function<void(int x, int y, int colour, int magnify, std::string_view text)>;

class Screen {
 public:
  Screen();

  // Palette: 16 entries of 6-bit EGA colour numbers.
  void set_palette(int index, uint8_t ega);
  uint8_t palette(int index) const { return palette_[index & 15]; }
  const std::array<uint8_t, 16>& palette_table() const { return palette_; }
  static void ega_to_rgb(uint8_t ega, uint8_t& r, uint8_t& g, uint8_t& b);
  static const std::array<uint8_t, 16>& default_ega_palette();

  // Everything is clipped to the viewport (the whole screen unless set).
  uint8_t get_pixel(int x, int y) const;
  void put_pixel(int x, int y, int colour);
  void clear(int colour = 0);

  // Lines: thick is 1 or 3 (3 draws the two neighbouring lines too, across the line's major axis).
  void line(int x1, int y1, int x2, int y2, int colour, LineStyle style = LineStyle::Solid, int thick = 1) {
    styled_line(x1, y1, x2, y2, colour, style);
    if (thick >= 3) thick_sides(x1, y1, x2, y2, colour, style);
  }
  void rectangle(int x1, int y1, int x2, int y2, int colour, LineStyle style = LineStyle::Solid, int thick = 1);
  void bar(int x1, int y1, int x2, int y2, int colour, FillStyle fill = FillStyle::Solid);
  // Filled polygon outlined in border colour and filled with fill colour.
  void fill_polygon(std::span<const Point> pts, int border, int fill, FillStyle style = FillStyle::Solid);
  // Fills the area around (x, y) up to pixels of the border colour.
  void flood_fill(int x, int y, int border, int fill, FillStyle style = FillStyle::Solid);
  void circle(int cx, int cy, int r, int colour, int thick = 1);
  void ellipse(int cx, int cy, int rx, int ry, int colour, int thick = 1);
  void fill_ellipse(int cx, int cy, int rx, int ry, int border, int fill);
  // Complements every pixel of the rectangle (index ^ 15); twice restores it.
  void invert_rect(int x1, int y1, int x2, int y2);

  // Inclusive corners; parts off the screen read as 0.
  Bitmap get_image(int x1, int y1, int x2, int y2) const;
  void put_image(int x, int y, const Bitmap& bm, PutMode mode = PutMode::Copy);
  // The rectangle (x1, y1)-(x2, y2) copied with its top-left corner to (to_x, to_y): the same pixels as
  // put_image(to_x, to_y, get_image(x1, y1, x2, y2)), without the bitmap between.
  void move_rect(int x1, int y1, int x2, int y2, int to_x, int to_y);
  // The stamp's points from (x, y) in colour, when they all fall inside the viewport and the rectangle
  // bounds; false (nothing drawn) otherwise.
  bool put_stamp(int x, int y, const LineStamp& stamp, int colour, int bx1, int by1, int bx2, int by2) {
    const int64_t l = int64_t{x} + stamp.x1, r = int64_t{x} + stamp.x2, t = int64_t{y} + stamp.y1, b = int64_t{y} + stamp.y2;
    if (stamp.x2 < stamp.x1) return true;
    if (l < vx1_ || l < bx1 || r > vx2_ || r > bx2 || t < vy1_ || t < by1 || b > vy2_ || b > by2) return false;
    const auto c = static_cast<uint8_t>(colour & 15);
    for (const Point& p : stamp.points) px_[static_cast<size_t>(y + p.y) * kScreenW + static_cast<size_t>(x + p.x)] = c;
    ++revision_;
    return true;
  }
  // The same pixels as put_image(x, y, *im.source, mode); inline, for the map's cells. A caller that
  // knows the rows from `first_rows` on are replaced next anyway may leave them out (they are still put
  // where the viewport cuts the image).
  template <PutMode kMode>
  void put_packed(int x, int y, const PackedImage& im, int first_rows = INT32_MAX) {
    // A merged row reads and writes eight bytes, which must stay on the screen, while a replaced row is
    // stored at its own width.
    const bool inside = im.rows && (kMode == PutMode::Or ? narrow_fits(x, y, im.w, im.h) : narrow_inside(x, y, im.w, im.h));
    if (!inside) {
      put_packed_clipped(x, y, im, kMode);
      return;
    }
    put_packed_inside<kMode>(x, y, im, first_rows);
  }
  // put_packed of a packed image that the caller has found wholly inside the viewport (a map walk
  // tests a column of cells at once); for Or, eight bytes from each row's start on the screen too.
  template <PutMode kMode>
  void put_packed_inside(int x, int y, const PackedImage& im, int first_rows = INT32_MAX) {
    assert(im.rows && narrow_inside(x, y, im.w, im.h) && (kMode != PutMode::Or || narrow_fits(x, y, im.w, im.h)));
    ++revision_;
    uint8_t* dst = px_.data() + static_cast<size_t>(y) * kScreenW + static_cast<size_t>(x);
    const uint64_t* rows = im.rows;
    const int h = std::min(im.h, first_rows), w = im.w;
    if constexpr (kMode == PutMode::Or) {
      for (int j = 0; j < h; ++j, dst += kScreenW) {
        uint64_t dv;
        std::memcpy(&dv, dst, 8);
        dv |= rows[j];
        std::memcpy(dst, &dv, 8);
      }
    } else {
      const uint64_t flip = kMode == PutMode::Not ? 0x0f0f0f0f0f0f0f0fu & im.mask : 0;
      store_packed_rows(dst, rows, w, h, flip);
    }
  }
  // Packed pictures put with Copy by a caller's own loop (a row of map cells), each found by the caller
  // wholly inside the viewport: the screen's revision moves once for the run.
  class CopyRun {
   public:
    // The picture's first h rows of w pixels, top-left at screen offset y * kScreenW + x.
    void put(size_t offset, const uint64_t* rows, int w, int h) const { store_packed_rows(px_ + offset, rows, w, h, 0); }

   private:
    friend class Screen;
    explicit CopyRun(uint8_t* px) : px_(px) {}
    uint8_t* px_;
  };
  CopyRun copy_run() {
    ++revision_;
    return CopyRun(px_.data());
  }
  void put_packed(int x, int y, const PackedImage& im, PutMode mode = PutMode::Copy);

  // 8 x 8 font (codes 32-126) from the top-left corner; magnify 1 or 4. Only pixels of the glyph are
  // drawn (transparent background). A zero byte ends the text.
  void text(int x, int y, int colour, std::string_view s, int magnify = 1);
  static const std::array<uint8_t, 8>& glyph(unsigned char c);

  // Viewport: clips all drawing; clear_viewport fills it with colour 0. Coordinates stay absolute.
  void set_viewport(int x1, int y1, int x2, int y2);
  void viewport(int& x1, int& y1, int& x2, int& y2) const {
    x1 = vx1_;
    y1 = vy1_;
    x2 = vx2_;
    y2 = vy2_;
  }
  void reset_viewport();
  void clear_viewport();

  void set_text_observer(TextObserver obs) { text_observer_ = std::move(obs); }

  const uint8_t* pixels() const { return px_.data(); }
  // Bumped on every change, so a backend knows when to present.
  uint64_t revision() const { return revision_; }

 private:
  std::array<uint8_t, kScreenW * kScreenH> px_{};
  std::array<uint8_t, 16> palette_{};
  int vx1_ = 0, vy1_ = 0, vx2_ = kScreenW - 1, vy2_ = kScreenH - 1;
  uint64_t revision_ = 0;
  TextObserver text_observer_;
  void plot(int x, int y, int colour);
  void put_narrow(int x, int y, const Bitmap& bm, PutMode mode);
  // The rows ja-jb and columns ia-ib of a w x h image at (x, y) that lie inside the viewport.
  struct Cut {
    int64_t ja, jb, ia, ib;
    bool empty() const { return ja > jb || ia > ib; }
  };
  Cut cut(int x, int y, int w, int h) const {
    return {std::max<int64_t>(0, int64_t{vy1_} - y), std::min<int64_t>(h - 1, int64_t{vy2_} - y),
            std::max<int64_t>(0, int64_t{vx1_} - x), std::min<int64_t>(w - 1, int64_t{vx2_} - x)};
  }
  // A packed image cut by the viewport: its rows there, all of them.
  void put_packed_clipped(int x, int y, const PackedImage& im, PutMode mode);
  // A narrow image wholly inside the viewport (a map cell, a unit symbol) goes in eight bytes a row,
  // merged under a mask of its width; only where the eight bytes stay inside the screen.
  bool narrow_fits(int x, int y, int w, int h) const {
    return narrow_inside(x, y, w, h) && static_cast<size_t>(y + h - 1) * kScreenW + static_cast<size_t>(x) + 8 <= px_.size();
  }
  // The same, for rows stored at their own width: the image wholly inside the viewport.
  bool narrow_inside(int x, int y, int w, int h) const {
    if constexpr (std::endian::native != std::endian::little) return false;
    return w <= 8 && x >= vx1_ && y >= vy1_ && int64_t{x} + w - 1 <= vx2_ && int64_t{y} + h - 1 <= vy2_;
  }
  void styled_line(int x1, int y1, int x2, int y2, int colour, LineStyle style);
  void thick_sides(int x1, int y1, int x2, int y2, int colour, LineStyle style);
};

}  // namespace plat
