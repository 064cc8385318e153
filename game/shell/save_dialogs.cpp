// Saving the game: the DONE questions, new file or replacement, the title, the automatic save.
#include <algorithm>
#include <string>

#include "game/core/dialogs.h"
#include "game/core/messages.h"
#include "game/shell/game_files.h"
#include "game/shell/saved_game_copy.h"
#include "game/shell/startup.h"
#include "platform/files.h"
#include "toolkit/box.h"
#include "toolkit/saved_area.h"

namespace zano {

namespace {

constexpr const char* kCreationError =
    "File creation error!  Aborting save routine to protect disk data.  Hit any.";

// The whole file is built in memory and goes through a temporary file and a rename, so a failure at
// any point leaves the earlier file exactly as it was.
bool write_game_file(const Game& g, const std::string& name, const formats::SavedGame& sg, bool auto_save) {
  if (name.empty()) return false;
  const auto bytes = formats::write_saved_game(sg, auto_save);
  return g.game_dir.write_atomic(name, bytes);
}

// 1: a new game file, 2: replace the current one.
int ask_kind_of_save(Game& g) {
  tk::Panel panel = menu_box(g, {400, 70, 620, 115});
  panel.items = {{.label = "SAVE AS A NEW GAME FILE"}, {.label = "REPLACE CURRENT GAME FILE"}};
  panel.first_y = 80;
  return panel.run(g.ui);
}

// The title as the user leaves it in the "CHANGE NAME?" field.
std::array<uint8_t, 20> ask_title(Game& g) {
  const std::string name = stored_name(g.saved.game_name);
  tk::Box box(g.scr(), {214, 100, 424, 135}, {.fill = g.white, .frame = g.magenta, .thick = 3});
  g.scr().text(271, 107, g.magenta, "CHANGE NAME?");
  g.scr().bar(234, 118, 404, 130, g.dk_brown);
  draw_chars(g, 239, 120, g.yellow, g.saved.game_name.data(), 20);

  std::array<uint8_t, 20> title{};
  store_text(title, enter_text(g, 20, 239, 120, 'A', name));
  return title;
}

// keep_typed: a key already waiting was typed for the menu or loop the automatic save interrupted, so
// it is left for them instead of closing this box unseen.
void saved_ok_box(Game& g, bool keep_typed = false) {
  draw_box(g, 231, 100, 407, 150, g.magenta);
  g.scr().text(251, 115, g.blue, "GAME SAVED OK!");
  g.scr().text(259, 130, g.blue, "HIT ANY KEY...");
  if (keep_typed && g.p().key_waiting()) return;
  wait_key(g);
}

enum class NewFile { written, failed, no_name };

// A new file takes its name exclusively: when another program takes the name first (a second ZANO, an
// import), the next free one is taken and name says which was written.
NewFile write_new_game_file(const Game& g, std::string& name, const formats::SavedGame& sg) {
  if (name.empty()) return NewFile::no_name;
  const auto bytes = formats::write_saved_game(sg, false);
  auto made = g.game_dir.create_exclusive(name, bytes);
  if (made == plat::files::Create::exists) made = g.game_dir.create_first_free(".OPS", bytes, name);
  switch (made) {
    case plat::files::Create::created: return NewFile::written;
    case plat::files::Create::failed: return NewFile::failed;
    case plat::files::Create::exists: break;
  }
  return NewFile::no_name;
}

void all_names_in_use(Game& g) {
  tk::Box box(g.scr(), {150, 100, 490, 150}, {.fill = g.white, .frame = g.red});
  g.scr().text(174, 112, g.red, "ALL SAVE FILE NAMES AA-ZZ ARE IN USE.");
  g.scr().text(174, 124, g.black, "GAME NOT SAVED.");
  g.scr().text(174, 136, g.blue, "HIT ANY KEY...");
  wait_key(g);
}

void interactive_save(Game& g) {
  if (!ask_under_done(g, "SAVE GAME TO DISK", "YES - SAVE", "NO")) return;
  tk::SavedArea under(g.scr(), 231, 100, 407, 150);

  const bool new_file = ask_kind_of_save(g) == 1;
  formats::SavedGame sg = saved_game_from(g);
  sg.game_name = ask_title(g);

  // The game keeps its name and title until the file is safely written.
  std::string name = g.save_file_name;
  if (new_file || name.empty()) name = first_free_save_name(g.game_dir);
  if (name.empty()) {
    all_names_in_use(g);
    return;
  }
  // A new game's name is only a choice until its first save: another program may have taken it since.
  const bool fresh = new_file || !g.save_file_is_ours || g.save_file_name.empty();
  bool written = false;
  if (fresh) {
    const NewFile r = write_new_game_file(g, name, sg);
    if (r == NewFile::no_name) {
      all_names_in_use(g);
      return;
    }
    written = r == NewFile::written;
  } else {
    written = write_game_file(g, name, sg, false);
  }
  if (!written) {
    console_print(g, kCreationError);
    wait_key(g);
    return;
  }
  g.save_file_name = name;
  g.save_file_is_ours = true;
  g.saved.game_name = sg.game_name;
  g.p().set_title(window_title(g));
  saved_ok_box(g);
}

void automatic_save(Game& g) {
  tk::Box box(g.scr(), {231, 100, 407, 150}, {.fill = g.white, .frame = g.magenta});
  g.scr().text(259, 115, g.magenta, "GAME AUTO SAVE");
  g.scr().text(259, 130, g.blue, "PLEASE WAIT...");
  if (!write_game_file(g, "AUTOSAV.OPS", saved_game_from(g), true)) {
    console_print(g, kCreationError);
    wait_key(g);
    return;
  }
  saved_ok_box(g, true);
}

}  // namespace

bool ask_under_done(Game& g, const char* question, const char* yes, const char* no) {
  tk::Panel panel = menu_box(g, {482, 25, 630, 80});
  panel.title = tk::PanelText{question, 30};
  panel.items = {{.label = yes}, {.label = no}};
  panel.first_y = 45;
  return panel.run(g.ui) == 1;
}

void save_game(Game& g, SaveMode mode) {
  if (mode == SaveMode::Automatic)
    automatic_save(g);
  else
    interactive_save(g);
}

}  // namespace zano
