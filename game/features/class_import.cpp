// CLASS FILE IMPORT: the dialogues, symbol and player matching, and the all-or-nothing commit.
#include <algorithm>
#include <cstdio>
#include <map>
#include <string>

#include "formats/name_text.h"
#include "game/core/messages.h"
#include "game/features/class_import.h"
#include "game/features/features.h"
#include "game/shell/command_loop.h"
#include "game/units/units.h"
#include "platform/files.h"
#include "toolkit/box.h"
#include "toolkit/menu.h"

namespace zano {

namespace {

// Runs a class import from the first question to the changed class table. import_classes asks for
// layout, file and options, and every refusal comes before the first record is matched. Each
// record then gets its symbol and player through one shared Run, and the new classes gather in a
// list of their own until all are matched; new player names, however, enter the player table
// during matching. The class table is replaced or extended first and the pool matrix reshaped
// after it, because the new class count sets its width. kX and kY are the corner the dialogues
// open from.
constexpr int kX = 300, kY = 100;

// The import's boxes are described as they stand with their corner at (kX, kY), then moved to the corner
// asked for: a red frame, the red heading, a rule 36 rows below the corner, blue choices centred.
tk::Panel import_box(Game& g, const tk::Rect& box, tk::PanelText heading) {
  tk::Panel p = menu_box(g, box, g.red);
  p.title = std::move(heading);
  const int rule_at = kY + 36 - box.y1;
  p.decorate = [&g, rule_at](plat::Screen& s, const tk::Rect& b) {
    s.line(b.x1, b.y1 + rule_at, b.x2, b.y1 + rule_at, g.red);
  };
  return p;
}

// A grey line of explanation.
tk::PanelText explain(Game& g, int y, const char* text, int x = kX + 20) { return {text, y, g.dk_gray, x}; }

// A part of a box cleared for new text (no frame), drawn over the box that holds it.
tk::Panel cleared(Game& g, const tk::Rect& area) {
  return {.box = area, .style = {.fill = g.white, .frame = tk::kNoFrame}, .restore = false};
}

std::string trimmed(std::string s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\0')) s.pop_back();
  return s;
}
std::string lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}
std::string name_of(std::span<const uint8_t> a) { return trimmed(formats::name_text(a)); }

void message(Game& g, int x, const char* text) {
  g.scr().bar(0, 0, 639, 15, g.white);
  g.scr().text(x, 4, g.red, text);
}

void loading_message(Game& g) { message(g, 127, "LOADING IN INFORMATION FROM FILE, PLEASE WAIT..."); }

void import_notice(Game& g, const std::string& what) {
  notice_box(g, {120, 200, 520, 265}, {what, "NOTHING WAS IMPORTED.", "PLEASE HIT ANY KEY..."}, 212, 15);
}

void redraw_command_bar_after_import(Game& g) {
  draw_command_bar(g);
  highlight_item(g, 4);
}

// Lives for one import. The keys of remembered are the trimmed file names cut to 10 characters, so
// lookups and stores must cut alike. Exact matches are not stored, as they are found again without
// a question.
struct Run {
  Game& g;
  std::map<std::string, int> remembered;  // file symbol names resolved by a confirmed or chosen match
};

}  // namespace

