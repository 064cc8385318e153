// Console text over the graphics screen, written like the DOS console.
#include "game/core/console.h"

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

}  // namespace zano
