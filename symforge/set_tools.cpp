// The set adjustment tools: copy or exchange zoom levels, resize a level of every symbol, blank a level,
// and the symbol name lists. The conversions themselves are the formats' pure functions; here are their
// menus, the confirmation and the replacing of the files (terrain file and header together).
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "formats/symbol_set_tools.h"
#include "platform/files.h"
#include "symforge/symforge.h"
#include "toolkit/box.h"
#include "toolkit/mouse.h"
#include "toolkit/panel.h"

namespace symforge {

namespace {

using Bytes = std::vector<uint8_t>;

void tool_background(Symforge& s) { s.scr().bar(0, 0, 639, 479, s.blue, plat::FillStyle::CloseDot); }

// Gives the x at which text of 8-pixel characters is centred in r: UNITS in the box from 211 to
// 429 starts at 320 - 20 = 300.
int centred(const tk::Rect& r, const std::string& text) {
  return (r.x1 + r.x2) / 2 - static_cast<int>(text.size()) * 4;
}

// A white box with a red title line and items 20 pixels apart, all centred; the item picked (1-based).
tk::Panel tool_box(Symforge& s, const tk::Rect& r, const std::string& title, const std::vector<std::string>& items,
                   int first = 1) {
  tk::Panel p{.box = r,
              .style = {.fill = s.white, .frame = s.magenta},
              .title = tk::PanelText{title, r.y1 + 10, s.red},
              .first_y = r.y1 + 35,
              .item_colour = s.blue,
              .menu_width = r.width(),
              .current = first};
  for (const auto& item : items) p.items.push_back({.label = item});
  return p;
}

int box_menu(Symforge& s, const tk::Rect& r, const std::string& title, const std::vector<std::string>& items, int first = 1) {
  return tool_box(s, r, title, items, first).run(s.ui);
}

// A note in a black frame that stays while the menu beside it is open.
tk::Panel note_box(Symforge& s, const tk::Rect& r, std::vector<tk::PanelText> lines) {
  return {.box = r, .style = {.fill = s.white, .frame = s.black}, .lines = std::move(lines)};
}

// Callers depend on these numbers: 1 terrain, 2 units, 3 both, 4 cancel. With cancel ruled out,
// "not 2" means terrain takes part and "not 1" means units do.
int pick_type(Symforge& s) {
  return box_menu(s, {211, 108, 429, 230}, "SELECT SYMBOL SET TYPE", {"TERRAIN", "UNITS", "BOTH", "CANCEL AND RETURN"});
}

bool confirm_action(Symforge& s) {
  auto& scr = s.scr();
  const tk::Rect r{119, 108, 521, 205};
  tk::Box box(scr, r, {.fill = s.white, .frame = s.red});
  const std::string l1 = "THE EXISTING SYMBOL SET WILL BE REPLACED WITH", l2 = "THE NEW ONE.  PLEASE CONFIRM ACTION.";
  auto lines = [&](bool on) {
    scr.bar(r.x1 + 2, 116, r.x2 - 2, 140, s.white);
    if (!on) return;
    scr.text(centred(r, l1), 118, s.red, l1);
    scr.text(centred(r, l2), 132, s.red, l2);
  };
  lines(true);
  for (int i = 0; i < 3; ++i) {
    s.ui.p.pause_ms(250);
    lines(false);
    s.ui.p.pause_ms(250);
    lines(true);
  }
  scr.text(centred(r, "YES - CONTINUE WITH ACTION"), 160, s.blue, "YES - CONTINUE WITH ACTION");
  scr.text(centred(r, "NO - ABORT CHANGES AND RETURN"), 180, s.blue, "NO - ABORT CHANGES AND RETURN");
  return tk::generic_menu_block(s.ui, r.x1, r.y1, r.width(), 160, 2, 1, 20) == 1;
}

// The colour of a new border (kind 1 terrain, 2 units) or the blank colour (kind 3), on the game palette.
int get_border_color(Symforge& s, int kind) {
  auto& scr = s.scr();
  scr.clear(0);
  use_game_palette(s);
  const char* titles[] = {"SELECT COLOR FOR NEW BORDER AROUND EXISTING TERRAIN SYMBOLS",
                          "SELECT COLOR FOR NEW BORDER AROUND EXISTING UNIT SYMBOLS",
                          "SELECT THE 'BLANK' COLOR TO REPLACE ALL EXISTING SYMBOL COLORS"};
  title_bar(s, titles[std::clamp(kind, 1, 3) - 1]);
  scr.bar(350, 30, 425, 386, s.white);
  for (int i = 0; i < 16; ++i) {
    scr.bar(385, 35 + 22 * i, 405, 51 + 22 * i, i);
    scr.rectangle(385, 35 + 22 * i, 405, 51 + 22 * i, s.black);
  }
  auto arrow = [&](int i, bool on) {
    const int y = 43 + 22 * i, col = on ? s.black : s.white;
    scr.line(358, y, 380, y, col);
    scr.line(376, y - 3, 380, y, col);
    scr.line(376, y + 3, 380, y, col);
  };
  int cur = 0;
  arrow(cur, true);
  tk::draw_mouse_cursor(s.ui);
  tk::get_mouse_position(s.ui);
  int lx = s.ui.out.cx, ly = s.ui.out.dx;
  auto move_to = [&](int next) {
    arrow(cur, false);
    cur = (next + 16) % 16;
    arrow(cur, true);
  };
  while (true) {
    const int k = tk::poll_input(s.ui);
    if (k == 13 || k == kLeftClick) break;
    if (k == kDown || k == kRight) move_to(cur + 1);
    if (k == kUp || k == kLeft) move_to(cur - 1);
    if (k != 0) continue;
    tk::get_mouse_position(s.ui);
    const int px = s.ui.out.cx, py = s.ui.out.dx;
    if (px == lx && py == ly) continue;
    lx = px;
    ly = py;
    if (px >= 351 && px <= 424 && py >= 37 && py <= 384) move_to(std::min((py - 37) / 22, 15));
  }
  tk::erase_mouse_cursor(s.ui);
  use_menu_palette(s);
  tool_background(s);
  return cur;
}

// The symbol file of a type, or nothing (reported) when it is not there.
std::optional<Bytes> read_symbol_file(Symforge& s, char type) {
  const std::string file = formats::set_filename(s.file_name, type);
  auto bytes = plat::files::read_all(file);
  if (!bytes) message(s, "FILE ERROR! Can not open original symbol file " + file + "!  Hit any to abort.");
  return bytes;
}

// The record conversion frame: the file read, converted with the running record number shown, and
// replaced (terrain together with its new header). False when nothing was changed.
template <typename Convert>
bool convert_file(Symforge& s, char type, Convert convert, const std::optional<formats::SetHeader>& new_header) {
  const auto bytes = read_symbol_file(s, type);
  if (!bytes) return false;
  Bytes out;
  {
    tk::ShownPanel box(s.ui, {.box = {199, 108, 441, 170},
                              .style = {.fill = s.white, .frame = s.magenta},
                              .lines = {{"WORKING ON SYMBOL NUMBER:", 125, s.black, 220}}});
    out = convert(*bytes, [&](size_t n) {
      char num[16];
      std::snprintf(num, sizeof num, "%3i", static_cast<int>(n + 1));
      s.scr().bar(307, 150, 331, 157, s.white);
      s.scr().text(307, 150, s.blue, num);
    });
  }
  const std::string file = formats::set_filename(s.file_name, type);
  const bool ok = type == 'T' && new_header ? formats::replace_terrain_and_header(file, out, s.file_name, *new_header)
                                            : plat::files::write_atomic(file, out);
  if (!ok) {
    message(s, "FILE ERROR! Can not replace symbol file " + file + ".  Nothing changed.  Hit any to abort.");
    return false;
  }
  if (type == 'T' && new_header) s.header = *new_header;
  return true;
}

formats::SymbolKind kind_of(char type) { return type == 'T' ? formats::SymbolKind::terrain : formats::SymbolKind::unit; }

// Here level counts from 0, one less than the number in the menus. The result is that of
// convert_file, which lets callers skip the units after a failed terrain pass.
bool resize_pass(Symforge& s, char type, int level, const formats::LevelChange& c) {
  const auto sides = terrain_sides(s);
  const auto diag = diagnostics(s);
  std::optional<formats::SetHeader> h;
  // Only the terrain pass works out a new header; with units h stays empty and the set's header is
  // left alone.
  if (type == 'T') h = formats::header_after_resize(s.header, level, c);
  return convert_file(
      s, type,
      [&](const Bytes& in, const formats::RecordProgress& progress) {
        return formats::resize_level_in_file(in, kind_of(type), sides, level, c, diag, progress);
      },
      h);
}

// AUTO EXPAND / AUTO SHRINK: the factor, the confirmation, terrain then (BOTH) units with the factor the
// terrain pass used.
void change_by_multiple(Symforge& s, int level, int type, bool expand) {
  std::vector<std::string> items;
  for (int m = 2; m <= 6; ++m) items.push_back((expand ? "" : "1/") + std::to_string(m));
  // The list starts at factor 2, so one is added to the row: the third row reads 4 or 1/4 and
  // gives 3 + 1 = 4.
  const int m = box_menu(s, {187, 108, 453, 250}, expand ? "SELECT MULTIPLICATION FACTOR" : "RELATIVE SIZE OF NEW SYMBOLS",
                         items) + 1;
  if (!confirm_action(s)) return;
  formats::LevelChange c{expand ? formats::Resize::expand_by : formats::Resize::shrink_by, m};
  // Units alone use the chosen factor as it is, with no terrain pass to match.
  if (type == 2) {
    resize_pass(s, 'U', level, c);
    return;
  }
  // Must be worked out before the terrain pass, because that pass replaces s.header on success and
  // the answer would then be based on the new size.
  const int used = formats::factor_used(s.header, level, c);
  // Stops when the terrain pass failed or when only terrain was asked for, so with BOTH a failure
  // leaves the units unchanged.
  if (!resize_pass(s, 'T', level, c) || type != 3) return;
  c.amount = used;
  resize_pass(s, 'U', level, c);
}

formats::Edge pick_edges(Symforge& s, bool expand) {
  const std::vector<std::string> items =
      expand ? std::vector<std::string>{"ADD TO ALL SIDES EVENLY", "ADD TO TOP EDGE ONLY", "ADD TO BOTTOM EDGE ONLY",
                                        "ADD TO LEFT EDGE ONLY", "ADD TO RIGHT EDGE ONLY"}
             : std::vector<std::string>{"TRIM FROM ALL SIDES EVENLY", "TRIM FROM TOP EDGE ONLY", "TRIM FROM BOTTOM EDGE ONLY",
                                        "TRIM FROM LEFT EDGE ONLY", "TRIM FROM RIGHT EDGE ONLY"};
  // The row less one is used directly as the Edge value, so the order of these items must stay
  // that of the enumeration: row 1, all sides, is value 0.
  return static_cast<formats::Edge>(
      box_menu(s, {175, 108, 465, 250}, expand ? "SYMBOL ENLARGEMENT OPTIONS" : "SYMBOL TRIM OPTIONS", items) - 1);
}

// EXPAND BY FIXED AMOUNT / TRIM SYMBOL BY FIXED AMOUNT.
void change_by_fixed_amt(Symforge& s, int level, int type, bool expand) {
  // BOTH starts with terrain; the unit pass follows at the end with its own questions.
  const char first = type == 2 ? 'U' : 'T';
  formats::LevelChange c{expand ? formats::Resize::add_border : formats::Resize::trim_border, 1};
  // A colour is needed only for added pixels, so trimming does not ask for one.
  if (expand) c.colour = static_cast<uint8_t>(get_border_color(s, first == 'T' ? 1 : 2));
  // Sides are offered for units only. Terrain keeps the edge value that LevelChange starts with.
  if (first == 'U') c.edge = pick_edges(s, expand);
  const char* add_titles[] = {"PICK NEW 'BORDER' WIDTH", "PICK WIDTH TO ADD TO TOP EDGE", "PICK WIDTH TO ADD TO BOTTOM EDGE",
                              "PICK WIDTH TO ADD TO LEFT EDGE", "PICK WIDTH TO ADD TO RIGHT EDGE"};
  const char* trim_titles[] = {"PICK WIDTH TO TRIM FROM EACH EDGE", "PICK WIDTH TO TRIM FROM TOP EDGE",
                               "PICK WIDTH TO TRIM FROM BOTTOM EDGE", "PICK WIDTH TO TRIM FROM LEFT EDGE",
                               "PICK WIDTH TO TRIM FROM RIGHT EDGE"};
  // The edge picks the title, so both title lists must follow the same order as the items in
  // pick_edges.
  const int e = static_cast<int>(c.edge);
  // The row number is the width itself, from 1 to 5 pixels.
  c.amount = box_menu(s, {167, 108, 473, 250}, expand ? add_titles[e] : trim_titles[e], {"1", "2", "3", "4", "5"});
  if (!confirm_action(s)) return;
  // The units are reached only for BOTH and only after the terrain files were replaced.
  if (!resize_pass(s, first, level, c) || type != 3) return;
  // The unit pass of BOTH: its own border colour and sides, the same width, no second confirmation.
  if (expand) c.colour = static_cast<uint8_t>(get_border_color(s, 2));
  // Asked anew because the terrain pass used no chosen side, while units may grow or shrink on a
  // single one.
  c.edge = pick_edges(s, expand);
  resize_pass(s, 'U', level, c);
}

void change_zoom_size(Symforge& s) {
  const int level = box_menu(s, {191, 108, 449, 230}, "SELECT ZOOM LEVEL TO ADJUST", {"1", "2", "3", "CANCEL AND RETURN"});
  if (level == 4) return;
  const int type = pick_type(s);
  if (type == 4) return;
  int option;
  {
    const char* lines[] = {"WHEN USING THE AUTO EXPAND OR AUTO SHRINK FEATURES, THE EXISTING",
                           "SYMBOLS WILL BE AUTOMATICALLY SIZED BY THE COMPUTER BY THE DESIRED",
                           "AMOUNT.  WHEN SHRINKING SYMBOLS, SOME RESOLUTION MAY BE LOST.",
                           "WHEN USING FIXED AMOUNT CHANGES, THE APPROPRIATE NUMBER OF PIXELS",
                           "WILL BE EITHER ADDED AROUND THE EXISTING SYMBOLS (AS A BLANK",
                           "BORDER), OR ERASED FROM THE SYMBOL EDGES.  NO ATTEMPT WILL BE MADE",
                           "TO ADJUST OR REDRAW THE SYMBOLS."};
    std::vector<tk::PanelText> note;
    for (int i = 0; i < 7; ++i) note.push_back({lines[i], 265 + 12 * i, s.black, 51});
    tk::ShownPanel shown(s.ui, note_box(s, {35, 257, 605, 355}, note));
    option = box_menu(s, {183, 108, 457, 250}, "SIZE MODIFICATION OPTIONS",
                      {"AUTO EXPAND (2X, 3X, 4X, ...)", "EXPAND BY FIXED AMOUNT", "AUTO SHRINK (1/2, 1/3 OR 1/4)",
                       "TRIM SYMBOL BY FIXED AMOUNT"});
  }
  if (option == 1 || option == 3) change_by_multiple(s, level - 1, type, option == 1);
  else change_by_fixed_amt(s, level - 1, type, option == 2);
}

void blank_out_a_zoom_level(Symforge& s) {
  // The highlight starts on row 4, so pressing Enter at once cancels.
  const int level = box_menu(s, {191, 108, 449, 230}, "SELECT ZOOM LEVEL TO BLANK", {"1", "2", "3", "CANCEL AND RETURN"}, 4);
  if (level == 4) return;
  const int type = pick_type(s);
  if (type == 4) return;
  // Asked once, so with BOTH the terrain and the units are blanked in the same colour.
  const auto colour = static_cast<uint8_t>(get_border_color(s, 3));
  const auto sides = terrain_sides(s);
  const auto diag = diagnostics(s);
  for (char t : {'T', 'U'}) {
    // Skips terrain when only units were chosen and units when only terrain was; type 3 lets both
    // through.
    if ((t == 'T' && type == 2) || (t == 'U' && type == 1)) continue;
    // Each type is confirmed separately. With BOTH, a refusal at the units ends the tool but
    // leaves the terrain already blanked.
    if (!confirm_action(s)) return;
    // No header is passed, since blanking changes colours and not sizes. The result is not used: a
    // failed terrain pass has been reported, and the units are still offered.
    convert_file(
        s, t,
        [&](const Bytes& in, const formats::RecordProgress& progress) {
          return formats::blank_level_in_file(in, kind_of(t), sides, level - 1, colour, diag, progress);
        },
        std::nullopt);
  }
}

void copy_a_zoom_level(Symforge& s) {
  auto& scr = s.scr();
  const tk::Rect intro{27, 108, 613, 159};
  tk::draw_box(scr, intro, {.fill = s.white, .frame = s.magenta});
  scr.text(35, 116, s.black, "THIS ROUTINE COPIES THE SYMBOL SET FROM ONE ZOOM LEVEL TO ANOTHER.");
  scr.text(35, 130, s.black, "THE SIZE OF THE COPIED SYMBOLS IS NOT CHANGED (SO THE NEW ZOOM LEVEL");
  scr.text(35, 144, s.black, "BECOMES THAT OF THE ORIGINAL).");
  // The three choices side by side, each active in turn (white, blue items) or finished (light grey, the
  // choice in yellow); the page is drawn anew when the tool ends.
  const tk::Panel panels[3] = {tool_box(s, {27, 178, 221, 280}, "SYMBOL SET TYPE", {"TERRAIN", "UNITS", "BOTH"}),
                               tool_box(s, {221, 178, 418, 280}, "COPY FROM ZOOM LEVEL", {"1", "2", "3"}),
                               tool_box(s, {418, 178, 613, 280}, "COPY TO ZOOM LEVEL", {"1", "2", "3"})};
  auto shown_as = [&](const tk::Panel& p, bool active, int chosen) {
    tk::Panel out = p;
    out.restore = false;
    out.current = chosen;
    if (active) return out;
    out.style.fill = 0;
    for (size_t i = 0; i < out.items.size(); ++i)
      out.items[i].colour = static_cast<int>(i) + 1 == chosen ? s.yellow : s.dk_gray;
    return out;
  };
  int choice[3] = {1, 1, 1};
  while (true) {
    for (int i = 0; i < 3; ++i) shown_as(panels[i], false, choice[i]).draw(scr);
    for (int i = 0; i < 3; ++i) {
      choice[i] = shown_as(panels[i], true, choice[i]).run(s.ui);
      shown_as(panels[i], false, choice[i]).draw(scr);
    }
    tk::Panel act = tool_box(s, {27, 281, 613, 383}, "SELECT ACTION",
                             {"BEGIN COPYING NOW", "CHANGE SET TYPE AND ZOOM LEVEL VALUES", "OOPS!  ABORT AND RETURN"});
    act.restore = false;
    const int a = act.run(s.ui);
    if (a == 3) return;
    if (a == 1) break;
  }
  const int from = choice[1] - 1, to = choice[2] - 1;
  tk::Panel switching = tool_box(s, {107, 108, 533, 220}, "IF DESIRED, THE TWO ZOOM LEVELS MAY BE SWITCHED.",
                                 {"COPY - DO NOT SWITCH", "SWITCH ZOOM LEVELS", "ABORT AND RETURN"});
  switching.lines = {{"IN EFFECT EACH ZOOM WILL BE COPIED TO THE OTHER.", 132, s.black}};
  switching.first_y = 160;
  const int sw = switching.run(s.ui);
  if (sw == 3 || !confirm_action(s)) return;
  if (from == to) return;  // nothing to copy
  const bool swap = sw == 2;
  const auto sides = terrain_sides(s);
  const auto diag = diagnostics(s);
  for (char t : {'T', 'U'}) {
    if ((t == 'T' && choice[0] == 2) || (t == 'U' && choice[0] == 1)) continue;
    std::optional<formats::SetHeader> h;
    if (t == 'T') h = formats::header_after_copy(s.header, from, to, swap);
    if (!convert_file(
            s, t,
            [&](const Bytes& in, const formats::RecordProgress& progress) {
              return formats::copy_level_in_file(in, kind_of(t), sides, from, to, swap, diag, progress);
            },
            h))
      return;
  }
}

// `write_sym_names_to_file` for one type: the list's text, or nothing (reported).
std::optional<std::string> name_list(Symforge& s, char type, bool printer) {
  // The header is read from the set file again rather than taken from s.header. A file that cannot
  // be read and one that cannot be parsed end in the same message.
  const auto header = plat::files::read_all(s.file_name);
  const auto h = header ? formats::parse_set_header(*header) : std::nullopt;
  if (!h) {
    message(s, "FILE ERROR! Can not open original set file " + s.file_name + "!  Hit any to abort.");
    return std::nullopt;
  }
  const auto bytes = read_symbol_file(s, type);
  if (!bytes) return std::nullopt;
  return formats::symbol_name_list(*bytes, kind_of(type), *h, printer);
}

void print_symbol_names(Symforge& s) {
  const int type = pick_type(s);
  if (type == 4) return;
  int out;
  {
    tk::ShownPanel note(s.ui, note_box(s, {150, 240, 490, 300},
                                       {{"FILE OUTPUT IS ALWAYS WRITTEN TO STANDARD FILE NAMES:", 250, s.black, 164},
                                        {"TERRAIN - TERNAMES.TXT", 266, s.black, 220},
                                        {"UNITS - UNINAMES.TXT", 280, s.black, 220}}));
    out = box_menu(s, {211, 108, 429, 190}, "OUTPUT SYMBOL NAMES TO", {"FILE", "PRINTER"});
  }
  std::vector<char> types;
  if (type != 2) types.push_back('T');
  if (type != 1) types.push_back('U');
  if (out == 1) {
    for (char t : types) {
      const auto text = name_list(s, t, false);
      if (!text) return;
      const std::string file = t == 'T' ? "TERNAMES.TXT" : "UNINAMES.TXT";
      if (!plat::files::write_atomic(file, Bytes(text->begin(), text->end()))) {
        message(s, "FILE ERROR! Can not open " + file + " output file!   Hit any to abort.");
        return;
      }
    }
    return;
  }
  std::string all;
  for (char t : types) {
    const auto text = name_list(s, t, true);
    if (!text) return;
    if (!all.empty()) all += "\r\n\r\n";
    all += *text;
  }
  plat::PrintJob job(s.ui.p);
  const bool took = job.print(all);
  if (!job.finish() || !took) message(s, "PRINTER ERROR!  Hit any to abort.");
}

}  // namespace

// Loops until RETURN, which is also the row highlighted at the start. The tools give back no
// result, so after an error or a cancel the user is here again.
void set_adjustment_menu(Symforge& s) {
  while (true) {
    // Repainted on each round because copy_a_zoom_level draws its panels directly on the page and
    // leaves them there.
    tool_background(s);
    const int pick = box_menu(s, {169, 108, 471, 250}, "SELECT SET EDITING OPTION",
                              {"COPY ONE ZOOM LEVEL TO ANOTHER", "CHANGE DISPLAY SIZE OF A ZOOM LEVEL",
                               "'BLANK OUT' A ZOOM LEVEL", "PRINT OUT SYMBOL NAMES", "RETURN"},
                              5);
    if (pick == 5) return;
    if (pick == 1) copy_a_zoom_level(s);
    if (pick == 2) change_zoom_size(s);
    if (pick == 3) blank_out_a_zoom_level(s);
    if (pick == 4) print_symbol_names(s);
  }
}

}  // namespace symforge