int ask_import_layout(Game& g, int x, int y) {
  const int dx = x - kX, dy = y - kY;
  tk::Panel kind = import_box(g, {kX, kY, kX + 168, kY + 90}, {"IMPORT FILE TYPE", 113});
  kind.items = {{.label = "DELIMITED", .value = 1}, {.label = "FIXED-FIELD", .value = 0}};
  kind.first_y = 150;
  if (kind.moved(dx, dy).run(g.ui) == 0) return 0;

  tk::Panel delimiter = import_box(g, {kX, kY, kX + 248, kY + 120}, {"DELIMITING CHARACTER", 113});
  delimiter.lines = {explain(g, 190, "(MOST FILES ARE EITHER TAB"), explain(g, 200, "OR COMMA DELINEATED.)")};
  delimiter.items = {{.label = "'TAB' DELIMITED"}, {.label = "USE ANOTHER CHARACTER"}};
  delimiter.first_y = 150;
  tk::ShownPanel shown(g.ui, delimiter.moved(dx, dy));
  if (shown.choose() == 1) return 9;
  tk::Panel ask = cleared(g, {kX + 1, kY + 38, kX + 247, kY + 119});
  ask.lines = {explain(g, 150, "PLEASE ENTER THE CHARACTER"), explain(g, 165, "USED TO SEPARATE FIELDS IN"),
               explain(g, 180, "THE FILE (DEFAULT = COMMA)")};
  ask.moved(dx, dy).draw(g.scr());
  g.scr().bar(406 + dx, 198 + dy, 440 + dx, 209 + dy, g.dk_brown);
  g.scr().text(416 + dx, 200 + dy, g.yellow, ",");
  const std::string t = enter_text(g, 1, 416 + dx, 200 + dy, 'A', ",");
  return t.empty() ? 0 : static_cast<uint8_t>(t[0]);
}

// The file name, or "" when the entry was left empty.
std::string ask_import_file(Game& g, int x, int y) {
  const int dx = x - kX, dy = y - kY;
  tk::Panel box = import_box(g, {kX, kY + 8, kX + 256, kY + 175}, {"ENTER FILE NAME TO IMPORT", 121});
  box.lines = {explain(g, 150, "ENTER THE NAME OF THE FILE"),  explain(g, 165, "CONTAINING THE INFORMATION"),
               explain(g, 180, "TO IMPORT (DO NOT ENTER ANY"), explain(g, 195, "DIRECTORY OR SUBDIRECTORY"),
               explain(g, 210, "NAMES)  INCLUDE EXTENSION:"),  {"HIT <ENTER> TO RETURN", 255, g.black}};
  box = box.moved(dx, dy);
  tk::Panel not_found = cleared(g, {kX + 1, 140, kX + 255, 220});
  not_found.lines = {{"ERROR - FILE NOT FOUND!", 170, g.red, 336}, {"PLEASE HIT ANY KEY...", 190, g.red, 340}};
  not_found = not_found.moved(dx, dy);
  while (true) {
    const tk::ShownPanel shown(g.ui, box);
    g.scr().bar(366 + dx, 227 + dy, 490 + dx, 240 + dy, g.dk_brown);
    const std::string name = enter_text(g, 13, 376 + dx, 230 + dy, 'A');
    if (name.empty()) return "";
    // Only a plain file of the game directory: no separators, no "..", nothing but a regular file.
    if (plat::files::is_plain_name(name) && g.game_dir.exists(name)) return name;
    not_found.draw(g.scr());
    wait_key(g);
  }
}

