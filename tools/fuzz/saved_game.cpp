// Saved game and hand-over readers on arbitrary bytes. Whatever is read must hold its end records and a
// pool matrix of the right size, and writing it, reading that back and writing again must give the same
// bytes.
#include <cstdlib>
#include <span>

#include "formats/saved_game.h"

using namespace formats;

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

void check_tables(const SavedGame& g) {
  check(!g.classes.empty() && g.classes.back().sym == kEndClassSym && g.classes.size() <= 2001);
  check(!g.unit_info.empty() && g.unit_info.back().loc == kEndLoc);
  check(!g.pools.empty() && g.pools.back().qty_in_pool == -1);
  check(!g.stack.empty() && g.stack.back().sym == kEndStackSym);
  check(!g.history.empty() && g.history.back() == kSectionEnd);
  check(g.units_in_pool.size() == g.pools.size() * (g.classes.size() - 1) + 1);
  check(g.units_in_pool.back() == kEndPoolMatrix);
  check(g.symbols_per_hex == 1 || g.symbols_per_hex == 4);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::span<const uint8_t> bytes(data, size);
  DiagnosticSink sink = [](const Diagnostic& d) { check(!d.message.empty()); };

  read_saved_game_header(bytes, sink);
  if (auto h = read_handover(bytes, sink)) {
    check(is_safe_game_file_name(h->new_game ? h->map_file_name : h->save_file_name));
  }

  auto g = read_saved_game(bytes, sink);
  if (!g) return 0;
  check_tables(*g);
  auto first = write_saved_game(*g, false);
  auto again = read_saved_game(first, sink);
  check(again.has_value());
  check_tables(*again);
  check(write_saved_game(*again, false) == first);

  auto autosave = write_saved_game(*g, true);
  auto back = read_saved_game(autosave, sink);
  check(back.has_value());
  check(back->history == g->history);
  return 0;
}
