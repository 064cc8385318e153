// The set list, the new-set pages (blank or copied) and opening an existing set.
#include <algorithm>
#include <string>

#include "formats/symbol_set_tools.h"
#include "platform/files.h"
#include "symforge/symforge.h"
#include "toolkit/box.h"
#include "toolkit/file_entries.h"
#include "toolkit/mouse.h"
#include "toolkit/panel.h"
#include "toolkit/set_page.h"

namespace symforge {

namespace {

formats::SetHeader new_header_defaults() { return formats::SetHeader{}; }

// The set information page of a new blank set: name and the three factors.
void get_new_file_characteristics(Symforge& s, formats::SetHeader& h, std::string& name) {
  tk::KeysOnlyScreen keys_only(s.ui);
  auto& scr = s.scr();
  title_bar(s, "NEW SYMBOL SET INFORMATION.  USE ARROW KEYS TO MOVE HIGHLIGHTED FIELD.");
  tk::draw_box(scr, {150, 60, 498, 190}, {.fill = s.white, .frame = s.magenta});
  scr.text(160, 70, s.black, "GAME ID NAME :");
  const int ys[3] = {100, 120, 140};
  for (int i = 0; i < 3; ++i) scr.text(160, ys[i], s.black, "ZOOM " + std::to_string(i + 1) + ":");
  scr.text(240, 170, s.blue, "INFORMATION COMPLETE");
  tk::draw_box(scr, {60, 240, 580, 430}, {.fill = s.white, .frame = s.magenta});
  scr.text(256, 250, s.red, "ACTUAL HEX SIZES");
  const int cx[3] = {130, 320, 510};
  for (int i = 0; i < 3; ++i) scr.text(cx[i] - 20, 275, s.black, "ZOOM" + std::to_string(i + 1));
  int8_t* f[3] = {&h.zoom1, &h.zoom2, &h.zoom3};

  auto draw_level = [&](int i) {
    scr.bar(240, ys[i], 480, ys[i] + 7, s.white);
    scr.text(240, ys[i], s.blue, tk::padded(*f[i], 2));
    scr.text(272, ys[i], s.black,
             tk::padded(640 / (2 * *f[i]), 3) + " x" + tk::padded(400 / (2 * *f[i]), 3) + " HEXES PER SCREEN");
    scr.bar(cx[i] - 62, 290, cx[i] + 62, 420, s.white);
    scr.bar(cx[i] - *f[i], 300, cx[i] - *f[i] + 2 * *f[i] - 1, 300 + 2 * *f[i] - 1, s.dk_gray);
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
      scr.bar(278, 70, 440, 77, s.white);
      k = edit_name(s, name, 20, 280, 70, s.blue, s.white);
    } else if (field <= 3) {
      band(field);
      std::string digits;
      bool typed = false;
      while (true) {
        k = tk::read_key(s.ui);
        if (k == 13 || k >= kExtended) break;
        if (k == 8 && !digits.empty()) digits.pop_back();
        else if (k >= '0' && k <= '9' && digits.size() < 2) digits.push_back(static_cast<char>(k));
        else continue;
        typed = true;
        band(field);
        scr.bar(240, ys[field - 1], 256, ys[field - 1] + 7, s.white);
        scr.text(240, ys[field - 1], s.blue, digits);
        band(field);
      }
      band(field);
      if (typed) {
        *f[field - 1] = static_cast<int8_t>(std::clamp(digits.empty() ? 0 : std::stoi(digits), 1, 60));
        draw_level(field - 1);
      }
    } else {
      band(4);
      k = tk::read_key(s.ui);
      band(4);
      if (k == 13) return;
      field = (k == kUp || k == tk::kPgUpKey || k == kLeft) ? 3 : 0;
      continue;
    }
    field = (field + (k == 13 ? 1 : prev_or_next(k)) + 5) % 5;
  }
}

// The name of a copied set, in the small white box; nothing for Esc or an empty name.
std::optional<std::string> get_new_game_set_name(Symforge& s) {
  tk::ShownPanel box(s.ui, {.box = {200, 90, 440, 145},
                           .style = {.fill = s.white, .frame = s.magenta},
                           .decorate = [field = s.black](plat::Screen& scr, const tk::Rect&) { scr.bar(230, 128, 410, 140, field); },
                           .lines = {{"ENTER NEW SYMBOL SET NAME:", 100, s.blue, 215}}});
  std::string name;
  int k;
  do k = edit_name(s, name, 20, 239, 130, s.yellow, s.black);
  while (k != 13 && k != 27);
  if (k == 27 || name.empty()) return std::nullopt;
  return name;
}

void set_name(formats::SetHeader& h, const std::string& name) {
  // The field is zeroed first so that no tail of a longer old name remains, as when a copied
  // header is renamed. A name longer than the field is cut, and one that fills it has no zero
  // after it.
  h.game_name.fill(0);
  std::copy_n(name.begin(), std::min(name.size(), h.game_name.size()), h.game_name.begin());
}

// The base name of a new set, chosen once; nothing (message shown) when every name is taken.
std::optional<std::string> choose_base(Symforge& s) {
  auto base = formats::get_new_filename();
  if (!base) message(s, "ALL 676 SYMBOL SET NAMES (AA.SET TO ZZ.SET) ARE TAKEN.  NO NEW SET MADE.  Hit any key...");
  return base;
}

// Both file names are built from s.file_name, so that must be set before this is called.
void count_symbols(Symforge& s) {
  s.last_terrain_number = formats::get_last_symbol_number(formats::set_filename(s.file_name, 'T'));
  s.last_unitsym_number = formats::get_last_symbol_number(formats::set_filename(s.file_name, 'U'));
}

}  // namespace

// Mode 1 is used for the start-up list and mode 2 for choosing the set to copy from.
tk::set_pick::SetChoice get_game_file_to_edit(Symforge& s, int mode) {
  return tk::set_pick::select_set(s.ui, plat::files::Dir::current(), mode);
}

// s is changed only after the header has been read and its factors accepted, so a false result
// leaves the file name, header and counts as they were.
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
    // The name is taken exclusively: one another program takes meanwhile is left to it.
    std::string file;
    for (bool taken = true; taken;) {
      const auto base = choose_base(s);
      if (!base) return false;
      file = *base + ".SET";
      const auto made = plat::files::create_exclusive(file, formats::write_set_header(h));
      if (made == plat::files::Create::failed) {
        message(s, "File Error.  Can not open save file.  Hit any key to exit routine");
        return false;
      }
      taken = made == plat::files::Create::exists;
    }
    s.file_name = file;
    s.header = h;
    s.last_terrain_number = s.last_unitsym_number = -1;
    return true;
  }
  const auto pick = get_game_file_to_edit(s, 2);
  if (pick.code < 0) return false;
  const std::string from = pick.name;
  const auto h = formats::get_existing_factors(from, diagnostics(s));
  if (!h) return false;
  if (!formats::factors_usable(*h)) {
    message(s, "SYMBOL SET " + from + " HAS ZOOM FACTORS OUTSIDE 1 TO 60.  Hit any key...");
    return false;
  }
  const auto name = get_new_game_set_name(s);
  if (!name) return false;
  formats::SetHeader nh = *h;
  set_name(nh, *name);
  std::optional<std::string> base;
  bool ok = false;
  for (bool taken = true; taken;) {
    base = choose_base(s);
    if (!base) return false;
    std::optional<ProgressBox> progress;
    ok = formats::copy_symbol_set(
        from, *base, nh,
        [&](char type) {
          progress.reset();
          progress.emplace(s, type == 'T' ? 7 : 8);
        },
        &taken);
  }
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
