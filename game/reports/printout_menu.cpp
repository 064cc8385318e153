// INFO PRINTOUTS: the report menu, the printer's readiness notice and one print job per report.
#include "game/core/messages.h"
#include "game/reports/printouts.h"
#include "platform/platform.h"
#include "toolkit/panel.h"
#include "toolkit/saved_area.h"
#include "toolkit/mouse.h"

namespace zano {

namespace {

bool send_report(Game& g, const std::string& report) {
  plat::PrintJob job(g.p());
  job.print(report);
  return job.finish();
}

// A red box with a heading over a rule; blue texts centred in it.
tk::Panel ruled_box(Game& g, const tk::Rect& box, const char* heading, int heading_y, int rule_below) {
  tk::Panel p = menu_box(g, box, g.red);
  p.title = tk::PanelText{heading, heading_y};
  p.decorate = [&g, rule_below](plat::Screen& scr, const tk::Rect& b) {
    scr.line(b.x1, b.y1 + rule_below, b.x2, b.y1 + rule_below, g.red);
  };
  return p;
}

tk::Panel printer_error_box(Game& g, int y2) { return ruled_box(g, {300, 250, 580, y2}, "PRINTER ERROR!", 260, 28); }

// A report the sink refused while printing is told once, at its end.
void not_printed_notice(Game& g) {
  tk::Panel notice = printer_error_box(g, 335);
  notice.lines = {{"THE REPORT WAS NOT PRINTED.", 295, g.red}, {"HIT ANY KEY...", 315}};
  const tk::ShownPanel shown(g.ui, notice);
  wait_key(g);
}

}  // namespace

bool print_unit_classes(Game& g) { return send_report(g, unit_classes_report(g)); }
bool print_units(Game& g) { return send_report(g, units_report(g)); }
bool print_turn_replay(Game& g) { return send_report(g, turn_replay_report(g)); }
bool print_force_pools(Game& g) { return send_report(g, force_pools_report(g)); }

int printer_ready(Game& g, int x, int y) {
  if (g.p().printer_ready()) return 1;
  tk::Panel ask = printer_error_box(g, 385);
  ask.lines = {{"PLEASE MAKE SURE YOUR PRINTER", 300, g.red}, {"IS TURNED ON AND CONNECTED.", 315, g.red, 324},
               {"WHEN READY, PLEASE HIT ANY KEY", 335},         {"OR CLICK TO CONTINUE, OR <ESC>", 350},
               {"TO QUIT WITHOUT PRINTING.", 365, -1, 320}};
  const tk::ShownPanel shown(g.ui, ask.moved(x - ask.box.x1, y - ask.box.y1));
  tk::wait_input_released(g.ui);
  return tk::wait_key_or_click(g.ui) == tk::kEsc ? 0 : 1;
}

void printout_menu(Game& g) {
  tk::Panel choices = ruled_box(g, {280, 120, 456, 262}, "SELECT PRINTOUT", 133, 28);
  choices.items = {{.label = "UNIT CLASSES"}, {.label = "UNITS"}, {.label = "TURN REPLAY"}, {.label = "FORCE POOLS"},
                   {.label = "DONE"}};
  choices.first_y = 162;
  // The box stays while the reports print; each pass draws it afresh over the last one's wait.
  choices.restore = false;
  const tk::SavedArea under(g.scr(), choices.covered());
  int cur = 1;
  while (true) {
    auto& s = g.scr();
    choices.current = cur;
    cur = choices.run(g.ui);
    if (cur == 5) return;
    if (printer_ready(g, 300, 250) == 0) return;
    s.bar(284, 160, 452, 252, g.white);
    s.bar(295, 182, 441, 230, g.red);
    s.rectangle(297, 184, 439, 228, g.yellow);
    s.text(312, 202, g.yellow, "PLEASE WAIT...");
    bool took = false;
    switch (cur) {
      case 1: took = print_unit_classes(g); break;
      case 2: took = print_units(g); break;
      case 3: took = print_turn_replay(g); break;
      default: took = print_force_pools(g); break;
    }
    if (!took) not_printed_notice(g);
  }
}

}  // namespace zano
