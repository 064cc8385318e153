// The drawing screen: one zoom level of the current symbol as a magnified grid, the colour bar, the view at
// real size, the cursor with its blink, and the tools LINE, SWITCH COLORS and the automatic fills. Every
// change goes into the level's bitmap, the grid and the view at once; every write is clipped to the level.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/screen.h"
#include "symforge/symforge.h"
#include "toolkit/box.h"
#include "toolkit/mouse.h"

namespace symforge {

namespace {

// Commands, colours and pixels share one run of item numbers, and the code tells them apart by
// range, so the three blocks must stay in this order without gaps. Colour 9 is item 14; the pixel
// at column 3, row 2 of a level 20 wide is 21 + 43 = 64.
constexpr int kAutomatic = 1, kLine = 2, kSwitch = 3, kDone = 4, kFirstColour = 5, kFirstPixel = 21;
// The start point counts too, so a polyline has at most 299 segments; at the limit it ends as if
// the user had finished it.
constexpr int kMaxPoints = 300;

// Indexed by colour number, so the order must stay that of the colour bar.
const char* const kColourNames[16] = {" Light Gray", "   White", "   Brown", " Light Blue", " Light Red", "   Yellow",
                                      "   Peach",    "Light Green", " Dark Gray", "    Red", "   Blue", "  Magenta",
                                      " Dark Green", "   Green", " Dark Brown", "   Black"};

std::string fmt(const char* f, int v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, f, v);
  return buf;
}

struct Canvas {
  Symforge& s;
  int level;  // 1-3
  int xs, ys;
  int c, x0;
  std::vector<uint8_t>& px;

  Canvas(Symforge& sf, int lv)
      : s(sf), level(lv), xs(sf.cur.x[lv - 1]), ys(sf.cur.y[lv - 1]), px(sf.cur.bitmap[lv - 1]) {
    // The largest whole cell that keeps both sides within 350 pixels, at most 10: a 50 x 40 level
    // gets min(7, 8, 10) = 7. The inner max guards the division, because the caller checks the
    // sides only after building the Canvas.
    c = std::min({350 / std::max(xs, 1), 350 / std::max(ys, 1), 10});
    // Centres the grid on x = 213: 50 cells of 7 pixels start at 213 - 175 = 38.
    x0 = 213 - (xs * c) / 2;
  }
  plat::Screen& scr() { return s.scr(); }
  int count() const { return xs * ys; }
  int yb() const { return 70 + ys * c; }
  int view_x() const { return 537 - xs / 2; }

