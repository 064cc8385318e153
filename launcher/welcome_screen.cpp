#include "launcher/welcome_screen.h"

#include <array>
#include <cstdint>

#include "toolkit/palette.h"

namespace launcher {

namespace {

// The timed pauses of the show; the first key pressed leaves out every one that follows.
struct Pauses {
  plat::Platform& p;
  bool skip = false;

  void take_key() {
    if (!skip && p.key_waiting()) {
      p.read_key();
      skip = true;
    }
  }
  void wait(int ms) {
    // A key already waiting counts before the pause too, so a key held from the start leaves out
    // every pause, the first one included.
    take_key();
    if (skip) return;
    p.pause_ms(ms);
    take_key();
  }
};

void logo_at_place(plat::Screen& s, int place, int colour) {
  maker_logo(s, kPlaceX[place % 3], kPlaceY[place / 3], colour);
}

// The default palette on a white background (0 white, 15 black).
constexpr std::array<uint8_t, 16> kTitlePalette = [] {
  auto ega = tk::kDefaultEga;
  ega[0] = 63;
  ega[15] = 0;
  return ega;
}();

void set_title_palette(plat::Screen& s) { tk::program_palette(s, kTitlePalette); }

void restore_palette(plat::Screen& s) { tk::program_palette(s, tk::kDefaultEga); }

}  // namespace

void draw_hexagon(plat::Screen& s, int x, int y, int width, int line_colour, int fill_colour, bool thick) {
  const int half = width / 2;
  const int m = static_cast<int>(half * 1.1544);
  const plat::Point corners[6] = {{x, y},          {x - half, y + m / 2}, {x - half, y + 3 * m / 2},
                                  {x, y + 2 * m},  {x + half, y + 3 * m / 2}, {x + half, y + m / 2}};
  const int w = thick ? 3 : 1;
  for (int i = 0; i < 6; ++i) {
    const plat::Point& a = corners[i];
    const plat::Point& b = corners[(i + 1) % 6];
    s.line(a.x, a.y, b.x, b.y, line_colour, plat::LineStyle::Solid, w);
  }
  if (fill_colour != kNoFill) s.flood_fill(x, y + m, line_colour, fill_colour);
}

void welcome_screen(plat::Platform& p) {
  plat::Screen& s = p.screen();
  Pauses pauses{p};

  // 1. All twelve places in grey, the first one in black.
  set_title_palette(s);
  for (int place = 0; place < kPlaces; ++place) logo_at_place(s, place, 7);
  int current = 0;
  logo_at_place(s, current, 15);

  // 2. The highlight hops about, never staying where it is.
  for (int step = 0; step < 15; ++step) {
    int next = p.random() % kPlaces;
    while (next == current) next = p.random() % kPlaces;
    pauses.wait(150);
    logo_at_place(s, current, 7);
    if (pauses.skip) break;
    logo_at_place(s, next, 15);
    current = next;
  }
  if (!pauses.skip) {
    pauses.wait(150);
    logo_at_place(s, current, 7);
  }

  // 3. The emblem alone at the top.
  s.bar(0, 0, 639, 110, 0);
  maker_logo(s, 205, 0, 15);
  pauses.wait(1500);
  maker_logo(s, 205, 0, 4);

  // 4. The slogan band.
  s.bar(0, 135, 639, 205, 4);
  s.line(0, 140, 639, 140, 14);
  s.line(0, 200, 639, 200, 14);
  s.text(15, 152, 14, kSlogan, 4);

  // 5. The honeycomb.
  constexpr int kWidth = 80;
  for (int hx : {160, 240, 320, 400, 480}) {
    const bool outer = hx == 160 || hx == 480;
    draw_hexagon(s, hx, 300, kWidth, 1, outer ? 0 : 1, outer);
  }
  for (int hy : {230, 369}) {
    for (int hx : {200, 280, 360, 440}) draw_hexagon(s, hx, hy, kWidth, 1, 7, true);
  }
  s.text(238, 328, 14, kPresents, 4);

  // 6. The lower screen fills with yellow from the top down.
  pauses.wait(1000);
  for (int row = 206; row <= 479; ++row) {
    s.line(0, row, 639, row, 14);
    pauses.wait(15);
  }
  if (!pauses.skip) pauses.wait(100);

  // 7. The title.
  title_logo(s, 10, 250, 4, 3);

  // 8. Let it stand: a fixed time when skipped, else until a key or the polls run out.
  if (pauses.skip) {
    p.pause_ms(2000);
  } else {
    p.pause_ms(1000);
    for (int poll = 0; poll < 30000; ++poll) {
      if (p.key_waiting()) {
        p.read_key();
        break;
      }
    }
  }

  // 9.
  while (p.key_waiting()) p.read_key();
  restore_palette(s);
}

void run_launcher(plat::Platform& p) {
  p.seed_random(static_cast<uint32_t>(p.seconds_since_midnight()));
  welcome_screen(p);
  p.exec("hublan", {});
}

}  // namespace launcher
