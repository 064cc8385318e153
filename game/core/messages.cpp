#include "game/core/messages.h"

#include "game/core/game_files.h"
#include "toolkit/menu.h"
#include "toolkit/mouse.h"
#include "toolkit/text_entry.h"

namespace zano {


void console_home(Game& g) { g.console_col = g.console_row = 0; }

namespace {

constexpr int kConsoleRows = 30, kConsoleCols = 80, kCellH = 16;

// A new line below the last one scrolls the whole screen up by one text row, as the console does.
void console_new_line(Game& g) {
  g.console_col = 0;
  if (g.console_row < kConsoleRows - 1) {
    ++g.console_row;
    return;
  }
  auto& s = g.scr();
  const plat::Bitmap rest = s.get_image(0, kCellH, plat::kScreenW - 1, plat::kScreenH - 1);
  s.put_image(0, 0, rest, plat::PutMode::Copy);
  s.bar(0, plat::kScreenH - kCellH, plat::kScreenW - 1, plat::kScreenH - 1, 0);
}

}  // namespace

void console_print(Game& g, std::string_view text) {
  std::string run;
  int run_col = g.console_col;
  // Each character cell is cleared first, so console text stays readable over whatever lies beneath.
  auto flush = [&] {
    if (run.empty()) return;
    const int x = run_col * 8, y = g.console_row * kCellH;
    g.scr().bar(x, y, x + 8 * static_cast<int>(run.size()) - 1, y + kCellH - 1, 0);
    g.scr().text(x, y, g.black, run);
    run.clear();
  };
  for (char ch : text) {
    if (ch == '\n') {
      flush();
      const int col = g.console_col;
      console_new_line(g);
      g.console_col = col;  // a line feed alone keeps the column
      run_col = col;
    } else if (ch == '\r') {
      flush();
      g.console_col = 0;
      run_col = 0;
    } else {
      if (g.console_col >= kConsoleCols) {
        flush();
        console_new_line(g);
        run_col = 0;
      }
      run.push_back(ch);
      ++g.console_col;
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
    if (g.opt.autosave == 1) check_autosave(g);
  };
  return tk::generic_menu_block(g.ui, x, y, width, firsty, picks, curpick, step, form);
}

void edit_text(Game& g, int length, int x, int y, int accept) {
  tk::TextForm form;
  form.text_colour = g.yellow;
  form.field_colour = g.dk_brown;
  form.accept = accept;
  // An extended key ends the entry; its scan code is taken too, so it does not reach the next reader.
  if (tk::edit_text_array(g.ui, length, x, y, form) == 0) g.p().read_key();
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