  // Paints one pixel's cell and its real-size pixel, and stores the colour.
  void color_in_square(int index, int colour) {
    if (index < 0 || index >= count() || static_cast<size_t>(index) >= px.size()) return;
    px[static_cast<size_t>(index)] = static_cast<uint8_t>(colour & 15);
    const int col = index % xs, row = index / xs;
    const int x = x0 + c * col, y = 70 + c * row;
    scr().bar(x, y, x + c - 1, y + c - 1, colour);
    scr().rectangle(x, y, x + c - 1, y + c - 1, c < 3 ? colour : s.dk_gray);
    scr().put_pixel(view_x() + col, 330 + row, colour);
  }
  void set(int col, int row, int colour) {
    if (col >= 0 && row >= 0 && col < xs && row < ys) color_in_square(row * xs + col, colour);
  }
  // A one-pixel line between two pixels of the level, both ends included, clipped to the level.
  void line(int x1, int y1, int x2, int y2, int colour) {
    plat::walk_line(x1, y1, x2, y2, 0xFFFF, 0, [&](int x, int y) { set(x, y, colour); });
  }
};

void draw_command_line(Symforge& s) {
  auto& scr = s.scr();
  scr.bar(0, 0, 639, 17, s.white);
  const struct {
    int x;
    const char* word;
  } items[] = {{48, "AUTOMATIC"}, {216, "LINE"}, {344, "SWITCH COLORS"}, {560, "DONE"}};
  for (const auto& it : items) {
    scr.text(it.x, 5, s.dk_gray, it.word);
    scr.text(it.x, 5, s.blue, std::string(1, it.word[0]));
  }
}

void prompt(Symforge& s, const std::string& text, int colour) {
  s.scr().bar(0, 0, 639, 17, s.white);
  s.scr().text(std::max(0, 320 - static_cast<int>(text.size()) * 4), 5, colour, text);
}

void show_draw_colour(Symforge& s, int colour) {
  s.scr().bar(533, 275, 632, 282, 0);
  s.scr().text(533, 275, s.blue, kColourNames[colour & 15]);
}

// Two columns of eight boxes, 22 pixels apart: colour 10 is third in the right column, with its
// top at 70 + 44 = 114. The hit test in id_mouse_position uses the same spacing and must change
// with it.
tk::Rect colour_box(int i) {
  return i < 8 ? tk::Rect{505, 70 + 22 * i, 534, 85 + 22 * i} : tk::Rect{585, 70 + 22 * (i - 8), 614, 85 + 22 * (i - 8)};
}

void draw_page_layout(Symforge& s, int level) {
  auto& scr = s.scr();
  scr.clear(0);
  draw_command_line(s);
  scr.line(0, 18, 639, 18, s.black);
  scr.line(0, 19, 639, 19, s.black);
  scr.rectangle(2, 22, 429, 477, s.yellow, plat::LineStyle::Solid, 3);
  scr.text(105, 35, s.black, "ZOOM LEVEL   MAGNIFIED VIEW");
  scr.text(193, 35, s.black, std::to_string(level));
  scr.bar(68, 458, 342, 470, s.yellow);
  scr.text(s.type == 'T' ? 73 : 85, 460, s.black, s.type == 'T' ? "EDITING TERRAIN:" : "EDITING UNIT:");
  scr.text(209, 460, s.black, "#");
  scr.text(218, 460, s.black, std::to_string(s.terrain_number));
  std::string name;
  for (uint8_t ch : s.cur.name)
    if (ch != 0) name.push_back(ch >= 32 && ch <= 126 ? static_cast<char>(ch) : ' ');
  scr.text(249, 460, s.black, name);

  scr.rectangle(433, 22, 638, 300, s.red);
  scr.text(473, 35, s.black, "AVAILABLE COLORS");
  for (int i = 0; i < 16; ++i) {
    const tk::Rect r = colour_box(i);
    scr.bar(r.x1, r.y1, r.x2, r.y2, i);
    scr.rectangle(r.x1, r.y1, r.x2, r.y2, s.black);
    const std::string label = i == 15 ? "O/L" : std::to_string(i + 1);
    const int colour = i == 15 ? s.yellow : (i < 8 && i != 2 && i != 4 && i != 6) ? s.black : s.white;
    scr.text(r.x1 + 15 - static_cast<int>(label.size()) * 4, r.y1 + 4, colour, label);
  }
  scr.text(445, 275, s.black, "DRAW COLOR:");
  show_draw_colour(s, s.draw_colour);

  scr.rectangle(433, 302, 638, 478, s.blue);
  scr.text(493, 315, s.black, "ACTUAL SIZE");
}

void draw_grid(Canvas& cv) {
  auto& scr = cv.scr();
  auto& s = cv.s;
  scr.rectangle(cv.x0 - 2, 68, cv.x0 + cv.xs * cv.c + 1, 71 + cv.ys * cv.c, s.yellow);
  const int vx = cv.view_x();
  scr.bar(vx - 1, 329, vx + cv.xs, 330 + cv.ys, s.black);
  scr.rectangle(vx - 1, 329, vx + cv.xs, 330 + cv.ys, s.white);
  for (int i = 0; i < cv.count(); ++i) cv.color_in_square(i, cv.px[static_cast<size_t>(i)]);
}

// The cursor: inverted command words, an arrow at a colour, an inverted square on a pixel.
struct Cursor {
  Canvas& cv;
  // Change this only while the old item's mark is off the screen: hide works from the current item
  // and would otherwise invert the wrong place.
  int item = kLine;
  // Tells whether the blinking mark of a colour or pixel is drawn at the moment. Command words do
  // not blink and are inverted for as long as they are selected.
  bool mark_on = false;
  uint32_t last_tick = 0;
  bool pos_line = false;

