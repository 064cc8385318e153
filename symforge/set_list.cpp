// The set list, the new-set pages (blank or copied) and opening an existing set.
#include <algorithm>
#include <cstdio>
#include <string>

#include "formats/symbol_set_tools.h"
#include "platform/files.h"
#include "symforge/symforge.h"
#include "toolkit/box.h"
#include "toolkit/mouse.h"

namespace symforge {

namespace {

constexpr int kMaxListed = 41;

// Only sets named by two letters: the suite's links and new names all rely on them.
bool two_letter_set(const std::string& name) {
  auto letter = [](char ch) { return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z'); };
  return name.size() == 6 && letter(name[0]) && letter(name[1]) && name[2] == '.';
}

std::string fmt(const char* f, int v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, f, v);
  return buf;
}

// The display name of a header: the characters after the factors, up to '{' or a 0 byte (at most 20).
std::string header_name(const std::vector<uint8_t>& h) {
  std::string out;
  for (size_t i = 3; i < h.size() && out.size() < 20; ++i) {
    if (h[i] == '{' || h[i] == 0) break;
    out.push_back(h[i] >= 32 && h[i] <= 126 ? static_cast<char>(h[i]) : ' ');
  }
  return out;
}

// The set page: entries in two columns, QUIT and (kind 1) ADD NEW SET at the foot.
void draw_set_page(Symforge& s, const std::string& title, int kind, const std::vector<ListedSet>& sets) {
  auto& scr = s.scr();
  title_bar(s, title);
  scr.bar(0, 20, 639, 479, 1, plat::FillStyle::CloseDot);
  for (size_t k = 0; k < sets.size() && k < kMaxListed; ++k) {
    const int r = static_cast<int>(k / 2);
    const int y = 20 * r + 26;
    const int x = k % 2 == 0 ? 39 : 359;
    scr.bar(x - 15, y - 4, x + 255, y + 10, s.c.black);
    const auto& h = sets[k].header;
    auto factor = [&](size_t i) { return i < h.size() ? static_cast<int>(static_cast<int8_t>(h[i])) : 0; };
    scr.text(x, y, s.c.white, fmt("%2i", factor(0)) + "/" + fmt("%2i", factor(1)) + "/" + fmt("%2i", factor(2)));
    scr.text(x + 80, y, s.c.yellow, header_name(h));
  }
  scr.bar(104, 462, 216, 475, s.c.black);
  scr.text(144, 465, s.c.white, "QUIT");
  if (kind == 1) {
    scr.bar(424, 462, 536, 475, s.c.black);
    scr.text(436, 465, s.c.white, "ADD NEW SET");
  }
}

void highlight_set(Symforge& s, int code) {
  if (code == -2) return s.scr().invert_rect(104, 462, 216, 475);
  if (code == -1) return s.scr().invert_rect(424, 462, 536, 475);
  const int r = code / 2;
  const int x = code % 2 == 0 ? 22 : 342;
  s.scr().invert_rect(x, 20 * r + 21, x + 274, 20 * r + 37);
}

// The picking loop of the set page: an entry, -1 ADD NEW SET (kind 1) or -2 QUIT.
int get_file_selection(Symforge& s, int kind, int last, int start) {
  const int bottom = kind == 1 ? -1 : -2;
  auto valid = [&](int code) {
    if (code == -1 && kind != 1) return -2;
    if (code > last) return bottom;
    return code;
  };
  int cur = valid(start);
  highlight_set(s, cur);
  tk::draw_mouse_cursor(s.ui);
  auto move_to = [&](int next) {
    next = valid(next);
    if (next == cur) return;
    tk::erase_mouse_cursor(s.ui);
    highlight_set(s, cur);
    cur = next;
    highlight_set(s, cur);
    tk::draw_mouse_cursor(s.ui);
  };
  tk::get_mouse_position(s.ui);
  int last_px = s.ui.out.cx, last_py = s.ui.out.dx;
  while (true) {
    if (s.ui.p.key_waiting()) {
      const int k = get_key(s);
      if (k == 13) break;
      if (k == kDown) move_to(cur >= -2 && cur < last - 1 ? cur + 2 : bottom);
      if (k == kUp) move_to(cur < 0 ? last : cur >= 2 ? cur - 2 : bottom);
      if (k == kRight) move_to(cur + 1 > last ? bottom : cur + 1);
      if (k == kLeft) move_to(cur == -2 ? last : cur - 1);
      continue;
    }
    if (s.ui.mouse == 'Y' && tk::mouse_click(s.ui, 'A') == 'Y') break;
    tk::get_mouse_position(s.ui);
    const int px = s.ui.out.cx, py = s.ui.out.dx;
    if (px == last_px && py == last_py) continue;
    last_px = px;
    last_py = py;
    int pick = -100;
    if (py >= 26 && py <= 460 && px >= 66 && px <= 284) pick = 2 * ((py - 26) / 20);
    if (py >= 26 && py <= 460 && px >= 354 && px <= 574) pick = 2 * ((py - 26) / 20) + 1;
    if (py > 462 && px >= 150 && px <= 248) pick = -2;
    if (py > 462 && kind == 1 && px >= 425 && px <= 534) pick = -1;
    if (pick != -100 && pick <= last) move_to(pick);
  }
  tk::erase_mouse_cursor(s.ui);
  return cur;
}

formats::SetHeader new_header_defaults() { return formats::SetHeader{}; }

// The set information page of a new blank set: name and the three factors.
void get_new_file_characteristics(Symforge& s, formats::SetHeader& h, std::string& name) {
  auto& scr = s.scr();
  title_bar(s, "NEW SYMBOL SET INFORMATION.  USE ARROW KEYS TO MOVE HIGHLIGHTED FIELD.");
  tk::draw_box(scr, {150, 60, 498, 190}, {.fill = s.c.white, .frame = s.c.magenta});
  scr.text(160, 70, s.c.black, "GAME ID NAME :");
  const int ys[3] = {100, 120, 140};
  for (int i = 0; i < 3; ++i) scr.text(160, ys[i], s.c.black, "ZOOM " + std::to_string(i + 1) + ":");
  scr.text(240, 170, s.c.blue, "INFORMATION COMPLETE");
  tk::draw_box(scr, {60, 240, 580, 430}, {.fill = s.c.white, .frame = s.c.magenta});
  scr.text(256, 250, s.c.red, "ACTUAL HEX SIZES");
  const int cx[3] = {130, 320, 510};
  for (int i = 0; i < 3; ++i) scr.text(cx[i] - 20, 275, s.c.black, "ZOOM" + std::to_string(i + 1));
  int8_t* f[3] = {&h.zoom1, &h.zoom2, &h.zoom3};

  auto draw_level = [&](int i) {
    scr.bar(240, ys[i], 480, ys[i] + 7, s.c.white);
    scr.text(240, ys[i], s.c.blue, fmt("%2i", *f[i]));
    scr.text(272, ys[i], s.c.black,
             fmt("%3i", 640 / (2 * *f[i])) + " x" + fmt("%3i", 400 / (2 * *f[i])) + " HEXES PER SCREEN");
    scr.bar(cx[i] - 62, 290, cx[i] + 62, 420, s.c.white);
    scr.bar(cx[i] - *f[i], 300, cx[i] - *f[i] + 2 * *f[i] - 1, 300 + 2 * *f[i] - 1, s.c.dk_gray);
  };
  for (int i = 0; i < 3; ++i) draw_level(i);

  int field = 0;  // 0 name, 1-3 factors, 4 INFORMATION COMPLETE
  auto band = [&](int fld) {
    if (fld == 0) scr.invert_rect(276, 68, 442, 79);
    else if (fld <= 3) scr.invert_rect(238, ys[fld - 1] - 2, 257, ys[fld - 1] + 9);
    else scr.invert_rect(238, 168, 401, 179);
  };
  auto prev_or_next = [](int k) { return k == kUp || k == kLeft ? -1 : 1; };
  while (true) {
    int k;
    if (field == 0) {
      scr.bar(278, 70, 440, 77, s.c.white);
      k = edit_name(s, name, 20, 280, 70, s.c.blue, s.c.white);
    } else if (field <= 3) {
      band(field);
      std::string digits;
      bool typed = false;
      while (true) {
        k = get_key(s);
        if (k == 13 || k >= kExtended) break;
        if (k == 8 && !digits.empty()) digits.pop_back();
        else if (k >= '0' && k <= '9' && digits.size() < 2) digits.push_back(static_cast<char>(k));
        else continue;
        typed = true;
        band(field);
        scr.bar(240, ys[field - 1], 256, ys[field - 1] + 7, s.c.white);
        scr.text(240, ys[field - 1], s.c.blue, digits);
        band(field);
      }
      band(field);
      if (typed) {
        *f[field - 1] = static_cast<int8_t>(std::clamp(digits.empty() ? 0 : std::stoi(digits), 1, 60));
        draw_level(field - 1);
      }
    } else {
      band(4);
      k = get_key(s);
      band(4);
      if (k == 13) return;
      field = (k == kUp || k == kPgUp || k == kLeft) ? 3 : 0;
      continue;
    }
    field = (field + (k == 13 ? 1 : prev_or_next(k)) + 5) % 5;
  }
}

// The name of a copied set, in the small white box; nothing for Esc or an empty name.
std::optional<std::string> get_new_game_set_name(Symforge& s) {
  tk::Box box(s.scr(), {200, 90, 440, 145}, {.fill = s.c.white, .frame = s.c.magenta});
  s.scr().text(215, 100, s.c.blue, "ENTER NEW SYMBOL SET NAME:");
  s.scr().bar(230, 128, 410, 140, s.c.black);
  std::string name;
  int k;
  do k = edit_name(s, name, 20, 239, 130, s.c.yellow, s.c.black);
  while (k != 13 && k != 27);
  if (k == 27 || name.empty()) return std::nullopt;
  return name;
}

void set_name(formats::SetHeader& h, const std::string& name) {
  h.game_name.fill(0);
  std::copy_n(name.begin(), std::min(name.size(), h.game_name.size()), h.game_name.begin());
}

// The base name of a new set, chosen once; nothing (message shown) when every name is taken.
std::optional<std::string> choose_base(Symforge& s) {
  auto base = formats::get_new_filename();
  if (!base) message(s, "ALL 676 SYMBOL SET NAMES (AA.SET TO ZZ.SET) ARE TAKEN.  NO NEW SET MADE.  Hit any key...");
  return base;
}

void count_symbols(Symforge& s) {
  s.last_terrain_number = formats::get_last_symbol_number(formats::set_filename(s.file_name, 'T'));
  s.last_unitsym_number = formats::get_last_symbol_number(formats::set_filename(s.file_name, 'U'));
}

}  // namespace

std::vector<ListedSet> listed_sets() {
  std::vector<ListedSet> out;
  for (const auto& name : formats::list_symbol_sets()) {
    if (!two_letter_set(name)) continue;
    out.push_back({name, plat::files::read_all(name).value_or(std::vector<uint8_t>{})});
    if (out.size() == kMaxListed) break;
  }
  return out;
}

int get_game_file_to_edit(Symforge& s, int mode, const std::vector<ListedSet>& sets) {
  const std::string title = mode == 1 ? "SELECT SYMBOL SET TO EDIT, NEW OR QUIT.  (ZOOM LEVELS PRECEED SET NAME)"
                                      : "SELECT THE TERRAIN/UNIT SYMBOL SET TO COPY FROM, OR QUIT TO RETURN";
  draw_set_page(s, title, mode, sets);
  const int last = std::min(static_cast<int>(sets.size()), kMaxListed) - 1;
  return get_file_selection(s, mode, last, last >= 0 ? 0 : -1);
}

bool open_existing_set(Symforge& s, const std::string& file) {
  const auto h = formats::get_existing_factors(file, diagnostics(s));
  if (!h) return false;
  if (!formats::factors_usable(*h)) {
    message(s, "SYMBOL SET " + file + " HAS ZOOM FACTORS OUTSIDE 1 TO 60.  Hit any key...");
    return false;
  }
  s.file_name = file;
  s.header = *h;
  count_symbols(s);
  return true;
}

bool make_new_set(Symforge& s) {
  if (get_small_box_pick(s, 5) == 1) {
    formats::SetHeader h = new_header_defaults();
    std::string name;
    get_new_file_characteristics(s, h, name);
    set_name(h, name);
    const auto base = choose_base(s);
    if (!base) return false;
    const std::string file = *base + ".SET";
    if (!formats::save_game_set_file(file, h, diagnostics(s))) return false;
    s.file_name = file;
    s.header = h;
    s.last_terrain_number = s.last_unitsym_number = -1;
    return true;
  }
  const auto sets = listed_sets();
  const int pick = get_game_file_to_edit(s, 2, sets);
  if (pick < 0) return false;
  const std::string from = sets[static_cast<size_t>(pick)].file;
  const auto h = formats::get_existing_factors(from, diagnostics(s));
  if (!h) return false;
  if (!formats::factors_usable(*h)) {
    message(s, "SYMBOL SET " + from + " HAS ZOOM FACTORS OUTSIDE 1 TO 60.  Hit any key...");
    return false;
  }
  const auto name = get_new_game_set_name(s);
  if (!name) return false;
  const auto base = choose_base(s);
  if (!base) return false;
  formats::SetHeader nh = *h;
  set_name(nh, *name);
  std::optional<ProgressBox> progress;
  const bool ok = formats::copy_symbol_set(from, *base, nh, [&](char type) {
    progress.reset();
    progress.emplace(s, type == 'T' ? 7 : 8);
  });
  progress.reset();
  if (!ok) {
    message(s, "FILE ERROR.  Can not copy " + from + " to " + *base + ".SET.  Nothing copied.  Hit any key...");
    return false;
  }
  s.file_name = *base + ".SET";
  s.header = nh;
  count_symbols(s);
  return true;
}

}  // namespace symforge
