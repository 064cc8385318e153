// Reader diagnostics shown in place, and the two ways the program ends.
#include "game/core/program_end.h"

#include "game/core/console.h"
#include "game/core/waits.h"

namespace zano {

void show_diagnostic(Game& g, const formats::Diagnostic& d) {
  console_print(g, d.message);
  if (d.wait_key || d.fatal) wait_key(g);
  if (d.fatal) fatal_end(g);
}

void fatal_end(Game& g) { g.p().exit(1); }

void start_hublan(Game& g) { g.p().exec("hublan", {}); }

}  // namespace zano