  void command_band(int it) {
    const int xs[4][2] = {{43, 125}, {191, 273}, {339, 453}, {539, 613}};
    cv.scr().invert_rect(xs[it - 1][0], 2, xs[it - 1][1], 15);
  }
  void arrow(int colour_index, bool on) {
    const tk::Rect r = colour_box(colour_index);
    const int y = (r.y1 + r.y2) / 2, x2 = r.x1 - 3, x1 = x2 - 19;
    const int col = on ? cv.s.white : 0;
    cv.scr().line(x1, y, x2, y, col);
    cv.scr().line(x2 - 3, y - 3, x2, y, col);
    cv.scr().line(x2 - 3, y + 3, x2, y, col);
  }
  void pixel_mark(int index) {
    const int col = index % cv.xs, row = index / cv.xs;
    const int x = cv.x0 + cv.c * col, y = 70 + cv.c * row;
    if (cv.c <= 3) return cv.scr().invert_rect(x, y, x + cv.c - 1, y + cv.c - 1);
    const int o = (cv.c - 4) / 2;
    cv.scr().invert_rect(x + o, y + o, x + o + 3, y + o + 3);
  }
  void toggle_mark() {
    mark_on = !mark_on;
    if (item >= kFirstPixel) pixel_mark(item - kFirstPixel);
    else if (item >= kFirstColour) arrow(item - kFirstColour, mark_on);
  }
  void position_line(bool show) {
    const int y = cv.yb() + 15;
    if (!show) {
      if (pos_line) cv.scr().bar(105, y, 340, y + 7, 0);
      pos_line = false;
      return;
    }
    cv.scr().bar(105, y, 340, y + 7, 0);
    cv.scr().text(105, y, cv.s.black, "CURSOR POSITION  X=    Y= ");
    const int i = item - kFirstPixel;
    cv.scr().text(265, y, cv.s.black, fmt("%2i", i % cv.xs));
    cv.scr().text(313, y, cv.s.black, fmt("%2i", i / cv.xs));
    pos_line = true;
  }
  void show() {
    if (item <= kDone) command_band(item);
    else {
      mark_on = false;
      toggle_mark();
      last_tick = cv.s.ui.p.ticks();
    }
    position_line(item >= kFirstPixel);
  }
  void hide() {
    if (item <= kDone) command_band(item);
    else if (mark_on) toggle_mark();
  }
  void move_to(int next) {
    if (next == item) return;
    tk::erase_mouse_cursor(cv.s.ui);
    hide();
    item = next;
    show();
    tk::draw_mouse_cursor(cv.s.ui);
  }
  // Blinks the mark of a colour or a pixel: toggled whenever more than 4 clock ticks have passed.
  void blink() {
    if (item < kFirstColour) return;
    const uint32_t now = cv.s.ui.p.ticks();
    if (now - last_tick > 4 || now < last_tick) {
      last_tick = now;
      toggle_mark();
    }
  }
};

int upper(int k) { return k >= 'a' && k <= 'z' ? k - 32 : k; }

// Arrow keys and the digits 2, 4, 6, 8 as one direction.
int direction(int k) {
  if (k == '2' || k == kDown) return kDown;
  if (k == '8' || k == kUp) return kUp;
  if (k == '4' || k == kLeft) return kLeft;
  if (k == '6' || k == kRight) return kRight;
  return 0;
}

// Left and right run through the level in row order, up and down stay in their column, and all
// wrap. In a level of 20 x 10, right from 19 gives 20, the start of the next row, and down from
// 185 gives 5.
int grid_step(const Canvas& cv, int i, int dir) {
  const int n = cv.count();
  if (dir == kRight) return (i + 1) % n;
  if (dir == kLeft) return (i + n - 1) % n;
  const int col = i % cv.xs, row = i / cv.xs;
  if (dir == kDown) return (row + 1 >= cv.ys ? 0 : row + 1) * cv.xs + col;
  return (row == 0 ? cv.ys - 1 : row - 1) * cv.xs + col;
}

// Up and down pass through all 16 colours, so down from 7 goes to 8 at the top of the right
// column. Left and right both swap columns by flipping bit 3: 3 becomes 11 and 11 becomes 3.
// Adding 15 steps back without going negative.
int colour_step(int colour, int dir) {
  if (dir == kDown) return (colour + 1) % 16;
  if (dir == kUp) return (colour + 15) % 16;
  return colour ^ 8;
}

// The cursor item under the pointer, or -1.
int id_mouse_position(const Canvas& cv, int x, int y) {
  if (y >= 0 && y <= 17) {
    if (x >= 43 && x <= 125) return kAutomatic;
    if (x >= 191 && x <= 273) return kLine;
    if (x >= 339 && x <= 453) return kSwitch;
    if (x >= 539 && x <= 613) return kDone;
    return -1;
  }
  if (x >= 445 && x <= 605 && y >= 67 && y <= 243) {
    // Each row takes in the gap around its box. The last line, y = 243, would give row 8, hence
    // the limit to 7.
    const int row = std::min((y - 67) / 22, 7);
    return kFirstColour + row + (x > 536 ? 8 : 0);
  }
  // A level 20 wide has cells of 10 pixels from x0 = 113, so the point (135, 92) is column 2, row
  // 2: index 42, item 63.
  if (x >= cv.x0 && y >= 70 && x < cv.x0 + cv.xs * cv.c && y < 70 + cv.ys * cv.c)
    return kFirstPixel + ((y - 70) / cv.c) * cv.xs + (x - cv.x0) / cv.c;
  return -1;
}

// Input for the pickers and the main loop: a key or click, with the mark blinking and the pointer
// moving the cursor within the allowed items.
template <typename Allowed>
int next_input(Cursor& cur, Allowed allowed, int& last_px, int& last_py) {
  Symforge& s = cur.cv.s;
  while (true) {
    cur.blink();
    const int k = tk::poll_input(s.ui);
    if (k != 0) return k;
    tk::get_mouse_position(s.ui);
    const int px = s.ui.out.cx, py = s.ui.out.dx;
    if (px == last_px && py == last_py) continue;
    last_px = px;
    last_py = py;
    const int it = id_mouse_position(cur.cv, px, py);
    if (it > 0 && allowed(it)) cur.move_to(it);
  }
}

// `get_color_selection`: a colour, or -1 (F1 or the right button) when quitting is allowed.
int get_color_selection(Canvas& cv, int start, bool may_quit) {
  Cursor cur{cv, kFirstColour + (start & 15)};
  cur.show();
  tk::draw_mouse_cursor(cv.s.ui);
  tk::get_mouse_position(cv.s.ui);
  // Taking the pointer's position now keeps the cursor on the start colour until the mouse really
  // moves.
  int lx = cv.s.ui.out.cx, ly = cv.s.ui.out.dx;
  int result = -1;
  while (true) {
    const int k = next_input(cur, [](int it) { return it >= kFirstColour && it < kFirstPixel; }, lx, ly);
    // A click takes the cursor's item, so one outside the colour bar picks the colour last
    // selected.
    if (k == 13 || k == kLeftClick) {
      result = cur.item - kFirstColour;
      break;
    }
    // Without may_quit the only way out is a pick, so callers passing false need not test for -1.
    if (may_quit && (k == kF1 || k == kRightClick)) break;
    if (const int d = direction(k)) cur.move_to(kFirstColour + colour_step(cur.item - kFirstColour, d));
  }
  tk::erase_mouse_cursor(cv.s.ui);
  cur.hide();
  // Only the displayed name changes; s.draw_colour stays, and the main loop shows it again when
  // the tool ends.
  if (result >= 0) show_draw_colour(cv.s, result);
  return result;
}

// `get_a_block_pick`: a pixel index, or -1 for F1 or the right button.
int get_a_block_pick(Canvas& cv, int start) {
  Cursor cur{cv, kFirstPixel + std::clamp(start, 0, cv.count() - 1)};
  cur.show();
  tk::draw_mouse_cursor(cv.s.ui);
  tk::get_mouse_position(cv.s.ui);
  int lx = cv.s.ui.out.cx, ly = cv.s.ui.out.dx;
  int result = -1;
  while (true) {
    const int k = next_input(cur, [](int it) { return it >= kFirstPixel; }, lx, ly);
    if (k == 13 || k == kLeftClick) {
      result = cur.item - kFirstPixel;
      break;
    }
    if (k == kF1 || k == kRightClick) break;
    if (const int d = direction(k)) cur.move_to(kFirstPixel + grid_step(cv, cur.item - kFirstPixel, d));
  }
  tk::erase_mouse_cursor(cv.s.ui);
  cur.hide();
  cur.position_line(false);
  return result;
}

void switch_colors(Canvas& cv) {
  Symforge& s = cv.s;
  while (true) {
    prompt(s, "SELECT THE COLOR TO CHANGE, OR 'F1'/RIGHT MOUSE BUTTON TO QUIT.", s.blue);
    const int a = get_color_selection(cv, s.draw_colour, true);
    if (a < 0) return;
    prompt(s, "SELECT NEW COLOR TO CHANGE TO, OR 'F1'/RIGHT MOUSE BUTTON TO QUIT.", s.red);
    const int b = get_color_selection(cv, a, true);
    if (b < 0) return;
    for (int i = 0; i < cv.count(); ++i)
      if (cv.px[static_cast<size_t>(i)] == a) cv.color_in_square(i, b);
  }
}

struct LinePrompts {
  const char* colour;
  const char* start;
  const char* next;
};

// LINE and INSIDE LINES: a colour, then polylines of up to 300 points; the area tool fills each closed
// border in the real-size view and reads the view back into the level.
void line_draw(Canvas& cv, const LinePrompts& texts, bool area) {
  Symforge& s = cv.s;
  int colour = s.draw_colour;
  while (true) {
    prompt(s, texts.colour, s.blue);
    colour = get_color_selection(cv, colour, true);
    if (colour < 0) return;
    prompt(s, texts.start, s.blue);
    int at = get_a_block_pick(cv, 0);
    if (at < 0) return;
    std::vector<plat::Point> points{{at % cv.xs, at / cv.xs}};
    cv.color_in_square(at, colour);
    while (static_cast<int>(points.size()) < kMaxPoints) {
      prompt(s, texts.next, s.blue);
      const int next = get_a_block_pick(cv, at);
      if (next < 0) break;
      cv.line(at % cv.xs, at / cv.xs, next % cv.xs, next / cv.xs, colour);
      points.push_back({next % cv.xs, next / cv.xs});
      at = next;
    }
    if (!area) continue;
    std::vector<plat::Point> view;
    for (const auto& p : points) view.push_back({cv.view_x() + p.x, 330 + p.y});
    auto& scr = cv.scr();
    scr.set_viewport(cv.view_x(), 330, cv.view_x() + cv.xs - 1, 330 + cv.ys - 1);
    scr.fill_polygon(view, colour, colour);
    scr.reset_viewport();
    for (int i = 0; i < cv.count(); ++i) {
      const uint8_t v = scr.get_pixel(cv.view_x() + i % cv.xs, 330 + i / cv.xs);
      if (v != cv.px[static_cast<size_t>(i)]) cv.color_in_square(i, v);
    }
  }
}

void hex_outline(Canvas& cv) {
  Symforge& s = cv.s;
  prompt(s, "SELECT THE COLOR FOR THE HEX BORDER,  OR HIT 'F1' TO EXIT ROUTINE.", s.blue);
  const int colour = get_color_selection(cv, 15, true);
  if (colour < 0) return;
  const int xs = cv.xs, ys = cv.ys;
  cv.line(xs / 5, 0, xs, 0, colour);
  cv.line(xs / 5, 0, 0, ys / 2, colour);
  cv.line(0, ys / 2, xs / 5, ys, colour);
}

// A shadowed white box the automatic fills ask their values in.
void shadow_box(Symforge& s, const tk::Rect& r) {
  s.scr().bar(r.x1 + 4, r.y2 + 1, r.x2 + 4, r.y2 + 4, s.black);
  s.scr().bar(r.x2 + 1, r.y1 + 4, r.x2 + 4, r.y2 + 4, s.black);
  tk::draw_box(s.scr(), r, {.fill = s.white, .frame = s.magenta});
}

void pattern_fill(Canvas& cv) {
  Symforge& s = cv.s;
  auto& scr = cv.scr();
  prompt(s, "SET A PATTERN OR <ESC> TO QUIT.  START BLOCK=>EVEN ROWS, OFFSET=>ODD ROWS.", s.blue);
  int v[3] = {1, 0, 1};  // gap, start, offset
  {
    tk::SavedArea under(scr, 161, 200, 481, 294);
    shadow_box(s, {161, 200, 477, 290});
    scr.text(227, 215, s.red, "ENTER REPEATING PATTERN");
    scr.text(171, 235, s.black, "# UNCOLORED BLOCKS BETWEEN COLORED");
    scr.text(171, 255, s.black, "STARTING AT BLOCK #        OFFSET=");
    scr.text(291, 275, s.blue, "OK-DONE");
    const plat::Point at[3] = {{459, 235}, {331, 255}, {459, 255}};
    auto show = [&](int i) {
      scr.bar(at[i].x, at[i].y, at[i].x + 7, at[i].y + 7, s.white);
      scr.text(at[i].x, at[i].y, s.blue, std::to_string(v[i]));
    };
    auto band = [&](int pos) {
      if (pos == 3) return scr.invert_rect(289, 273, 348, 284);
      scr.invert_rect(at[pos].x - 2, at[pos].y - 2, at[pos].x + 9, at[pos].y + 9);
    };
    for (int i = 0; i < 3; ++i) show(i);
    int pos = 0;
    band(pos);
    tk::draw_mouse_cursor(s.ui);
    while (true) {
      const int k = tk::poll_input(s.ui);
      if (k == 0) continue;
      if (k == 27) {
        tk::erase_mouse_cursor(s.ui);
        return;
      }
      tk::get_mouse_position(s.ui);
      const bool on_ok = s.ui.out.cx >= 289 && s.ui.out.cx <= 348 && s.ui.out.dx >= 271 && s.ui.out.dx <= 286;
      if ((k == 13 && pos == 3) || (k == kLeftClick && on_ok)) break;
      int next = pos;
      if (k == kRight) next = (pos + 1) % 4;
      if (k == kLeft) next = (pos + 3) % 4;
      if (k == kDown) next = pos == 0 ? 2 : pos == 3 ? 0 : 3;
      if (k == kUp) next = pos == 0 ? 3 : pos == 3 ? 1 : 0;
      if (k >= '0' && k <= '9' && pos < 3) {
        band(pos);
        v[pos] = k - '0';
        show(pos);
        band(pos);
      }
      if (next != pos) {
        band(pos);
        pos = next;
        band(pos);
      }
    }
    tk::erase_mouse_cursor(s.ui);
  }
  prompt(s, "SELECT THE FILL COLOR TO USE (ENTER/CLICK TO USE CURRENT DRAW COLOR).", s.blue);
  const int colour = get_color_selection(cv, s.draw_colour, false);
  for (int r = 0; r < cv.ys; ++r)
    for (int col = r % 2 == 0 ? v[1] : v[2]; col < cv.xs; col += v[0] + 1) cv.set(col, r, colour);
}

void random_fill(Canvas& cv) {
  Symforge& s = cv.s;
  auto& scr = cv.scr();
  prompt(s, "SELECT THE PROBABILITY OF A PIXEL'S COLOR BEING RAMDOMLY CHANGED.", s.blue);
  int percent = 50;
  {
    tk::KeysOnlyScreen keys_only(s.ui);
    tk::SavedArea under(scr, 109, 100, 333, 169);
    shadow_box(s, {109, 100, 329, 165});
    scr.text(119, 110, s.red, "ENTER RANDOM FILL PERCENT");
    scr.text(131, 128, s.black, "0 (NONE) TO 100 (ALL)");
    auto show = [&](const std::string& text) {
      scr.bar(203, 148, 236, 160, s.dk_brown);
      scr.text(207, 150, s.yellow, text);
    };
    show(fmt("%3i", percent));
    while (true) {
      int k = tk::read_key(s.ui);
      if (k == 13) break;
      if (k >= '0' && k <= '9') {
        std::string digits;
        while (k != 13) {
          if (k == 8 && !digits.empty()) digits.pop_back();
          else if (k >= '0' && k <= '9' && digits.size() < 3) digits.push_back(static_cast<char>(k));
          show(digits);
          k = tk::read_key(s.ui);
        }
        percent = std::min(digits.empty() ? 0 : std::stoi(digits), 100);
        break;
      }
      if (k == kRight) percent = std::min(percent + 1, 100);
      if (k == kLeft) percent = std::max(percent - 1, 0);
      if (k == kUp) percent = std::min(percent + 10, 100);
      if (k == kDown) percent = std::max(percent - 10, 0);
      show(fmt("%3i", percent));
    }
  }
  prompt(s, "SELECT THE FILL COLOR TO USE (ENTER/CLICK TO USE CURRENT DRAW COLOR).", s.blue);
  const int colour = get_color_selection(cv, s.draw_colour, false);
  for (int i = 0; i < cv.count(); ++i)
    if (s.ui.p.random() * 100 / 32768 < percent) cv.color_in_square(i, colour);
}

void automatic_fill(Canvas& cv) {
  // Anything but 1 to 3 leads to the hex border, which can still be left at its colour question.
  switch (get_small_box_pick(cv.s, 3)) {
    case 1: return pattern_fill(cv);
    case 2: return random_fill(cv);
    case 3:
      return line_draw(cv,
                       {"PICK THE COLOR FOR THE AREA, OR HIT 'F1'/RIGHT MOUSE BUTTON TO QUIT.",
                        "PICK A BOUNDARY CORNER FOR THE AREA, OR HIT 'F1'/RIGHT MOUSE BUTTON IF DONE.",
                        "SELECT NEXT CORNER, OR HIT 'F1'/RIGHT MOUSE BUTTON IF AREA BORDER COMPLETE."},
                       true);
    default: return hex_outline(cv);
  }
}

}  // namespace