void ask_field_widths(Game& g, ImportWidths& w, int x, int y) {
  w = ImportWidths{};
  tk::Panel box = import_box(g, {kX, kY + 8, kX + 216, kY + 210}, {"SET FIELD WIDTHS", 121});
  box.lines = {explain(g, 150, "ENTER THE FIELD WIDTHS"), explain(g, 165, "FOR THE FILE TO BE"),
               explain(g, 180, "IMPORTED (CHARACTERS)."), explain(g, 195, "THE DEFAULT VALES FOR"),
               explain(g, 210, "QET ARE SHOWN.")};
  box.items = {{.label = "UNIT NAME"}, {.label = "SYMBOL NAME"}, {.label = "PLAYER NAME"}, {.label = "CLASS VALUES"},
               {.label = "       OK - DONE"}};
  box.label_x = kX + 20;
  box.first_y = 230;
  box.step = 15;
  box = box.moved(x - kX, y - kY);
  tk::ShownPanel shown(g.ui, box);
  // Each width stands right of its item, on the item's row.
  const int field_x = box.box.x1 + 180;
  int* fields[] = {&w.name, &w.symbol, &w.player, &w.value};
  auto show = [&](int i) {
    const int row = box.item_y(i + 1);
    g.scr().bar(field_x - 2, row - 2, field_x + 20, row + 8, g.white);
    g.scr().text(field_x, row, g.blue, std::to_string(*fields[i]));
  };
  for (int i = 0; i < 4; ++i) show(i);
  int cur = 5;
  while ((cur = shown.choose(cur)) != 5) {
    tk::highlight_generic_pick(g.ui, cur, box.box.x1, box.box.x2 - box.box.x1, box.first_y, box.step);
    const int i = cur - 1;
    const int row = box.item_y(cur);
    const std::string now = std::to_string(*fields[i]);
    g.scr().bar(field_x - 2, row - 2, field_x + 20, row + 8, g.dk_brown);
    g.scr().text(field_x, row, g.yellow, now);
    const std::string t = enter_text(g, 2, field_x, row, 'N', now);
    auto digit = [&](size_t k) { return k < t.size() ? static_cast<unsigned char>(t[k]) : 0; };
    *fields[i] = digits_to_number(digit(0), digit(1), 0);
    show(i);
  }
}

int ask_symbol_format(Game& g, int x, int y) {
  const int dx = x - kX, dy = y - kY;
  tk::Panel format = import_box(g, {kX, kY + 8, kX + 200, kY + 135}, {"UNIT SYMBOL FORMAT", 121});
  format.lines = {explain(g, 150, "ARE THE UNIT SYMBOLS"), explain(g, 165, "ENTERED AS NUMBERS,"),
                  explain(g, 180, "OR AS TEXT NAMES?")};
  format.items = {{.label = "NUMBERS"}, {.label = "TEXT NAMES", .value = 0}};
  format.first_y = 200;
  format.step = 15;
  if (format.moved(dx, dy).run(g.ui) == 0) return 0;
  tk::Panel first = import_box(g, format.box, {"FIRST SYMBOL NUMBER", 121});
  first.lines = {explain(g, 150, "IN THE FILE, IS THE", kX + 24), explain(g, 165, "FIRST UNIT SYMBOL", kX + 24),
                 explain(g, 180, "NUMBER ZERO OR ONE?", kX + 24)};
  first.items = {{.label = "ZERO", .value = 1}, {.label = "ONE", .value = 2}};
  first.first_y = 200;
  first.step = 15;
  return first.moved(dx, dy).run(g.ui);
}

int ask_append_or_replace(Game& g, ImportKind kind, int x, int y) {
  tk::Panel box = import_box(g, {kX, kY + 8, kX + 240, kY + 180}, {"APPEND NEW DATA", 121, -1, 360});
  box.lines = {explain(g, 150, "THE CURRENT GAME ALREADY"),
               explain(g, 165, kind == ImportKind::Classes ? "CONTAINS\tCLASS INFO." : "CONTAINS UNIT INFO."),
               explain(g, 180, "DO YOU WANT TO\tREPLACE"),
               explain(g, 195, "THE CURRENT SET OR APPEND"),
               explain(g, 210, "THE FILE INFO TO THE"),
               explain(g, 225, "EXISTING SET?")};
  box.items = {{.label = "REPLACE THE CURRENT SET", .value = 0}, {.label = "APPEND TO EXSITING SET", .value = 1}};
  box.centre_x = kX + 116;
  box.first_y = 245;
  box.step = 15;
  box.current = 2;
  return box.moved(x - kX, y - kY).run(g.ui);
}

