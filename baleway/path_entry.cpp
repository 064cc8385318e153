// Drive and directory entry: the drive list, the scrolling path field, the check of the path.
#include <algorithm>
#include <string>

#include "baleway/baleway.h"
#include "baleway/paths.h"
#include "platform/files.h"
#include "toolkit/box.h"
#include "toolkit/mouse.h"
#include "toolkit/panel.h"
#include "toolkit/text_entry.h"

namespace baleway {

namespace {

const char* drive_title(Operation op) {
  switch (op) {
    case Operation::copy_into: return "SELECT DRIVE WITH THE FILES TO IMPORT INTO GAME DIRECTORY, ESC TO QUIT.";
    case Operation::copy_from: return "SELECT THE DESTINATION DRIVE FOR EXPORTED FILES, ESC TO QUIT.";
    case Operation::remove: return "SELECT THE DRIVE CONTAINING FILES TO BE DELETED, ESC TO QUIT.";
  }
  return "";
}

const char* path_title(Operation op) {
  switch (op) {
    case Operation::copy_into: return "ENTER THE DIRECTORY CONTAINING THE FILES TO IMPORT, OR ESC TO CANCEL.";
    case Operation::copy_from: return "ENTER THE DESTINATION DIRECTORY, OR ESC TO CANCEL.";
    case Operation::remove: return "ENTER THE DIRECTORY PATH CONTAING FILES TO DELETE, OR ESC TO CANCEL.";
  }
  return "";
}

}  // namespace

std::optional<std::string> get_drive(Baleway& b, Operation op) {
  title_line(b, drive_title(op));
  const auto drives = plat::files::drives();
  const int n = static_cast<int>(drives.size());
  std::vector<std::string> labels;
  size_t widest = 0;
  for (int i = 0; i < n; ++i) {
    labels.push_back(std::string(1, static_cast<char>('A' + i)) + ": " + plat::files::drive_name(drives[i], b.home));
    widest = std::max(widest, labels.back().size());
  }
  // The box is as written for short names and grows about its centre for longer ones.
  const int half = std::max(56, static_cast<int>(widest) * 4 + 12);
  const tk::Rect r{319 - half, 30, 319 + half, 60 + 15 * n};
  tk::Panel box{.box = r,
                .style = {.fill = b.white, .frame = b.magenta},
                .lines = {{"DRIVE NAMES:", 37, b.black, 271}},
                .first_y = 55,
                .step = 15,
                .item_colour = b.blue,
                .label_x = r.x1 + 12,
                .menu_width = r.width()};
  for (const auto& label : labels) box.items.push_back({.label = label});
  box.form.esc_returns = true;
  const int pick = box.run(b.ui);
  if (pick < 1 || pick > n) return std::nullopt;
  return drives[static_cast<size_t>(pick - 1)];
}

int edit_path(Baleway& b, std::string& text, int x, int y) {
  tk::KeysOnlyScreen keys_only(b.ui);
  plat::Screen& s = b.scr();
  const int text_colour = b.yellow, field_colour = b.magenta;
  if (text.size() > kPathMax) text.resize(kPathMax);
  while (true) {
    // The field shows the last 30 columns, the cursor's among them.
    const size_t first = text.size() + 1 > kPathShown ? text.size() + 1 - kPathShown : 0;
    s.bar(x - 5, y - 2, x + 8 * static_cast<int>(kPathShown) + 4, y + 10, field_colour);
    s.text(x, y, text_colour, text.substr(first));
    const int cx = x + 8 * static_cast<int>(text.size() - first);
    tk::draw_text_cursor(b.ui, 1, cx, y + 6, text_colour, field_colour);
    const int key = b.ui.p.read_key();
    tk::draw_text_cursor(b.ui, 0, cx, y + 6, text_colour, field_colour);
    if (key == 13 || key == 27) return key;
    if (key == 0) {
      b.ui.p.read_key();  // the scan code of an extended key: nothing to do in a path
      continue;
    }
    if (key == 8) {
      if (!text.empty()) text.pop_back();
      continue;
    }
    if (key >= 32 && key <= 126 && text.size() < kPathMax) text.push_back(static_cast<char>(key));
  }
}

bool get_full_path_name(Baleway& b, Operation op) {
  // The operation's screens stand on a fresh backdrop, not on the main menu's box.
  draw_backdrop(b);
  const auto drive = get_drive(b, op);
  if (!drive) return false;
  std::string typed = *drive;
  if (typed.back() != '/') typed += '/';
  title_line(b, path_title(op));
  tk::Box box(b.scr(), {174, 100, 464, 135}, {.fill = b.white, .frame = b.magenta});
  b.scr().text(283, 105, b.black, "PATH NAME");
  while (true) {
    if (edit_path(b, typed, 200, 120) == 27) return false;
    const auto dir = resolve_directory(host_path(typed, b.home, b.game_dir));
    if (dir) {
      if (op == Operation::copy_from) {
        b.copy_to_path = *dir;
        b.copy_from_path = b.game_dir;
      } else {
        b.copy_from_path = *dir;
      }
      return true;
    }
    path_error_msg(b);
  }
}

}  // namespace baleway