// Edits the current symbol directly: each change is in its bitmap at once, and DONE only takes the
// cursor off and returns.
void fill_in_all_square_colors(Symforge& s, int level) {
  level = std::clamp(level, 1, 3);
  draw_page_layout(s, level);
  Canvas cv(s, level);
  // Must come before the grid and cursor: a side of 0 would make grid_step divide by zero, and a
  // short bitmap would be read past its end.
  if (cv.xs > formats::kMaxSymbolSide || cv.ys > formats::kMaxSymbolSide || cv.xs < 1 || cv.ys < 1 ||
      cv.px.size() < static_cast<size_t>(cv.count())) {
    // The level is left as it is: nothing of it can be shown.
    message(s, "ARRAY ERROR.  HEX SIZE TOO LARGE TO DISPLAY.  HIT ANY KEY...");
    return;
  }
  draw_grid(cv);
  Cursor cur{cv, kLine};
  cur.show();
  tk::draw_mouse_cursor(s.ui);
  tk::get_mouse_position(s.ui);
  int lx = s.ui.out.cx, ly = s.ui.out.dx;
  while (true) {
    int k = upper(next_input(cur, [](int) { return true; }, lx, ly));
    int act = 0;  // the item Enter acts on
    if (k == 'A') act = kAutomatic;
    if (k == 'L') act = kLine;
    if (k == 'S') act = kSwitch;
    if (k == 'D') act = kDone;
    if (k == 13 || k == kLeftClick) act = cur.item;
    if (act != 0) {
      if (act == kDone) break;
      if (act <= kSwitch) {
        tk::erase_mouse_cursor(s.ui);
        // The tools run cursors of their own on the same canvas, so this one's mark and position
        // text go first.
        cur.hide();
        cur.position_line(false);
        if (act == kAutomatic) automatic_fill(cv);
        if (act == kLine)
          line_draw(cv,
                    {"SELECT THE COLOR FOR THE LINE, OR HIT 'F1'/RIGHT MOUSE BUTTON TO QUIT.",
                     "SELECT THE LINE START POINT, OR HIT 'F1'/RIGHT MOUSE BUTTON IF FINISHED.",
                     "SELECT THE NEXT POINT, OR HIT 'F1'/RIGHT MOUSE BUTTON IF COMPLETE."},
                    false);
        if (act == kSwitch) switch_colors(cv);
        draw_command_line(s);
        show_draw_colour(s, s.draw_colour);
        // Set directly, not through move_to, because the old mark is already hidden and the
        // command line freshly drawn; hiding again would invert a word that is not marked.
        cur.item = act;
        cur.show();
        tk::draw_mouse_cursor(s.ui);
      } else if (act < kFirstPixel) {
        s.draw_colour = act - kFirstColour;
        show_draw_colour(s, s.draw_colour);
      } else {
        const bool was_on = cur.mark_on;
        // The mark is an inversion of the old colour. Painting under it and inverting later would
        // leave wrong pixels in the cell, so it comes off first and returns over the new colour.
        if (was_on) cur.toggle_mark();
        cv.color_in_square(act - kFirstPixel, s.draw_colour);
        cur.toggle_mark();
        cur.last_tick = s.ui.p.ticks();
      }
      continue;
    }
    if (k == 9) {
      // Tab goes from the colour bar to the first pixel, and from anywhere else to the current
      // draw colour.
      cur.move_to(cur.item >= kFirstColour && cur.item < kFirstPixel ? kFirstPixel : kFirstColour + s.draw_colour);
      continue;
    }
    const int d = direction(k);
    if (d == 0) continue;
    // Among pixels and colours the arrows wrap within their own group, so Tab, the mouse or a
    // command letter is needed to leave it. From the command words, up leads to the first pixel
    // and down to the draw colour.
    if (cur.item >= kFirstPixel) {
      cur.move_to(kFirstPixel + grid_step(cv, cur.item - kFirstPixel, d));
    } else if (cur.item >= kFirstColour) {
      cur.move_to(kFirstColour + colour_step(cur.item - kFirstColour, d));
    } else if (d == kRight) {
      cur.move_to(cur.item == kDone ? kFirstColour : cur.item + 1);
    } else if (d == kLeft) {
      cur.move_to(cur.item == kAutomatic ? kFirstColour : cur.item - 1);
    } else if (d == kUp) {
      cur.move_to(kFirstPixel);
    } else {
      cur.move_to(kFirstColour + s.draw_colour);
    }
  }
  tk::erase_mouse_cursor(s.ui);
  cur.hide();
}

}  // namespace symforge