int confirm_close_match(Game& g, const std::string& in_file, const std::string& close, NameKind kind, int x, int y) {
  const bool symbol = kind == NameKind::Symbol;
  tk::Panel box = import_box(g, {kX, kY + 8, kX + 264, kY + 210},
                             {symbol ? "POSSIBLE MATCH: SYMBOL NAME" : "POSSIBLE MATCH: PLAYER NAME", 121});
  // The two labels, then the names beside them.
  box.lines = {explain(g, 150, "NO EXACT MATCHES WERE FOUND"),  explain(g, 165, "FOR THIS NAME IN THE FILE."),
               explain(g, 180, "HOWEVER, THE FOLLOWING CLOSE"), explain(g, 195, "MATCH WAS IDENTIFIED:"),
               {"NAME IN FILE:", 220, g.black, 328},            {"CLOSE MATCH:", 235, g.black, 328},
               {in_file, 220, g.red, 440},                      {close, 235, g.red, 440},
               explain(g, 255, "IS THIS MATCH OK?", 364)};
  box.lines_in_order = true;
  box.items = {{.label = symbol ? "NO-MANUALLY SELECT" : "NO-ADD NEW PLAYER", .value = 0},
               {.label = "YES-ACCEPT THE MATCH", .value = 1}};
  box.first_y = 275;
  box.step = 15;
  box.current = 2;
  return box.moved(x - kX, y - kY).run(g.ui);
}

namespace {

int match_symbol_name(Run& run, const std::string& field) {
  Game& g = run.g;
  const int count = std::min<int>(g.syms.last_unitsym_number, static_cast<int>(g.syms.sym_names.size()));
  if (count <= 0) return kNoClassSym;  // a set without unit symbols: nothing to ask
  const std::string s = trimmed(field);
  int possible = -1;
  for (int i = 0; i < count; ++i) {
    const std::string n = name_of(g.syms.sym_names[static_cast<size_t>(i)].name);
    if (n == s) return i;
    if (lower(n) == lower(s)) possible = i;
  }
  if (auto it = run.remembered.find(s.substr(0, 10)); it != run.remembered.end()) return it->second;
  if (possible >= 0 &&
      confirm_close_match(g, s, name_of(g.syms.sym_names[static_cast<size_t>(possible)].name), NameKind::Symbol, kX, kY) == 1) {
    run.remembered[s.substr(0, 10)] = possible;
    return possible;
  }
  message(g, 56, "           NOT FOUND.  PLEASE SELECT A MATCH FROM EXISTING SYMBOLS");
  g.scr().bar(56, 2, 56 + 8 * 10, 13, g.white);
  g.scr().text(56, 4, g.red, s);
  int pick;
  while ((pick = pick_from_list(g, ListKind::Symbols, 350)) < 0) {
  }
  run.remembered[s.substr(0, 10)] = pick;
  loading_message(g);
  return pick;
}

int match_player_name(Run& run, const std::string& field) {
  Game& g = run.g;
  const std::string p = trimmed(field);  // trailing blanks are not part of a name
  if (p.empty()) return kNoPlayer;
  int possible = -1, first_empty = -1;
  for (int j = 0; j < 20; ++j) {
    const auto& name = g.saved.players[static_cast<size_t>(j)].name;
    if (name[0] == 0) {
      first_empty = j;
      break;
    }
    const std::string n = name_of(name);
    if (n == p) return j;
    if (lower(n) == lower(p)) possible = j;
  }
  if (possible >= 0 &&
      confirm_close_match(g, p, name_of(g.saved.players[static_cast<size_t>(possible)].name), NameKind::Player, kX, kY) == 1)
    return possible;
  if (first_empty >= 0) {
    auto& name = g.saved.players[static_cast<size_t>(first_empty)].name;
    name.fill(0);
    std::copy_n(p.begin(), std::min<size_t>(p.size(), 12), name.begin());
    return first_empty;
  }
  message(g, 35, "NAME:              NOT FOUND!  SELECT AN EXISTING NAME OR DONE FOR NONE");
  g.scr().text(83, 4, g.red, p);
  const int pick = pick_from_list(g, ListKind::Players, 205);
  loading_message(g);
  return pick >= 0 ? pick : kNoPlayer;
}

// Takes the digits among the first three characters and skips the rest. With format 2, "12" gives
// symbol 11, and "0" gives -1 and so no symbol; with format 1, "12" stays 12.
int number_symbol(const Game& g, const std::string& field, int format) {
  int v = 0;
  for (size_t i = 0; i < field.size() && i < 3; ++i)
    if (field[i] >= '0' && field[i] <= '9') v = v * 10 + (field[i] - '0');
  if (v >= 250) return kNoClassSym;
  const int sym = format == 1 ? v : v - 1;
  // A number the set does not have is a class without symbol yet.
  if (sym < 0 || sym >= g.syms.last_unitsym_number || sym >= kEndClassSym) return kNoClassSym;
  return sym;
}

}  // namespace

