// The colour copy tool (S on the terrain list): the dark green and black pixels of terrain symbol 14 are
// copied into symbols 15 to 20 at all three levels, each saved in turn.
#include <string>

#include "symforge/symforge.h"
#include "toolkit/mouse.h"

namespace symforge {

namespace {

std::string name_of(const formats::SymbolRecord& r) {
  std::string out;
  for (uint8_t ch : r.name)
    if (ch != 0) out.push_back(ch >= 32 && ch <= 126 ? static_cast<char>(ch) : ' ');
  return out;
}

// A text prompt on the cleared screen; false when the answer is e (leave the tool).
bool ask(Symforge& s, int& line, const std::string& text) {
  tk::KeysOnlyScreen keys_only(s.ui);
  s.scr().text(8, 8 + 12 * line++, s.white, text);
  const int k = tk::read_key(s.ui);
  return k != 'e' && k != 'E';
}

}  // namespace

void colour_copy_tool(Symforge& s) {
  const std::string file = formats::set_filename(s.file_name, 'T');
  const auto sides = terrain_sides(s);
  if (s.last_terrain_number < 20) {
    message(s, "THE COLOR COPY TOOL NEEDS TERRAIN SYMBOLS 14 TO 20.  NOTHING CHANGED.  Hit any key...");
    return;
  }
  const auto diag = diagnostics(s);
  const auto base = formats::load_in_terrain_from_disk(file, 14, formats::SymbolKind::terrain, sides, diag);
  if (!base) return;
  s.scr().clear(0);
  int line = 0;
  // Answering e leaves the tool for the type menu; the symbols saved so far stay saved.
  if (!ask(s, line, "Base terrain file: " + file + "; symbol: " + name_of(*base) + ".  e to exit...  ")) return;
  for (size_t n = 15; n <= 20; ++n) {
    auto rec = formats::load_in_terrain_from_disk(file, n, formats::SymbolKind::terrain, sides, diag);
    if (!rec) return;
    if (!ask(s, line, "Ready to copy to: " + name_of(*rec) + ".  e to exit...  ")) return;
    for (int i = 0; i < 3; ++i)
      for (size_t k = 0; k < rec->bitmap[i].size() && k < base->bitmap[i].size(); ++k)
        if (base->bitmap[i][k] == 12 || base->bitmap[i][k] == 15) rec->bitmap[i][k] = base->bitmap[i][k];
    if (!formats::save_terrain_to_disk(file, n, formats::SymbolKind::terrain, *rec, sides, diag)) return;
  }
}

}  // namespace symforge
