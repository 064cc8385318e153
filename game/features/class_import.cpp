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

constexpr int kX = 300, kY = 100;

tk::BoxStyle import_style(Game& g) { return {.fill = g.white, .frame = g.red}; }

void title(Game& g, tk::Box& box, int x, int y, const char* text) {
  g.scr().text(x, y, g.red, text);
  box.rule(kY + 36);
}

void explain(Game& g, int x, int y, const char* text) { g.scr().text(x, y, g.dk_gray, text); }
void choice(Game& g, int x, int y, const char* text) { g.scr().text(x, y, g.blue, text); }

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
  notice_box(g, 120, 200, 520, 265, {{0, what}, {0, "NOTHING WAS IMPORTED."}, {0, "PLEASE HIT ANY KEY..."}}, 212, 15);
}

void redraw_command_bar_after_import(Game& g) {
  draw_command_bar(g);
  highlight_item(g, 4);
}

struct Run {
  Game& g;
  std::map<std::string, int> remembered;  // file symbol names resolved by a confirmed or chosen match
};

}  // namespace

int ask_import_layout(Game& g, int x, int y) {
  int pick;
  {
    tk::Box box(g.scr(), {x, y, x + 168, y + 90}, import_style(g));
    title(g, box, 320, 113, "IMPORT FILE TYPE");
    choice(g, 348, 150, "DELIMITED");
    choice(g, 340, 170, "FIXED-FIELD");
    pick = menu(g, x, y, 168, 150, 2, 1, 20);
  }
  if (pick == 2) return 0;
  tk::Box box(g.scr(), {x, y, x + 248, y + 120}, import_style(g));
  title(g, box, 344, 113, "DELIMITING CHARACTER");
  choice(g, 364, 150, "'TAB' DELIMITED");
  choice(g, 340, 170, "USE ANOTHER CHARACTER");
  explain(g, 320, 190, "(MOST FILES ARE EITHER TAB");
  explain(g, 320, 200, "OR COMMA DELINEATED.)");
  if (menu(g, x, y, 248, 150, 2, 1, 20) == 1) return 9;
  g.scr().bar(x + 1, y + 38, x + 247, y + 119, g.white);
  explain(g, 320, 150, "PLEASE ENTER THE CHARACTER");
  explain(g, 320, 165, "USED TO SEPARATE FIELDS IN");
  explain(g, 320, 180, "THE FILE (DEFAULT = COMMA)");
  g.scr().bar(406, 198, 440, 209, g.dk_brown);
  g.scr().text(416, 200, g.yellow, ",");
  const std::string t = enter_text(g, 1, 416, 200, 'A', ",");
  return t.empty() ? 0 : static_cast<uint8_t>(t[0]);
}

// The file name, or "" when the entry was left empty.
std::string ask_import_file(Game& g, int x, int y) {
  while (true) {
    tk::Box box(g.scr(), {x, y + 8, x + 256, y + 175}, import_style(g));
    g.scr().text(328, 121, g.red, "ENTER FILE NAME TO IMPORT");
    box.rule(y + 36);
    explain(g, 320, 150, "ENTER THE NAME OF THE FILE");
    explain(g, 320, 165, "CONTAINING THE INFORMATION");
    explain(g, 320, 180, "TO IMPORT (DO NOT ENTER ANY");
    explain(g, 320, 195, "DIRECTORY OR SUBDIRECTORY");
    explain(g, 320, 210, "NAMES)  INCLUDE EXTENSION:");
    g.scr().bar(366, 227, 490, 240, g.dk_brown);
    g.scr().text(344, 255, g.black, "HIT <ENTER> TO RETURN");
    const std::string name = enter_text(g, 13, 376, 230, 'A');
    if (name.empty()) return "";
    // Only a plain file of the game directory: no separators, no "..", nothing but a regular file.
    if (plat::files::is_plain_name(name) && g.game_dir.exists(name)) return name;
    g.scr().bar(x + 1, 140, x + 255, 220, g.white);
    g.scr().text(336, 170, g.red, "ERROR - FILE NOT FOUND!");
    g.scr().text(340, 190, g.red, "PLEASE HIT ANY KEY...");
    wait_key(g);
  }
}

