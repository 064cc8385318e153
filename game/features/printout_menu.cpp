// INFO PRINTOUTS: the report menu, the printer's readiness notice and one print job per report.
#include "game/core/messages.h"
#include "game/features/printouts.h"
#include "platform/platform.h"
#include "toolkit/box.h"
#include "toolkit/mouse.h"

namespace zano {

namespace {

// One job carries one whole report, and the result is what finishing the job says, so a refusal is
// known only at the end.
bool send_report(Game& g, const std::string& report) {
  plat::PrintJob job(g.p());
  job.print(report);
  return job.finish();
}

// A report the sink refused while printing is told once, at its end.
void not_printed_notice(Game& g) {
  tk::Box box(g.scr(), {300, 250, 580, 335}, {.fill = g.white, .frame = g.red});
  box.rule(278);
  g.scr().text(384, 260, g.red, "PRINTER ERROR!");
  g.scr().text(332, 295, g.red, "THE REPORT WAS NOT PRINTED.");
  g.scr().text(384, 315, g.blue, "HIT ANY KEY...");
  wait_key(g);
}

}  // namespace

// In these four the report text is built completely before the print job is opened.
bool print_unit_classes(Game& g) { return send_report(g, unit_classes_report(g)); }
bool print_units(Game& g) { return send_report(g, units_report(g)); }
bool print_turn_replay(Game& g) { return send_report(g, turn_replay_report(g)); }
bool print_force_pools(Game& g) { return send_report(g, force_pools_report(g)); }

// Returns 1 to go ahead and 0 only for Esc. A ready printer draws no notice. After a key or click
// the printer is not asked again; the job's own result then decides.
int printer_ready(Game& g, int x, int y) {
  if (g.p().printer_ready()) return 1;
  tk::Box box(g.scr(), {x, y, x + 280, y + 135}, {.fill = g.white, .frame = g.red});
  box.rule(y + 28);
  auto& s = g.scr();
  s.text(x + 84, y + 10, g.red, "PRINTER ERROR!");
  s.text(x + 24, y + 50, g.red, "PLEASE MAKE SURE YOUR PRINTER");
  s.text(x + 24, y + 65, g.red, "IS TURNED ON AND CONNECTED.");
  s.text(x + 20, y + 85, g.blue, "WHEN READY, PLEASE HIT ANY KEY");
  s.text(x + 20, y + 100, g.blue, "OR CLICK TO CONTINUE, OR <ESC>");
  s.text(x + 20, y + 115, g.blue, "TO QUIT WITHOUT PRINTING.");
  // Keeps the input that chose the report from answering the notice at once.
  tk::wait_input_released(g.ui);
  while (true) {
    if (g.p().key_waiting()) {
      const int key = g.p().read_key();
      if (key == 27) return 0;
      // Takes the second half of a special key, which would otherwise be left for the next reader.
      if (key == 0) g.p().read_key();
      return 1;
    }
    if (tk::mouse_click(g.ui, 'A') == 'Y') return 1;
  }
}

void printout_menu(Game& g) {
  tk::SavedArea under(g.scr(), 280, 120, 456, 262);
  int cur = 1;
  while (true) {
    // Redrawn on each pass because the waiting panel has covered the entries.
    tk::draw_box(g.scr(), {280, 120, 456, 262}, {.fill = g.white, .frame = g.red});
    auto& s = g.scr();
    s.line(280, 148, 456, 148, g.red);
    s.text(308, 133, g.red, "SELECT PRINTOUT");
    s.text(320, 162, g.blue, "UNIT CLASSES");
    s.text(348, 182, g.blue, "UNITS");
    s.text(324, 202, g.blue, "TURN REPLAY");
    s.text(324, 222, g.blue, "FORCE POOLS");
    s.text(352, 242, g.blue, "DONE");
    cur = menu(g, 280, 120, 176, 162, 5, cur, 20);
    if (cur == 5) return;
    // Esc at the notice closes the whole menu, not just this report.
    if (printer_ready(g, 300, 250) == 0) return;
    // Clears the entries below the title line, then shows the waiting panel before the report is
    // built and sent.
    s.bar(284, 160, 452, 252, g.white);
    s.bar(295, 182, 441, 230, g.red);
    s.rectangle(297, 184, 439, 228, g.yellow);
    s.text(312, 202, g.yellow, "PLEASE WAIT...");
    bool took = false;
    switch (cur) {
      case 1: took = print_unit_classes(g); break;
      case 2: took = print_units(g); break;
      case 3: took = print_turn_replay(g); break;
      // Stands for entry 4, since 5 has already returned above.
      default: took = print_force_pools(g); break;
    }
    if (!took) not_printed_notice(g);
  }
}

}  // namespace zano
