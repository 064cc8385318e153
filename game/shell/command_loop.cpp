// The command loop: the command bar's eight items by letter, Enter, the numeric pad and the mouse.
#include "game/shell/command_loop.h"

#include "game/core/main_screen.h"
#include "game/core/waits.h"
#include "game/map_view/map_drawing.h"
#include "game/shell/game_files.h"
#include "game/shell/undo.h"
#include "toolkit/mouse.h"
#include "toolkit/tones.h"

namespace zano {

void reset_unit_lists(Game& g) {
  for (int i = 0; i < 50; ++i) g.work.attacking_array[i] = g.work.defending_array[i] = g.work.array[i] = -1;
}

namespace {

// Ctrl+Z and Ctrl+Y (Ctrl+Shift+Z arrives as Ctrl+Y).
constexpr int kUndoKey = 26, kRedoKey = 25;

void scroll_by_scan(Game& g, int scan) {
  switch (scan) {
    case 80: scroll_map_down(g, 1); break;
    case 77: scroll_map_right(g, 1); break;
    case 72: scroll_map_up(g, 1); break;
    case 75: scroll_map_left(g, 1); break;
    default: break;
  }
}

// The pad's boxes: the arrows scroll, R redraws, G runs goto. False for a press anywhere else.
bool pad_press(Game& g, int pick) {
  switch (pick) {
    case kPadLeft: scroll_map_left(g, 1); return true;
    case kPadRight: scroll_map_right(g, 1); return true;
    case kPadUp: scroll_map_up(g, 1); return true;
    case kPadDown: scroll_map_down(g, 1); return true;
    case kPadRedraw: draw_map(g, 1, 1); return true;
    case kPadGoto: goto_hex(g); return true;
    default: return false;
  }
}

}  // namespace

void command_loop(Game& g) {
  auto& p = g.p();
  auto& ui = g.ui;
  p.seed_random(static_cast<uint32_t>(p.seconds_since_midnight()));
  g.view.current_zoom = 1;
  g.view.ulhex = 0;
  reset_unit_lists(g);

  draw_command_bar(g);
  draw_status_frame(g);
  draw_map(g, 1, 1);
  if (!g.saved.history.empty() && g.saved.history[0] != kSectionEnd) offer_turn_replay(g);
  draw_command_bar(g);

  int& item = g.current_item;
  if (item < 1 || item > 8) item = 1;
  highlight_item(g, item);
  tk::draw_mouse_cursor(ui);

  UndoHistory undo;
  // An undo's message stands on the top line in the bar's place until the next command.
  bool message_up = false;
  auto restore_bar = [&] {
    if (!message_up) return;
    message_up = false;
    draw_command_bar(g);
    highlight_item(g, item);
  };
  auto step = [&](bool back) {
    const auto name = back ? undo.undo(g) : undo.redo(g);
    if (name) draw_map(g, 1, 1);
    clear_top_line(g);
    message_up = true;
    if (!name) {
      g.scr().text(40, 4, g.blue, back ? "NOTHING TO UNDO." : "NOTHING TO REDO.");
      tk::tone(ui, 300, 150);
      return;
    }
    g.scr().text(40, 4, g.blue, (back ? "UNDONE: " : "REDONE: ") + *name + (back ? ".  CTRL+Y TO REDO." : ".  CTRL+Z TO UNDO."));
  };

  // Runs the command of a letter with its item marked; true when DONE confirmed the exit.
  auto run = [&](char letter) {
    item = letter_item(letter);
    highlight_item(g, item);
    undo.begin(g);
    const bool quit = run_command(g, letter);
    if (quit) return true;
    undo.end(g, item_name(item));
    // The command's screens have closed: a press none of them took is not meant for the bar.
    tk::drop_presses(ui);
    // A command may redraw the bar with its own item marked; start again from a plain bar so the
    // highlight is never shown twice (which would remove it).
    draw_command_bar(g);
    return quit;
  };

  int pointed = 0;  // the item under the pointer at the last pass, 0 none
  while (true) {
    if (g.opt.autosave == 1) check_autosave(g);

    if (p.key_waiting()) {
      const tk::Key whole = tk::read_key(ui);
      tk::erase_mouse_cursor(ui);
      if (whole == kUndoKey || whole == kRedoKey) {
        step(whole == kUndoKey);
        tk::draw_mouse_cursor(ui);
        continue;
      }
      restore_bar();
      highlight_item(g, item);
      if (!tk::is_extended(whole)) {
        int key = whole;
        if (key >= 'a' && key <= 'z') key -= 'a' - 'A';
        if (key == 13) key = item_letter(item);
        if (key >= 'A' && key <= 'Z') {
          if (letter_item(static_cast<char>(key)) != 0 && run(static_cast<char>(key))) return;
          tk::wait_input_released(ui);
          reset_unit_lists(g);
        }
        if (key == '2' || key == '6') {
          item = item % 8 + 1;
        } else if (key == '4' || key == '8') {
          item = item == 1 ? 8 : item - 1;
        } else if (key == 'R') {
          draw_map(g, 1, 1);
        }
      } else {
        scroll_by_scan(g, tk::scan_of(whole));
      }
      highlight_item(g, item);
      tk::draw_mouse_cursor(ui);
    } else if (tk::mouse_click(ui, 'A') == 'Y') {
      tk::erase_mouse_cursor(ui);
      // A press on the arrow pad does what it does in the hex cursor; anywhere else it runs the item.
      tk::get_mouse_position(ui);
      undo.begin(g);
      const int pick = pick_at(g, ui.out.cx, ui.out.dx);
      if (pad_press(g, pick)) {
        undo.end(g, item_name(letter_item('G')));
        tk::wait_input_released(ui);
        tk::draw_mouse_cursor(ui);
        continue;
      }
      restore_bar();
      highlight_item(g, item);
      if (run(item_letter(item))) return;
      tk::wait_input_released(ui);
      highlight_item(g, item);
      tk::draw_mouse_cursor(ui);
      reset_unit_lists(g);
    }

    if (ui.mouse == 'Y') {
      tk::get_mouse_position(ui);
      const int under = ui.out.dx <= 17 ? item_at_x(ui.out.cx) : 0;
      // Only a pointer that comes to another item moves the highlight, so the numeric pad still
      // moves it while the pointer rests on the bar.
      if (under != pointed) {
        pointed = under;
        if (under != 0 && under != item) {
          tk::erase_mouse_cursor(ui);
          restore_bar();
          highlight_item(g, item);
          item = under;
          highlight_item(g, item);
          tk::draw_mouse_cursor(ui);
        }
      }
    }
  }
}

}  // namespace zano
