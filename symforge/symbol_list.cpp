// The symbol list page with paging, deleting and adding symbols (copied or blank, with the name entry), and
// the size page of a new unit symbol.
#include <algorithm>
#include <cstdio>
#include <string>

#include "formats/symbol_set_tools.h"
#include "platform/files.h"
#include "symforge/symforge.h"
#include "toolkit/box.h"
#include "toolkit/mouse.h"
#include "toolkit/panel.h"

namespace symforge {

namespace {

// Runs the two screens that decide which symbol is edited next and leave it in s.cur.
// get_terrain_to_edit reads the names, hands them to run_list, and turns the pick into a loaded
// record, a copy, a blank symbol or a cancel. The names and the last-number field in Symforge are
// set together by load_names, and the limits, the buttons and the number of a new symbol are
// derived from that field. For a blank unit symbol get_unit_sizes has to run after the name entry,
// because only there does it get real sizes. The pick codes start at 1000 so that they can't meet
// an entry's index or a symbol number.
constexpr int kPerPage = 140;
constexpr int kCancel = 1000, kAdd = 1001, kPage = 1002;

// Bytes outside 32 to 126 become blanks, one for one, so a name keeps its length.
std::string printable(const std::string& in) {
  std::string out;
  for (char ch : in) out.push_back(ch >= 32 && ch <= 126 ? ch : ' ');
  return out;
}

formats::SymbolKind kind_of(char type) { return type == 'T' ? formats::SymbolKind::terrain : formats::SymbolKind::unit; }

// The names of the type's symbols; a missing file holds none, a file that cannot be read is reported.
std::vector<std::string> load_names(Symforge& s, char type) {
  tk::ShownPanel searching(s.ui, {.box = {177, 464, 461, 476},
                                  .style = {.fill = s.white, .frame = s.magenta},
                                  .lines = {{"SEARCHING SYMBOLS, PLEASE WAIT...", 467, s.blue, 193}}});
  const std::string file = formats::set_filename(s.file_name, type);
  std::vector<std::string> names;
  if (plat::files::find(file)) {
    const auto bytes = plat::files::read_all(file);
    if (!bytes) {
      searching.close();
      message(s, "FATAL FILE ERROR #15!  Can't open " + file + "!  Hit any key...");
    } else {
      names = formats::symbol_names(*bytes);
    }
  }
  (type == 'T' ? s.last_terrain_number : s.last_unitsym_number) = static_cast<int>(names.size()) - 1;
  return names;
}

struct ListPage {
  char type;
  bool copying;  // the list to copy from: no ADD NEW
  int page = 0;
};

int last_number(const Symforge& s, char type) { return type == 'T' ? s.last_terrain_number : s.last_unitsym_number; }
// Adding stops when the table is full. With the terrain limit of 200, a last number of 198 still
// allows number 199, and a last number of 199 doesn't.
bool can_add(const Symforge& s, const ListPage& lp) {
  return !lp.copying && last_number(s, lp.type) < (lp.type == 'T' ? kTerrainLimit : kUnitLimit) - 1;
}
// Numbers start at 0, so the button appears from the 141st name on. The two limits keep a list
// within two pages of 140.
bool has_page_button(const Symforge& s, const ListPage& lp) { return last_number(s, lp.type) >= kPerPage; }

void draw_list(Symforge& s, const ListPage& lp, const std::vector<std::string>& names) {
  std::string title;
  if (lp.copying) title = "SELECT THE EXISTING SYMBOL TO COPY FROM, OR CANCEL/QUIT";
  else if (lp.type == 'T') title = "SELECT THE TERRAIN TO EDIT, 'D' TO DELETE, OR NEW TO ADD A NEW TYPE";
  else title = "SELECT THE UNIT SYMBOL TO EDIT, 'D' TO DELETE, OR NEW TO ADD A NEW TYPE";
  title_bar(s, title);
  const int first = lp.page * kPerPage;
  for (int i = 0; i < kPerPage && first + i < static_cast<int>(names.size()); ++i)
    s.scr().text(40 + (i % 5) * 120, 25 + (i / 5) * 15, s.white, printable(names[static_cast<size_t>(first + i)]));
  s.scr().text(150, 467, s.yellow, "CANCEL/QUIT");
  if (can_add(s, lp)) s.scr().text(lp.type == 'T' ? 360 : 364, 467, s.yellow, lp.type == 'T' ? "ADD NEW TERRAIN" : "ADD NEW SYMBOL");
  if (has_page_button(s, lp)) s.scr().text(550, 467, s.yellow, lp.page == 0 ? "PGDN" : "PGUP");
}

// Inverting is its own undo: a second call with the same code takes the band away. Callers must
// therefore pair the calls, and a fresh draw_list has to come before the first one. Entry 7 gets
// the band from 275,38 to 365,50, and the mouse columns in run_list use the same x ranges.
void highlight(Symforge& s, int code) {
  auto& scr = s.scr();
  if (code == kCancel) return scr.invert_rect(145, 463, 248, 477);
  if (code == kAdd) return scr.invert_rect(356, 463, 484, 477);
  if (code == kPage) return scr.invert_rect(539, 463, 600, 477);
  const int col = code % 5, row = code / 5;
  scr.invert_rect(35 + 120 * col, 23 + 15 * row, 125 + 120 * col, 35 + 15 * row);
}

// The warning and the verify box; true when the user chose YES: DELETE.
bool confirm_delete(Symforge& s) {
  tk::ShownPanel warn(s.ui, {.box = {150, 40, 490, 138},
                            .style = {.fill = s.white, .frame = s.red},
                            .lines = {{"WARNING:  DO NOT DELETE SYMBOLS FROM A", 50, s.red, 167},
                                      {"          SET THAT HAS ALREADY BEEN", 70, s.red, 167},
                                      {"          LINKED TO A MAP OR GAME!", 90, s.red, 167},
                                      {"SEE SECTION 5.3 IN THE MANUAL FOR INFO", 120, s.black, 167}}});
  return get_small_box_pick(s, 4) == 2;
}

// One pass of the list page: a symbol number, kAdd, kCancel or -10 (S on the terrain list). D deletes here.
int run_list(Symforge& s, ListPage& lp, std::vector<std::string>& names) {
  int cur = -1;
  while (true) {
    draw_list(s, lp, names);
    const int first = lp.page * kPerPage;
    const int count = std::clamp(static_cast<int>(names.size()) - first, 0, kPerPage);
    std::vector<int> buttons{kCancel};
    if (can_add(s, lp)) buttons.push_back(kAdd);
    if (has_page_button(s, lp)) buttons.push_back(kPage);
    const int add_or_cancel = can_add(s, lp) ? kAdd : kCancel;
    // The sequence Right and Left walk: the entries, then the bottom buttons.
    std::vector<int> seq;
    for (int i = 0; i < count; ++i) seq.push_back(i);
    seq.insert(seq.end(), buttons.begin(), buttons.end());
    if (cur < 0 || std::find(seq.begin(), seq.end(), cur) == seq.end()) cur = count > 0 ? std::min(std::max(cur, 0), count - 1) : add_or_cancel;
    if (cur >= count && cur < kCancel) cur = count - 1;
    highlight(s, cur);
    tk::draw_mouse_cursor(s.ui);
    auto move_to = [&](int next) {
      if (next == cur) return;
      tk::erase_mouse_cursor(s.ui);
      highlight(s, cur);
      cur = next;
      highlight(s, cur);
      tk::draw_mouse_cursor(s.ui);
    };
    auto step = [&](int d) {
      const auto it = std::find(seq.begin(), seq.end(), cur);
      const int at = static_cast<int>(it - seq.begin());
      const int n = static_cast<int>(seq.size());
      move_to(seq[static_cast<size_t>(((at + d) % n + n) % n)]);
    };
    tk::get_mouse_position(s.ui);
    int last_px = s.ui.out.cx, last_py = s.ui.out.dx;
    bool redraw = false;
    int picked = -100;
    while (!redraw && picked == -100) {
      int k = 0;
      if (s.ui.p.key_waiting()) {
        k = tk::read_key(s.ui);
      } else if (s.ui.mouse == 'Y' && tk::mouse_click(s.ui, 'A') == 'Y') {
        k = 13;
      } else {
        tk::get_mouse_position(s.ui);
        const int px = s.ui.out.cx, py = s.ui.out.dx;
        if (px == last_px && py == last_py) continue;
        last_px = px;
        last_py = py;
        if (py >= 23 && py <= 432) {
          const int cols[5][2] = {{35, 125}, {155, 245}, {275, 365}, {395, 485}, {515, 605}};
          for (int c = 0; c < 5; ++c)
            if (px >= cols[c][0] && px <= cols[c][1]) {
              const int i = (py - 22) / 15 * 5 + c;
              if (i < count) move_to(i);
            }
        } else if (py >= 463) {
          if (px >= 145 && px <= 248) move_to(kCancel);
          if (px >= 360 && px <= 480 && can_add(s, lp)) move_to(kAdd);
          if (px > 539 && has_page_button(s, lp)) move_to(kPage);
        }
        continue;
      }
      if (k == 13) {
        if (cur == kPage) {
          lp.page = 1 - lp.page;
          cur = -1;
          redraw = true;
        } else {
          picked = cur < kCancel ? first + cur : cur;
        }
      } else if (k == kRight) {
        step(1);
      } else if (k == kLeft) {
        step(-1);
      } else if (k == kDown) {
        if (cur < kCancel) move_to(cur + 5 < count ? cur + 5 : add_or_cancel);
      } else if (k == kUp) {
        if (cur < kCancel) move_to(cur >= 5 ? cur - 5 : add_or_cancel);
        else if (count > 0) move_to(count - 1);
      } else if ((k == 'S' || k == 's') && lp.type == 'T' && !lp.copying) {
        picked = -10;
      } else if ((k == 'D' || k == 'd') && !lp.copying && cur < kCancel) {
        tk::erase_mouse_cursor(s.ui);
        if (confirm_delete(s)) {
          const std::string file = formats::set_filename(s.file_name, lp.type);
          if (formats::delete_symbol(file, static_cast<size_t>(first + cur), diagnostics(s))) names = load_names(s, lp.type);
          if (lp.page == 1 && static_cast<int>(names.size()) <= kPerPage) lp.page = 0;
          const int now = std::clamp(static_cast<int>(names.size()) - lp.page * kPerPage, 0, kPerPage);
          if (cur >= now) cur = now - 1;
        }
        redraw = true;
      }
    }
    tk::erase_mouse_cursor(s.ui);
    if (!redraw) return picked;
  }
}

// Loads symbol n into the current symbol; false (reported) when it cannot be read.
bool load_symbol(Symforge& s, char type, int n) {
  const auto rec = formats::load_in_terrain_from_disk(formats::set_filename(s.file_name, type), static_cast<size_t>(n),
                                                      kind_of(type), terrain_sides(s), diagnostics(s));
  // The current symbol is replaced only after a successful read, so a failure leaves s.cur as it
  // was.
  if (!rec) return false;
  s.cur = *rec;
  // An editing buffer is never smaller than one pixel, whatever sizes a record holds.
  for (int i = 0; i < 3; ++i)
    if (s.cur.x[i] < 1 || s.cur.y[i] < 1) {
      s.cur.x[i] = std::max(s.cur.x[i], 1);
      s.cur.y[i] = std::max(s.cur.y[i], 1);
      // The bitmap has to match the corrected sizes, so this level starts again filled with 0. A
      // record with 0 by 5 becomes 1 by 5 with five zero pixels; levels with valid sizes keep
      // their bitmaps.
      s.cur.bitmap[i].assign(static_cast<size_t>(s.cur.x[i]) * static_cast<size_t>(s.cur.y[i]), 0);
    }
  return true;
}

// "COPY FROM AN EXISTING SYMBOL DEFINITION?": true for YES.
bool ask_copy(Symforge& s) {
  auto& scr = s.scr();
  tk::Box box(scr, {225, 100, 410, 180}, {.fill = s.white, .frame = s.magenta});
  scr.text(231, 112, s.magenta, "COPY FROM AN EXISTING");
  scr.text(243, 126, s.magenta, "SYMBOL DEFINITION?");
  scr.text(306, 150, s.blue, "YES");
  scr.text(310, 166, s.blue, "NO");
  auto band = [&](bool yes) { scr.invert_rect(252, yes ? 146 : 163, 383, yes ? 159 : 176); };
  bool yes = false;
  band(yes);
  tk::draw_mouse_cursor(s.ui);
  while (true) {
    const int k = tk::poll_input(s.ui);
    if (k == 13 || k == kLeftClick || k == kRightClick) break;
    if (k == kUp || k == kDown || k == kLeft || k == kRight) {
      band(yes);
      yes = !yes;
      band(yes);
      continue;
    }
    if (k != 0) continue;
    tk::get_mouse_position(s.ui);
    const int px = s.ui.out.cx, py = s.ui.out.dx;
    if (px >= 250 && px <= 385 && py >= 143 && py <= 175 && (py < 162) != yes) {
      band(yes);
      yes = !yes;
      band(yes);
    }
  }
  tk::erase_mouse_cursor(s.ui);
  return yes;
}

// The new symbol's name in the shadowed box.
void ask_symbol_name(Symforge& s, char type) {
  tk::KeysOnlyScreen keys_only(s.ui);
  auto& scr = s.scr();
  tk::SavedArea under(scr, 340, 175, 604, 209);
  scr.bar(343, 178, 604, 209, s.dk_gray);
  tk::draw_box(scr, {340, 175, 601, 206}, {.fill = s.white, .frame = s.magenta});
  scr.text(350, 180, s.black, type == 'T' ? "ENTER THE NEW TERRAIN NAME" : "ENTER THE NEW SYMBOL NAME");
  for (int i = 0; i < 10; ++i) scr.bar(390 + 16 * i, 191, 403 + 16 * i, 202, s.blue);
  std::string name;
  // The cells are 16 pixels apart; the name is typed into them one character each.
  while (true) {
    const int at = static_cast<int>(name.size());
    if (at < 10) scr.line(393 + 16 * at, 200, 400 + 16 * at, 200, s.yellow);
    const int k = tk::read_key(s.ui);
    if (at < 10) scr.line(393 + 16 * at, 200, 400 + 16 * at, 200, s.blue);
    if (k == 13 && !name.empty()) break;
    if (k == 8 && !name.empty()) {
      name.pop_back();
      const int cx = 390 + 16 * static_cast<int>(name.size());
      scr.bar(cx, 191, cx + 13, 202, s.blue);
      continue;
    }
    if (k < 32 || k > 126 || k == ':' || k == '{' || name.size() >= 10) continue;
    scr.text(393 + 16 * at, 193, s.white, std::string(1, static_cast<char>(k)));
    name.push_back(static_cast<char>(k));
  }
  s.cur.name.fill(0);
  std::copy(name.begin(), name.end(), s.cur.name.begin());
}

}  // namespace

std::string symbol_file(const Symforge& s) { return formats::set_filename(s.file_name, s.type); }

std::array<int, 3> terrain_sides(const Symforge& s) { return formats::terrain_sides(s.header); }

int get_terrain_to_edit(Symforge& s, char type) {
  s.type = type;
  const auto sides = terrain_sides(s);
  // This blank at full hex size is what a new terrain symbol starts from. It replaces s.cur even
  // if the user then cancels.
  s.cur = formats::blank_symbol(sides, sides);
  ListPage lp{type, false};
  auto names = load_names(s, type);
  const int r = run_list(s, lp, names);
  if (r == kCancel) return -2;
  if (r == -10) return -10;
  if (r >= 0 && r < kCancel) {
    if (!load_symbol(s, type, r)) return -2;
    s.terrain_number = r;
    return r;
  }
  // ADD NEW: a copy of an existing symbol or a blank one, then its name.
  int result = -1;
  if (ask_copy(s)) {
    ListPage from{type, true};
    const int c = run_list(s, from, names);
    if (c < 0 || c >= kCancel || !load_symbol(s, type, c)) return -2;
    // With 12 symbols the last number is 11, so a copy returns 12, while a blank symbol returns
    // -1. Both get terrain_number 12, and the last number itself isn't raised here.
    result = last_number(s, type) + 1;
  } else if (type == 'U') {
    // One pixel per level is only a placeholder until get_unit_sizes builds the symbol again.
    s.cur = formats::blank_symbol({1, 1, 1}, {1, 1, 1});
  }
  s.terrain_number = last_number(s, type) + 1;
  ask_symbol_name(s, type);
  return result;
}

void get_unit_sizes(Symforge& s) {
  tk::KeysOnlyScreen keys_only(s.ui);
  auto& scr = s.scr();
  title_bar(s, "SELECT THE UNIT SYMBOL SIZE IN PIXELS: X (HORIZ) Y (VERT)");
  tk::draw_box(scr, {190, 60, 442, 150}, {.fill = s.white, .frame = s.magenta});
  const int ys[3] = {70, 90, 110};
  for (int i = 0; i < 3; ++i) scr.text(200, ys[i], s.black, "ZOOM LEVEL " + std::to_string(i + 1) + ":  X =     Y =");
  scr.text(284, 130, s.blue, "COMPLETED");
  tk::draw_box(scr, {60, 240, 580, 430}, {.fill = s.white, .frame = s.magenta});
  scr.text(112, 250, s.red, "ACTUAL SIZES (HEX IN DARK GRAY, UNIT SIZE IN YELLOW)");
  const int cx[3] = {130, 320, 510};
  for (int i = 0; i < 3; ++i) scr.text(cx[i] - 48, 270, s.black, "ZOOM LEVEL " + std::to_string(i + 1));
  const auto sides = terrain_sides(s);
  std::array<int, 6> v{};  // x1 y1 x2 y2 x3 y3
  v[0] = v[1] = sides[0] / 2;
  v[2] = v[3] = sides[1] / 3;
  v[4] = sides[2] / 4;
  v[5] = sides[2] / 3;
  for (int& n : v) n = std::clamp(n, 1, 99);

  auto show = [&](int f) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%2i", v[static_cast<size_t>(f)]);
    const int x = f % 2 == 0 ? 352 : 416;
    scr.bar(x, ys[f / 2], x + 15, ys[f / 2] + 7, s.white);
    scr.text(x, ys[f / 2], s.blue, buf);
  };
  auto preview = [&](int level) {
    const int h = sides[static_cast<size_t>(level)];
    scr.bar(cx[level] - 62, 285, cx[level] + 62, 420, s.white);
    scr.bar(cx[level] - h / 2, 350 - h / 2, cx[level] - h / 2 + h - 1, 350 - h / 2 + h - 1, s.dk_gray);
    const int w = v[static_cast<size_t>(2 * level)], u = v[static_cast<size_t>(2 * level + 1)];
    scr.bar(cx[level] - w / 2, 350 - u / 2, cx[level] - w / 2 + w - 1, 350 - u / 2 + u - 1, s.yellow);
  };
  for (int f = 0; f < 6; ++f) show(f);
  for (int l = 0; l < 3; ++l) preview(l);

