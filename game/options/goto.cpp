// GOTO: a hex by its printed label or a placename by its name, brought into view.
#include <string>

#include "game/shell/command_loop.h"
#include "game/core/main_screen.h"
#include "game/core/geometry.h"
#include "game/core/messages.h"
#include "game/map_view/view_moves.h"
#include "game/options/options.h"
#include "toolkit/box.h"
#include "toolkit/mouse.h"
#include "toolkit/text_entry.h"

namespace zano {

namespace {

// Reads up to max printable characters at (x, y) into the cleared field until Enter. Extended keys are
// read whole and ignored, so an arrow never lands in the label as two bytes.
std::string read_entry(Game& g, size_t max, int x, int y, bool capitals) {
  tk::KeysOnlyScreen keys_only(g.ui);
  std::string s;
  auto& scr = g.scr();
  while (true) {
    const int cx = x + 8 * static_cast<int>(s.size());
    tk::draw_text_cursor(g.ui, 1, cx, y + 6, g.yellow, g.dk_brown);
    const tk::Key read = tk::read_key(g.ui);
    tk::draw_text_cursor(g.ui, 0, cx, y + 6, g.yellow, g.dk_brown);
    if (tk::is_extended(read)) continue;
    if (read == tk::kEnter) return s;
    if (read == tk::kBackspace) {
      if (!s.empty()) {
        s.pop_back();
        const int bx = x + 8 * static_cast<int>(s.size());
        scr.bar(bx, y, bx + 7, y + 7, g.dk_brown);
      }
      continue;
    }
    int key = read;
    if (key < 32 || key > 126 || s.size() >= max) continue;
    if (capitals && key >= 'a') key -= 32;
    s.push_back(static_cast<char>(key));
    scr.text(cx, y, g.yellow, std::string(1, static_cast<char>(key)));
  }
}

bool all_digits(const std::string& s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// The grid position a label's column and row digits name, or kNoSuchHex when it is off the map.
int grid_hex(const Game& g, int col, int row) {
  if (col < 0 || row < 0 || col >= g.map.maxx || row >= g.map.maxy) return kNoSuchHex;
  return row * g.map.maxx + col;
}

bool three_digit_labels(const Game& g) {
  const int o = g.map.mapsheet_orientation;
  const bool cols_up = (o == 1 || o == 3), rows_up = (o == 1 || o == 2);
  return (rows_up && g.map.maxy + g.map.yoffset > 100) || (!rows_up && g.map.maxy > 100) ||
         (cols_up && g.map.maxx + g.map.xoffset > 100) || (!cols_up && g.map.maxx > 100);
}

}  // namespace

int hex_of_label(const Game& g, const std::string& typed) {
  if (g.map.maxx == 0 || typed.empty()) return kNoSuchHex;
  const std::string t = typed.substr(0, 6);
  // With MAPSHEETS off the screen shows plain hex numbers, so that is what is typed.
  if (g.opt.use_mapsheets == 0) {
    if (!all_digits(t)) return kNoSuchHex;
    const int v = std::stoi(t);
    return v < g.map.maxx * g.map.maxy ? v : kNoSuchHex;
  }
  const int o = g.map.mapsheet_orientation;
  const bool cols_up = (o == 1 || o == 3), rows_up = (o == 1 || o == 2);
  auto c = [&](size_t i) { return i < t.size() ? static_cast<uint8_t>(t[i]) : uint8_t{0}; };
  auto matches = [&](uint8_t typed_c, uint8_t sheet_c) { return typed_c == sheet_c || (typed_c == ' ' && sheet_c == 0); };
  for (size_t i = 0; i < g.map.mapsheets.size() && i < 10; ++i) {
    const auto& s = g.map.mapsheets[i];
    if (s.width == 0) break;
    if (!matches(c(0), s.sheet[0]) || !matches(c(1), s.sheet[1])) continue;
    if (t.size() < 6 || !all_digits(t.substr(2, 4))) return kNoSuchHex;
    const int cc = std::stoi(t.substr(2, 2)), rr = std::stoi(t.substr(4, 2));
    const int dc = cols_up ? cc - g.map.xoffset : g.map.xoffset - cc;
    const int dr = rows_up ? rr - g.map.yoffset : g.map.yoffset - rr;
    // A label past its own sheet names no hex, even where the grid goes on into the next sheet.
    if (dc < 0 || dr < 0 || dc >= s.width || dr >= s.height) return kNoSuchHex;
    return grid_hex(g, dc + s.startx, dr + s.starty);
  }
  int cc, rr;
  if (t.size() == 6 && three_digit_labels(g)) {
    if (!all_digits(t)) return kNoSuchHex;
    cc = std::stoi(t.substr(0, 3));
    rr = std::stoi(t.substr(3, 3));
  } else {
    const std::string d = t.substr(0, 5);  // a sixth character is not part of the two-digit form
    if (!all_digits(d)) return kNoSuchHex;
    const int v = std::stoi(d);
    cc = v / 100;
    rr = v % 100;
  }
  const int col = cols_up ? cc - g.map.xoffset : g.map.xoffset - cc;
  const int row = rows_up ? rr - g.map.yoffset : g.map.yoffset - rr;
  return grid_hex(g, col, row);
}

int hex_of_placename(const Game& g, const std::string& typed) {
  std::array<uint8_t, 12> want{};
  for (size_t i = 0; i < typed.size() && i < 12; ++i) {
    uint8_t b = static_cast<uint8_t>(typed[i]);
    want[i] = b >= 'a' ? static_cast<uint8_t>(b - 32) : b;
  }
  for (const auto& city : g.map.cities) {
    if (city.loc == kEndLoc) break;
    bool same = true;
    for (int i = 0; i < 12 && same; ++i) {
      const uint8_t b = city.name[i];
      same = (b >= 'a' ? static_cast<uint8_t>(b - 32) : b) == want[i];
    }
    if (same) return city.loc;
  }
  return kNoSuchHex;
}

int goto_hex_entry(Game& g) {
  std::string typed;
  {
    tk::Box box(g.scr(), {250, 50, 382, 70}, {.fill = g.white, .frame = g.magenta});
    g.scr().text(260, 55, g.black, "HEX # :");
    g.scr().bar(320, 53, 376, 64, g.dk_brown);
    typed = read_entry(g, 6, 324, 55, false);
  }
  return hex_of_label(g, typed);
}

int goto_placename_entry(Game& g) {
  std::string typed;
  {
    tk::Box box(g.scr(), {249, 50, 439, 70}, {.fill = g.white, .frame = g.magenta});
    g.scr().text(259, 55, g.black, "NAME :");
    g.scr().bar(308, 53, 419, 64, g.dk_brown);
    typed = read_entry(g, 12, 315, 55, true);
  }
  return hex_of_placename(g, typed);
}

int goto_command(Game& g, bool in_cursor) {
  tk::Panel panel = drop_down(g, letter_item('G'), {218, 20, 408, 65});
  panel.items = {{.label = "GOTO A HEX"}, {.label = "GOTO A PLACENAME"}};
  panel.first_y = 30;
  const int pick = panel.run(g.ui);
  const int h = pick == 1 ? goto_hex_entry(g) : goto_placename_entry(g);
  if (h == kNoSuchHex || h < 0 || h >= hex_count(g)) {
    tk::Panel error = menu_box(g, {200, 50, 524, 85}, g.red);
    error.title = tk::PanelText{
        pick == 1 ? "ERROR-THE HEX ENTERED DOES NOT EXIST!" : "ERROR-THE NAME ENTERED DOES NOT EXIST!", 55, -1, 214};
    error.lines = {{"PLEASE HIT ANY KEY TO CONTINUE.", 70}};
    const tk::ShownPanel shown(g.ui, error);
    wait_key(g);
    return -1;
  }
  // Inside the hex cursor the redraw keeps the highlighted hexes of the command that runs it.
  if (!check_hex_in_view(g, h, true, 1)) centre_view_on_hex(g, h, 1, in_cursor ? 2 : 1);
  return h;
}

void register_options(Game& g) {
  register_command(g, 'G', [](Game& gm) {
    goto_command(gm);
    return false;
  });
  register_command(g, 'O', [](Game& gm) {
    options_menu(gm);
    return false;
  });
  g.hooks().goto_hex = [](Game& gm) { return goto_command(gm, true); };
}

}  // namespace zano