void import_classes(Game& g) {
  const int separator = ask_import_layout(g, kX, kY);
  const std::string file = ask_import_file(g, kX, kY);
  if (file.empty()) {
    redraw_command_bar_after_import(g);
    return;
  }
  ImportWidths widths;
  if (separator == 0) ask_field_widths(g, widths, kX, kY);
  const auto bytes = g.game_dir.read_all(file);
  if (!bytes) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "File Error!  Could not open file %s.  Hit any key.", file.c_str());
    message(g, 40, buf);
    wait_key(g);
    redraw_command_bar_after_import(g);
    return;
  }
  const ImportRead read = read_import_file(*bytes, separator, widths);
  if (!read.error.empty() || read.records.empty()) {
    import_notice(g, read.error.empty() ? "THE FILE HOLDS NO COMPLETE RECORD." : read.error);
    redraw_command_bar_after_import(g);
    return;
  }
  const int n = static_cast<int>(read.records.size());
  message(g, 151, "SELECT/SET-UP FILE IMPORT CHARACTERISTICS.");
  const int k = class_count(g);
  const bool append = k > 0 && ask_append_or_replace(g, ImportKind::Classes, kX, kY) == 1;
  if ((append ? k : 0) + n > kMaxClasses) {
    import_notice(g, "MORE THAN 2000 CLASSES IN ALL.");
    redraw_command_bar_after_import(g);
    return;
  }
  // Replacing must not leave units, pools or stack symbols naming classes that are gone.
  if (!append && classes_in_use_from(g, n)) {
    import_notice(g, "UNITS, POOLS OR STACKS USE CLASSES THE FILE LACKS.");
    redraw_command_bar_after_import(g);
    return;
  }
  const int format = ask_symbol_format(g, kX, kY);

  Run run{g, {}};
  std::vector<unit_class> made;
  {
    tk::Box progress(g.scr(), {330, 425, 498, 470}, {.fill = g.blue, .frame = g.yellow});
    g.scr().text(350, 435, g.white, "WORKING ON LINE:");
    g.scr().text(406, 450, g.white, "OF");
    char buf[16];
    std::snprintf(buf, sizeof buf, "%4d", n);
    g.scr().text(438, 450, g.white, buf);
    loading_message(g);
    for (int r = 0; r < n; ++r) {
      std::snprintf(buf, sizeof buf, "%4d", r + 1);
      g.scr().bar(358, 448, 389, 457, g.blue);
      g.scr().text(358, 450, g.white, buf);
      const ImportRecord& rec = read.records[static_cast<size_t>(r)];
      unit_class c;
      c.name.fill(0);
      std::copy_n(rec.name.begin(), std::min<size_t>(rec.name.size(), 12), c.name.begin());
      c.sym = static_cast<uint8_t>(format == 0 ? match_symbol_name(run, rec.symbol) : number_symbol(g, rec.symbol, format));
      c.player = static_cast<uint8_t>(match_player_name(run, rec.player));
      c.value = rec.values;
      made.push_back(c);
    }
    if (separator != 0) wait_key_or_click(g);
  }
  // Checked above, before the player was asked for more.
  import_class_records(g, made, append);
  redraw_command_bar_after_import(g);
}

}  // namespace zano