void ask_field_widths(Game& g, ImportWidths& w, int x, int y) {
  w = ImportWidths{};
  tk::Box box(g.scr(), {x, y + 8, x + 216, y + 210}, import_style(g));
  g.scr().text(344, 121, g.red, "SET FIELD WIDTHS");
  box.rule(y + 36);
  explain(g, 320, 150, "ENTER THE FIELD WIDTHS");
  explain(g, 320, 165, "FOR THE FILE TO BE");
  explain(g, 320, 180, "IMPORTED (CHARACTERS).");
  explain(g, 320, 195, "THE DEFAULT VALES FOR");
  explain(g, 320, 210, "QET ARE SHOWN.");
  const char* items[] = {"UNIT NAME", "SYMBOL NAME", "PLAYER NAME", "CLASS VALUES", "       OK - DONE"};
  for (int i = 0; i < 5; ++i) choice(g, 320, 230 + 15 * i, items[i]);
  int* fields[] = {&w.name, &w.symbol, &w.player, &w.value};
  auto show = [&](int i) {
    g.scr().bar(478, 228 + 15 * i, 500, 238 + 15 * i, g.white);
    g.scr().text(480, 230 + 15 * i, g.blue, std::to_string(*fields[i]));
  };
  for (int i = 0; i < 4; ++i) show(i);
  int cur = 5;
  while ((cur = menu(g, x, y, 216, 230, 5, cur, 15)) != 5) {
    tk::highlight_generic_pick(g.ui, cur, x, 216, 230, 15);
    const int i = cur - 1;
    const std::string now = std::to_string(*fields[i]);
    g.scr().bar(478, 228 + 15 * i, 500, 238 + 15 * i, g.dk_brown);
    g.scr().text(480, 230 + 15 * i, g.yellow, now);
    const std::string t = enter_text(g, 2, 480, 230 + 15 * i, 'N', now);
    auto digit = [&](size_t k) { return k < t.size() ? static_cast<unsigned char>(t[k]) : 0; };
    *fields[i] = digits_to_number(digit(0), digit(1), 0);
    show(i);
  }
}

int ask_symbol_format(Game& g, int x, int y) {
  int pick;
  {
    tk::Box box(g.scr(), {x, y + 8, x + 200, y + 135}, import_style(g));
    g.scr().text(328, 121, g.red, "UNIT SYMBOL FORMAT");
    box.rule(y + 36);
    explain(g, 320, 150, "ARE THE UNIT SYMBOLS");
    explain(g, 320, 165, "ENTERED AS NUMBERS,");
    explain(g, 320, 180, "OR AS TEXT NAMES?");
    choice(g, 372, 200, "NUMBERS");
    choice(g, 360, 215, "TEXT NAMES");
    pick = menu(g, x, y, 200, 200, 2, 1, 15);
  }
  if (pick == 2) return 0;
  tk::Box box(g.scr(), {x, y + 8, x + 200, y + 135}, import_style(g));
  g.scr().text(324, 121, g.red, "FIRST SYMBOL NUMBER");
  box.rule(y + 36);
  explain(g, 324, 150, "IN THE FILE, IS THE");
  explain(g, 324, 165, "FIRST UNIT SYMBOL");
  explain(g, 324, 180, "NUMBER ZERO OR ONE?");
  choice(g, 384, 200, "ZERO");
  choice(g, 388, 215, "ONE");
  return menu(g, x, y, 200, 200, 2, 1, 15) == 1 ? 1 : 2;
}

int ask_append_or_replace(Game& g, ImportKind kind, int x, int y) {
  tk::Box box(g.scr(), {x, y + 8, x + 240, y + 180}, import_style(g));
  g.scr().text(360, 121, g.red, "APPEND NEW DATA");
  box.rule(y + 36);
  explain(g, 320, 150, "THE CURRENT GAME ALREADY");
  explain(g, 320, 165, kind == ImportKind::Classes ? "CONTAINS\tCLASS INFO." : "CONTAINS UNIT INFO.");
  explain(g, 320, 180, "DO YOU WANT TO\tREPLACE");
  explain(g, 320, 195, "THE CURRENT SET OR APPEND");
  explain(g, 320, 210, "THE FILE INFO TO THE");
  explain(g, 320, 225, "EXISTING SET?");
  choice(g, 324, 245, "REPLACE THE CURRENT SET");
  choice(g, 328, 260, "APPEND TO EXSITING SET");
  return menu(g, x, y, 240, 245, 2, 2, 15) == 1 ? 0 : 1;
}

int confirm_close_match(Game& g, const std::string& in_file, const std::string& close, NameKind kind, int x, int y) {
  tk::Box box(g.scr(), {x, y + 8, x + 264, y + 210}, import_style(g));
  g.scr().text(324, 121, g.red, kind == NameKind::Symbol ? "POSSIBLE MATCH: SYMBOL NAME" : "POSSIBLE MATCH: PLAYER NAME");
  box.rule(y + 36);
  explain(g, 320, 150, "NO EXACT MATCHES WERE FOUND");
  explain(g, 320, 165, "FOR THIS NAME IN THE FILE.");
  explain(g, 320, 180, "HOWEVER, THE FOLLOWING CLOSE");
  explain(g, 320, 195, "MATCH WAS IDENTIFIED:");
  g.scr().text(328, 220, g.black, "NAME IN FILE:");
  g.scr().text(328, 235, g.black, "CLOSE MATCH:");
  g.scr().text(440, 220, g.red, in_file);
  g.scr().text(440, 235, g.red, close);
  explain(g, 364, 255, "IS THIS MATCH OK?");
  if (kind == NameKind::Symbol) choice(g, 360, 275, "NO-MANUALLY SELECT");
  else choice(g, 364, 275, "NO-ADD NEW PLAYER");
  choice(g, 352, 290, "YES-ACCEPT THE MATCH");
  return menu(g, x, y, 264, 275, 2, 2, 15) == 2 ? 1 : 0;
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