  auto band = [&](int pos) {
    if (pos == 6) return scr.invert_rect(282, 128, 357, 139);
    const int x = pos % 2 == 0 ? 352 : 416;
    scr.invert_rect(x - 2, ys[pos / 2] - 2, x + 17, ys[pos / 2] + 9);
  };
  int pos = 0;
  band(pos);
  while (true) {
    int k = tk::read_key(s.ui);
    if (pos < 6 && k >= '0' && k <= '9') {
      std::string digits;
      while (true) {
        if (k == 8) {
          if (!digits.empty()) digits.pop_back();
        } else if (k >= '0' && k <= '9' && digits.size() < 2) {
          digits.push_back(static_cast<char>(k));
        }
        band(pos);
        v[static_cast<size_t>(pos)] = digits.empty() ? 1 : std::max(1, std::stoi(digits));
        show(pos);
        band(pos);
        k = tk::read_key(s.ui);
        if (k == 13 || k >= kExtended) break;
      }
      preview(pos / 2);
      if (k == 13) continue;
    }
    if (k == 13 && pos == 6) break;
    int next = pos;
    if (k == kDown) next = (pos + 2) % 7;
    if (k == kUp) next = (pos + 5) % 7;
    if (k == kRight) next = (pos + 1) % 7;
    if (k == kLeft) next = (pos + 6) % 7;
    band(pos);
    pos = next;
    band(pos);
  }
  band(pos);
  // The name was asked before the sizes; it stays.
  const auto name = s.cur.name;
  s.cur = formats::blank_symbol({v[0], v[2], v[4]}, {v[1], v[3], v[5]});
  s.cur.name = name;
}

}  // namespace symforge
