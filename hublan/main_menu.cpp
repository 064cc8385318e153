// The main menu screens: the five choices, the file lists with their titles, the new game's title.
#include <algorithm>
#include <string>
#include <vector>

#include "hublan/hublan.h"
#include "platform/files.h"
#include "toolkit/box.h"
#include "toolkit/mouse.h"
#include "toolkit/paged_list.h"
#include "toolkit/palette.h"
#include "toolkit/panel.h"

namespace hublan {

namespace {

constexpr int kPageEntries = 14;

tk::BoxStyle framed(const Hublan& h, int frame) { return {.fill = h.white, .frame = frame}; }

int centred_x(const std::string& s) { return 320 - static_cast<int>(s.size()) * 4; }

// A message in a red-framed box, until a key (keys typed before it do not answer it).
void message(Hublan& h, const std::string& line1, const std::string& line2) {
  tk::message_box(h.ui,
                  {.box = {100, 200, 540, 260},
                   .style = framed(h, h.red),
                   .title = tk::PanelText{line1, 212},
                   .lines = {{line2, 226, h.black}, {"HIT ANY KEY...", 242, h.blue}}},
                  {.flush_first = true, .buttons = ""});
}

// A reason another program gave for sending the user here (a saved game that could not be opened), over
// the main menu until a key: broken at blanks into lines the box holds.
void notice(Hublan& h, const std::string& text) {
  constexpr size_t kWidth = 62;
  std::vector<std::string> lines;
  std::string line;
  size_t at = 0;
  while (at < text.size() && lines.size() < 4) {
    const size_t blank = text.find(' ', at);
    std::string word = text.substr(at, blank == std::string::npos ? std::string::npos : blank - at);
    at = blank == std::string::npos ? text.size() : blank + 1;
    for (char& c : word)
      if (c < 32 || c > 126) c = ' ';
    if (word.empty()) continue;
    if (!line.empty() && line.size() + 1 + word.size() > kWidth) {
      lines.push_back(line);
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word.substr(0, kWidth);
  }
  if (!line.empty() && lines.size() < 4) lines.push_back(line);
  const int y0 = 316, bottom = y0 + 12 + 14 * static_cast<int>(lines.size()) + 26;
  tk::Box box(h.scr(), {60, y0, 580, bottom}, framed(h, h.red));
  for (size_t i = 0; i < lines.size(); ++i)
    h.scr().text(centred_x(lines[i]), y0 + 12 + 14 * static_cast<int>(i), h.red, lines[i]);
  h.scr().text(centred_x("HIT ANY KEY..."), bottom - 18, h.blue, "HIT ANY KEY...");
  tk::flush_keys(h.ui);
  h.ui.p.read_key();
}

// Starts a program of the suite; one that is missing or cannot be run gets a box naming it, and the user
// is back in the menu instead of the suite ending.
bool startable(Hublan& h, const std::string& program) {
  if (h.ui.p.can_start(program)) return true;
  std::string name = program;
  for (char& c : name)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  message(h, "THE PROGRAM " + name + " CAN NOT BE STARTED:", "IT IS NOT INSTALLED OR CAN NOT BE RUN.");
  return false;
}

void start(Hublan& h, const std::string& program) {
  if (startable(h, program)) h.ui.p.exec(program, {});
}

// One file from the list, page by page: MORE turns the page (from the last back to the first), so do
// PgUp/PgDn, Home and End. -1 when the user returns (the item, F1 or Esc).
int pick_file(Hublan& h, const std::string& title, const std::vector<ListedFile>& files) {
  constexpr int kRow0 = 90, kDy = 20;
  const int total = static_cast<int>(files.size());
  auto row_item = [](const char* label, int colour, int code, tk::FooterRole role, int key) {
    return tk::FooterItem{.label = label, .colour = colour, .code = code, .role = role, .key = key};
  };
  // A row of the box as the menus highlight it: the band 5 pixels in, the pointer 10 pixels in.
  auto place_row = [](tk::FooterItem& item, int y) {
    item.x = 130;
    item.y = y;
    item.band = {105, y - 2, 535, y + 10};
    item.pointer = {110, y - 6, 530, y + 13};
  };

  tk::ListLayout layout;
  layout.rows = kPageEntries;
  layout.columns = {{.text_x = 130, .band_x1 = 105, .band_x2 = 535, .ptr_x1 = 110, .ptr_x2 = 530}};
  layout.row_y0 = kRow0;
  layout.row_dy = kDy;
  layout.band_dy1 = -2;
  layout.band_dy2 = 10;
  layout.ptr_origin = kRow0 - 6;
  layout.ptr_y1 = kRow0 - 3;
  layout.ptr_y2 = kRow0 - 6 + kPageEntries * kDy - 1;
  layout.nav = tk::ListNav::Ring;
  layout.esc_code = -1;

  tk::Box box(h.scr(), {100, 50, 540, 430}, framed(h, h.magenta));
  tk::ListHooks hooks;
  hooks.draw_page = [&](tk::PagedList& list) {
    box.redraw();
    h.scr().text(centred_x(title), 62, h.magenta, title);
    box.rule(76);
    const bool paged = total > kPageEntries;
    if (paged) {
      const std::string page = "PAGE " + std::to_string(list.first() / kPageEntries + 1) + " OF " +
                               std::to_string((total + kPageEntries - 1) / kPageEntries);
      h.scr().text(centred_x(page), 414, h.black, page);
    }
    // MORE and RETURN follow the page's last entry.
    const int next_row = kRow0 + kDy * list.on_page();
    place_row(list.footer()[0], next_row);
    place_row(list.footer()[1], paged ? next_row + kDy : next_row);
  };
  hooks.draw_entry = [&](int i, int x, int y) {
    h.scr().text(x, y, h.blue, files[i].name);
    h.scr().text(x + 100, y, h.black, files[i].title);
  };
  tk::PagedList list(h.ui, layout,
                     {row_item("MORE", h.blue, 0, tk::FooterRole::More, 0),
                      row_item("RETURN TO MAIN MENU", h.blue, -1, tk::FooterRole::Choice, tk::F1)},
                     total, hooks);
  list.open(tk::ListPos::entry(0));
  return list.run();
}

// The new game's title in text_array; false when the user leaves with Esc.
bool ask_title(Hublan& h, std::string& title) {
  const tk::ShownPanel box(h.ui, {.box = {150, 190, 490, 270},
                                 .style = framed(h, h.magenta),
                                 .decorate = [field = h.dk_brown](plat::Screen& s, const tk::Rect&) { s.bar(235, 220, 405, 232, field); },
                                 .title = tk::PanelText{"TITLE OF THE NEW GAME:", 202},
                                 .lines = {{"ENTER STARTS THE GAME, ESC RETURNS", 250, h.blue}}});
  h.ui.text_array.fill(0);
  if (tk::enter_text(h.ui, 20, 240, 222, {h.yellow, h.dk_brown, 'A'}) == tk::kEsc) return false;
  title.clear();
  for (int i = 0; i < 20 && h.ui.text_array[i] != 0; ++i) title.push_back(static_cast<char>(h.ui.text_array[i]));
  return true;
}

void play_new_game(Hublan& h) {
  if (!startable(h, "ZANO")) return;
  const auto maps = list_maps();
  if (maps.empty()) {
    message(h, "THERE IS NO MAP FILE (XX.MAP) IN THIS DIRECTORY.", "A NEW GAME NEEDS A MAP.");
    return;
  }
  const int pick = pick_file(h, "CHOOSE THE MAP FOR THE NEW GAME", maps);
  if (pick < 0) return;
  std::string title;
  if (!ask_title(h, title)) return;
  if (!write_new_game_handover(maps[pick].name, title)) {
    message(h, "THE FILE 'QZRTL.TMP' CAN NOT BE WRITTEN.", "THE GAME CAN NOT BE STARTED.");
    return;
  }
  h.ui.p.exec("ZANO", {});
}

void continue_game(Hublan& h) {
  // Checked first, so the automatic save is not copied for a game that cannot be played.
  if (!startable(h, "ZANO")) return;
  const auto games = list_saved_games();
  if (games.empty()) {
    message(h, "THERE IS NO SAVED GAME (XX.OPS) IN THIS DIRECTORY.", "PLEASE START A NEW GAME FIRST.");
    return;
  }
  const int pick = pick_file(h, "CHOOSE THE SAVED GAME TO CONTINUE", games);
  if (pick < 0) return;
  std::string letters = games[pick].name.substr(0, 2);
  if (games[pick].name == kAutosaveName) {
    const auto copy = copy_autosave_to_free_name();
    if (!copy) {
      message(h, "THE AUTOMATIC SAVE CAN NOT BE COPIED TO A FREE", "NAME AA.OPS ... ZZ.OPS TO BE CONTINUED.");
      return;
    }
    letters = *copy;
    message(h, "THE AUTOMATIC SAVE IS CONTINUED AS " + letters + ".OPS.", "AUTOSAV.OPS ITSELF STAYS AS IT WAS.");
  }
  if (!write_open_game_handover(letters)) {
    message(h, "THE FILE 'QZRTL.TMP' CAN NOT BE WRITTEN.", "THE GAME CAN NOT BE STARTED.");
    return;
  }
  h.ui.p.exec("ZANO", {});
}

// The five choices under the title and its rule; the screen is drawn anew after each.
tk::Panel main_menu(const Hublan& h, int current) {
  return {.box = {190, 140, 450, 296},
          .style = framed(h, h.magenta),
          .restore = false,
          .decorate = [rule = h.magenta](plat::Screen& s, const tk::Rect& b) { s.line(b.x1, 166, b.x2, 166, rule); },
          .title = tk::PanelText{"QET MAIN MENU", 152},
          .items = {{.label = "PLAY A NEW GAME"},
                    {.label = "CONTINUE A SAVED GAME"},
                    {.label = "SYMBOL SET EDITOR"},
                    {.label = "FILE MANAGER"},
                    {.label = "QUIT"}},
          .first_y = 180,
          .step = 22,
          .item_colour = h.blue,
          .label_x = 230,
          .current = current};
}

}  // namespace

void run_menu(Hublan& h, const std::string& reason) {
  // Index 0 is the light grey screen.
  h.use_palette(tk::kGamePalette);
  tk::initialize_mouse(h.ui);
  int current = 1;
  bool first = true;
  while (true) {
    h.scr().clear(0);
    if (!reason.empty() && first) {
      // The reason stands over the menu until a key; then the menu is chosen from as always.
      tk::ShownPanel shown(h.ui, main_menu(h, current));
      notice(h, reason);
      current = shown.choose();
    } else {
      current = main_menu(h, current).run(h.ui);
    }
    first = false;
    switch (current) {
      case 1: play_new_game(h); break;
      case 2: continue_game(h); break;
      case 3: start(h, "symforge"); break;
      case 4: start(h, "baleway"); break;
      default: return;
    }
  }
}

}  // namespace hublan
