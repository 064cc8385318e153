// The main menu screens: the five choices, the file lists with their titles, the new game's title.
#include <algorithm>
#include <string>

#include "hublan/hublan.h"
#include "platform/files.h"
#include "toolkit/box.h"
#include "toolkit/menu.h"
#include "toolkit/mouse.h"
#include "toolkit/palette.h"
#include "toolkit/text_entry.h"

namespace hublan {

namespace {

constexpr int kPageEntries = 14;

tk::BoxStyle framed(const Hublan& h, int frame) { return {.fill = h.white, .frame = frame}; }

int centred_x(const std::string& s) { return 320 - static_cast<int>(s.size()) * 4; }

// A message in a red-framed box, until a key.
void message(Hublan& h, const std::string& line1, const std::string& line2) {
  tk::Box box(h.scr(), {100, 200, 540, 260}, framed(h, h.red));
  h.scr().text(centred_x(line1), 212, h.red, line1);
  h.scr().text(centred_x(line2), 226, h.black, line2);
  h.scr().text(centred_x("HIT ANY KEY..."), 242, h.blue, "HIT ANY KEY...");
  tk::flush_keys(h.ui);
  h.ui.p.read_key();
}

// One file from the list, page by page ("MORE" turns the page); -1 when the user returns or hits Esc.
int pick_file(Hublan& h, const std::string& title, const std::vector<ListedFile>& files) {
  const int total = static_cast<int>(files.size());
  const bool paged = total > kPageEntries;
  int first = 0;
  while (true) {
    const int on_page = std::min(kPageEntries, total - first);
    const int more_item = paged ? on_page + 1 : 0;
    const int return_item = on_page + (paged ? 2 : 1);

    tk::Box box(h.scr(), {100, 50, 540, 430}, framed(h, h.magenta));
    h.scr().text(centred_x(title), 62, h.magenta, title);
    box.rule(76);
    if (paged) {
      const std::string page = "PAGE " + std::to_string(first / kPageEntries + 1) + " OF " +
                               std::to_string((total + kPageEntries - 1) / kPageEntries);
      h.scr().text(centred_x(page), 414, h.black, page);
    }
    int row = 90;
    for (int i = 0; i < on_page; ++i, row += 20) {
      const auto& f = files[first + i];
      h.scr().text(130, row, h.blue, f.name);
      h.scr().text(230, row, h.black, f.title);
    }
    if (paged) {
      h.scr().text(130, row, h.blue, "MORE");
      row += 20;
    }
    h.scr().text(130, row, h.blue, "RETURN TO MAIN MENU");

    tk::MenuForm form;
    form.esc_returns = true;
    const int pick = tk::generic_menu_block(h.ui, 100, 50, 440, 90, return_item, 1, 20, form);
    if (pick == return_item || pick == -27) return -1;
    if (pick == more_item) {
      first += kPageEntries;
      if (first >= total) first = 0;
      continue;
    }
    return first + pick - 1;
  }
}

// The new game's title in text_array; false when the user leaves with Esc.
bool ask_title(Hublan& h, std::string& title) {
  tk::Box box(h.scr(), {150, 190, 490, 270}, framed(h, h.magenta));
  const std::string ask = "TITLE OF THE NEW GAME:";
  h.scr().text(centred_x(ask), 202, h.magenta, ask);
  h.scr().bar(235, 220, 405, 232, h.dk_brown);
  const std::string hint = "ENTER STARTS THE GAME, ESC RETURNS";
  h.scr().text(centred_x(hint), 250, h.blue, hint);

  h.ui.text_array.fill(0);
  const tk::TextForm form{h.yellow, h.dk_brown, 'A'};
  while (true) {
    const int key = tk::edit_text_array(h.ui, 20, 240, 222, form);
    if (key == 13) break;
    if (key == 27) return false;
    // An extended key ends the entry too: drop its scan code and go on typing.
    if (key == 0) h.ui.p.read_key();
  }
  title.clear();
  for (int i = 0; i < 20 && h.ui.text_array[i] != 0; ++i) title.push_back(static_cast<char>(h.ui.text_array[i]));
  return true;
}

void play_new_game(Hublan& h) {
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

void draw_main_menu(Hublan& h) {
  h.scr().clear(0);
  tk::draw_box(h.scr(), {190, 140, 450, 296}, framed(h, h.magenta));
  h.scr().text(centred_x("QET MAIN MENU"), 152, h.magenta, "QET MAIN MENU");
  h.scr().line(190, 166, 450, 166, h.magenta);
  const char* items[] = {"PLAY A NEW GAME", "CONTINUE A SAVED GAME", "SYMBOL SET EDITOR", "FILE MANAGER", "QUIT"};
  for (int i = 0; i < 5; ++i) h.scr().text(230, 180 + 22 * i, h.blue, items[i]);
}

}  // namespace

void run_menu(Hublan& h) {
  // Index 0 is the light grey screen.
  tk::program_palette(h.scr(), tk::kGamePalette, h);
  tk::initialize_mouse(h.ui);
  int current = 1;
  while (true) {
    draw_main_menu(h);
    current = tk::generic_menu_block(h.ui, 190, 140, 260, 180, 5, current, 22);
    switch (current) {
      case 1: play_new_game(h); break;
      case 2: continue_game(h); break;
      case 3: h.ui.p.exec("symforge", {});
      case 4: h.ui.p.exec("baleway", {});
      default: return;
    }
  }
}

}  // namespace hublan
