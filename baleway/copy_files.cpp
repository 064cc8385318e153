// The file type menu and the steps of one copy or delete: the file, its display name, the free name,
// the link, the new name of an export, the copy itself.
#include <algorithm>
#include <string>

#include "baleway/baleway.h"
#include "baleway/paths.h"
#include "platform/files.h"
#include "toolkit/panel.h"
#include "toolkit/saved_area.h"
#include "toolkit/shell.h"
#include "toolkit/tones.h"

namespace baleway {

namespace {

const char* type_title(Operation op) {
  switch (op) {
    case Operation::copy_into: return "SELECT THE FILE TYPE TO COPY INTO GAME DIRECTORY.";
    case Operation::copy_from: return "SELECT THE FILE TYPE TO COPY FROM GAME DIRECTORY.";
    case Operation::remove: return "SELECT THE FILE TYPE TO DELETE.";
  }
  return "";
}

const char* name_title(Kind kind) {
  switch (kind) {
    case Kind::symbol_set: return "YOU MAY CHANGE THE NAME OF THIS SYMBOL SET.  HIT ENTER WHEN DONE.";
    case Kind::map: return "YOU MAY CHANGE THE NAME OF THIS MAP.  HIT ENTER WHEN DONE.";
    case Kind::saved_game: return "YOU MAY CHANGE THE NAME OF THIS SAVED GAME.  HIT ENTER WHEN DONE.";
  }
  return "";
}

void put_text_array(Baleway& b, const std::string& s) {
  b.ui.text_array.fill(0);
  std::copy_n(s.begin(), std::min(s.size(), b.ui.text_array.size()), b.ui.text_array.begin());
}

std::string text_array_string(Baleway& b, size_t max) {
  std::string out;
  for (size_t i = 0; i < max && b.ui.text_array[i] != 0; ++i) out.push_back(static_cast<char>(b.ui.text_array[i]));
  return out;
}

// Edits text_array in a field until Enter (true) or Esc (false); extended keys do nothing here.
bool edit_field(Baleway& b, int length, int x, int y) {
  return tk::enter_text(b.ui, length, x, y, {b.yellow, b.magenta, 0}) == tk::kEnter;
}

// The box a name is typed in: its label above the field.
tk::Panel name_box(const Baleway& b, const char* label, int label_x, const tk::Rect& field) {
  return {.box = {214, 100, 424, 135},
          .style = {.fill = b.white, .frame = b.magenta},
          .decorate = [field, colour = b.magenta](plat::Screen& s, const tk::Rect&) { s.bar(field.x1, field.y1, field.x2, field.y2, colour); },
          .lines = {{label, 105, b.black, label_x}}};
}

// `get_new_file_id_name`: the display name, edited; nothing when the user leaves with Esc.
std::optional<std::string> get_new_file_id_name(Baleway& b, Kind kind, const std::vector<uint8_t>& source) {
  title_line(b, name_title(kind));
  tk::ShownPanel box(b.ui, name_box(b, "CURRENT NAME", 271, {234, 118, 404, 130}));
  put_text_array(b, formats::relink::display_name(source, kind));
  b.scr().text(239, 120, b.yellow, text_array_string(b, 20));
  while (true) {
    if (!edit_field(b, 20, 239, 120)) return std::nullopt;
    const std::string title = formats::relink::title_from_buffer(b.ui.text_array);
    // A '{' would end a map's title early for every reader.
    if (kind == Kind::map && title.find('{') != std::string::npos) {
      tk::tone_falling2(b.ui);
      continue;
    }
    return title;
  }
}

// `get_file_save_name`: the typed new name of an export; nothing on Esc.
std::optional<std::string> get_file_save_name(Baleway& b) {
  b.scr().bar(0, 0, 639, 17, b.white);
  b.scr().text(83, 5, b.blue, "PLEASE ENTER THE THE NEW FILE NAME.");
  b.scr().text(371, 5, b.red, "DO NOT ADD THE FILE EXTENSION!");
  tk::ShownPanel box(b.ui, name_box(b, "NEW NAME", 287, {282, 118, 356, 130}));
  b.ui.text_array.fill(0);
  if (!edit_field(b, 8, 287, 120)) return std::nullopt;
  return text_array_string(b, 8);
}

// `copy_file_to_new` for an import: the box for each file, then the completion message for a game or
// a map; the general file error when anything failed (and nothing is left of the copy).
void import_copy(Baleway& b, const Import& im) {
  tk::SavedArea under(b.scr(), 99, 100, 540, 218);
  const bool ok = import_files(b.game_dir, im, [&](const std::string& from, const std::string& to) {
    copying_box(b, from, to);
  });
  if (!ok) {
    general_file_error_msg(b);
    return;
  }
  if (im.kind != Kind::symbol_set) copying_completed_msg(b);
}

// An import; false when the user quit the link list.
bool import_file(Baleway& b, Kind kind, const std::string& name) {
  const auto source = plat::files::read_all(join_path(b.copy_from_path, name));
  if (!source) {
    general_file_error_msg(b);
    return true;
  }
  const auto title = get_new_file_id_name(b, kind, *source);
  if (!title) return true;
  // `get_open_file_name`
  const auto base = free_import_name(b.game_dir, kind);
  if (!base) {
    no_free_name_msg(b);
    return true;
  }
  Import im{b.copy_from_path, name, kind, *title, "", *base};
  if (kind != Kind::symbol_set) {
    // `get_linked_file`: a game is linked to a map, a map to a symbol set, of the game directory.
    const Kind target = kind == Kind::saved_game ? Kind::map : Kind::symbol_set;
    const auto targets = plat::files::list(std::string("*.") + formats::relink::extension(target), b.game_dir);
    if (std::none_of(targets.begin(), targets.end(),
                     [&](const auto& f) { return formats::relink::is_linkable_name(f.name, target); })) {
      // Nothing to link to: the same box as an empty listing, then the file type menu.
      no_existing_files_message(b);
      return true;
    }
    const auto chosen = pick_link_file(b, target);
    const auto link = chosen ? formats::relink::link_to(*chosen, target) : std::nullopt;
    if (!link) return false;
    im.link = *link;
  }
  import_copy(b, im);
  return true;
}

void export_file(Baleway& b, Kind kind, const std::string& name) {
  const auto typed = get_file_save_name(b);
  if (!typed) return;
  const auto plan = plan_export(b.game_dir, name, kind, b.copy_to_path, *typed);
  if (!plan) {
    general_file_error_msg(b);
    return;
  }
  if (plan->replaces && !replace_question(b)) return;
  tk::SavedArea under(b.scr(), 99, 100, 540, 218);
  if (!run_export(*plan, [&](const std::string& from, const std::string& to) { copying_box(b, from, to); })) {
    general_file_error_msg(b);
    return;
  }
  if (kind != Kind::symbol_set) copying_completed_msg(b);
}

}  // namespace

void draw_copy_item_menu(Baleway& b, Operation op) {
  int pick = 4;  // DONE first, then the last choice
  while (true) {
    // The type menu stands on the backdrop again, not on the file page left behind.
    draw_backdrop(b);
    title_line(b, type_title(op));
    tk::Panel types{.box = {259, 30, 379, 120},
                    .style = {.fill = b.white, .frame = b.magenta},
                    .lines = {{"TYPE:", 37, b.black, 299}},
                    .items = {{.label = "SYMBOL SET"}, {.label = "MAP"}, {.label = "GAME"}, {.label = "DONE"}},
                    .first_y = 55,
                    .step = 15,
                    .item_colour = b.blue,
                    .label_x = 279,
                    .current = pick};
    types.form.esc_returns = true;
    const int chosen = types.run(b.ui);
    if (chosen == -27 || chosen == 4) return;
    pick = chosen;
    const Kind kind = pick == 1 ? Kind::symbol_set : pick == 2 ? Kind::map : Kind::saved_game;
    if (copy_files(b, op, kind) == -1) return;
  }
}

int copy_files(Baleway& b, Operation op, Kind kind) {
  const std::string& dir = b.copy_from_path;
  const std::string pattern = std::string("*.") + formats::relink::extension(kind);
  if (plat::files::list(pattern, dir).empty()) {
    no_existing_files_message(b);
    return 0;
  }
  int index = 0;
  const auto name = pick_listed_file(b, op, kind, dir, &index);
  if (!name) return -1;
  switch (op) {
    case Operation::copy_into:
      if (!import_file(b, kind, *name)) return -1;
      break;
    case Operation::copy_from: export_file(b, kind, *name); break;
    case Operation::remove: {
      const auto head = plat::files::Dir(dir).read_head(*name, 4096);
      if (!delete_question(b, *name, head ? formats::relink::display_name(*head, kind) : "")) break;
      std::string failed;
      if (!baleway::discard_files(dir, *name, kind, failed)) delete_error_msg(b);
      break;
    }
  }
  return index;
}

}  // namespace baleway
