#include "game/core/messages.h"

#include "game/core/game_files.h"
#include "toolkit/menu.h"
#include "toolkit/mouse.h"
#include "toolkit/text_entry.h"

namespace zano {


void console_home(Game& g) { g.console_col = g.console_row = 0; }

void console_print(Game& g, std::string_view text) {
  struct Ref {
    int& col;
    int& row;
  } c{g.console_col, g.console_row};
  std::string run;
  int run_col = c.col;
  auto flush = [&] {
    if (!run.empty()) g.scr().text(run_col * 8, c.row * 16, g.black, run);
    run.clear();
  };
  for (char ch : text) {
    if (ch == '\n') {
      flush();
      c.row = c.row < 29 ? c.row + 1 : 29;
      run_col = c.col;
    } else if (ch == '\r') {
      flush();
      c.col = 0;
      run_col = 0;
    } else {
      if (c.col >= 80) {
        flush();
        c.col = 0;
        c.row = c.row < 29 ? c.row + 1 : 29;
        run_col = 0;
      }
      run.push_back(ch);
      ++c.col;
    }
  }
  flush();
}

int wait_key(Game& g) {
  int k = g.p().read_key();
  if (k == 0) return 256 + g.p().read_key();
  return k;
}

void wait_key_or_timeout(Game& g, int ms) {
  // Polls with short pauses so an idle wait does not spin; ends early on a key.
  for (int waited = 0; waited < ms; waited += 10) {
    if (g.p().key_waiting()) {
      wait_key(g);
      return;
    }
    g.p().pause_ms(10);
  }
}

void show_diagnostic(Game& g, const formats::Diagnostic& d) {
  console_print(g, d.message);
  if (d.wait_key || d.fatal) wait_key(g);
  if (d.fatal) fatal_end(g);
}

void fatal_end(Game& g) { g.p().exit(1); }

void start_hublan(Game& g) { g.p().exec("hublan", {}); }

int menu(Game& g, int x, int y, int width, int firsty, int picks, int curpick, int step) {
  tk::MenuForm form;
  form.flush_first = true;
  form.each_pass = [&g] {
    if (g.autosave == 1) check_autosave(g);
  };
  return tk::generic_menu_block(g.ui, x, y, width, firsty, picks, curpick, step, form);
}

void edit_text(Game& g, int length, int x, int y, int accept) {
  tk::TextForm form;
  form.text_colour = g.yellow;
  form.field_colour = g.dk_brown;
  form.accept = accept;
  tk::edit_text_array(g.ui, length, x, y, form);
}

void draw_box(Game& g, int x1, int y1, int x2, int y2, int frame) {
  g.scr().bar(x1, y1, x2, y2, g.white);
  g.scr().rectangle(x1, y1, x2, y2, frame);
}

void draw_chars(Game& g, int x, int y, int colour, const uint8_t* s, int n) {
  for (int i = 0; i < n && s[i] != 0; ++i) {
    const char ch = static_cast<char>(s[i]);
    g.scr().text(x + 8 * i, y, colour, std::string_view(&ch, 1));
  }
}

}  // namespace zano
