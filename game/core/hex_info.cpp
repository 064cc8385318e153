// The status panels below the map view: the hex under the cursor, and its units.
#include "game/core/hex_info.h"

#include "game/core/dialogs.h"
#include "game/core/geometry.h"
#include "game/core/hex_label.h"

namespace zano {

namespace {

// A terrain symbol's name, up to 12 characters; a number past the loaded symbols writes nothing.
void write_terrain_name(Game& g, int x, int y, int colour, int sym) {
  if (sym < 0 || sym >= g.syms.last_terrain_number || sym >= static_cast<int>(g.syms.hex_type.size())) return;
  draw_chars(g, x, y, colour, g.syms.hex_type[sym].name.data(), 12);
}

// The search stops at the kEndLoc record or at the table's end, whichever comes first. Of several
// records for one hex the first is returned; nullptr means there is none.
template <typename T>
const T* find_loc(const std::vector<T>& table, int h) {
  for (const T& r : table) {
    if (r.loc == kEndLoc) break;
    if (r.loc == h) return &r;
  }
  return nullptr;
}

}  // namespace

void draw_hex_info_frame(Game& g) {
  auto& s = g.scr();
  s.line(0, 418, 639, 418, g.magenta);
  s.line(0, 419, 639, 419, g.magenta);
  // The white bar paints over the left part of both magenta lines, so the panel's own border has
  // to be drawn after it.
  s.bar(0, 418, 229, 478, g.white);
  s.line(1, 419, 228, 419, g.magenta);
  s.line(1, 477, 228, 477, g.magenta);
  for (int x : {1, 114, 115, 228}) s.line(x, 419, x, 477, g.magenta);
  s.text(10, 423, g.blue, "HEX #:");
}

void show_hex_info(Game& g, int h) {
  auto& s = g.scr();
  s.bar(58, 423, 113, 431, g.white);
  s.bar(10, 434, 113, 476, g.white);
  s.bar(124, 423, 227, 476, g.white);
  if (h < 0 || h >= hex_count(g) || h >= static_cast<int>(g.map.hex.size())) return;

  const bool sheet_form = hex_label(g, h).sheet_form;
  print_hex_label(g, h, 58, 423, sheet_form ? g.blue : g.black);

  const hex_struct& hx = g.map.hex[h];
  write_terrain_name(g, 10, 434, g.black, hx.ter);
  if (hx.ter2 != 0) write_terrain_name(g, 10, 445, g.black, hx.ter2);
  if (hx.other & kHasPlacename) {
    if (const city_struct* c = find_loc(g.map.cities, h)) {
      draw_chars(g, 10, 456, g.red, c->name.data(), 12);
      if (c->sym != 0) write_terrain_name(g, 10, 467, g.red, c->sym);
    }
  }
  for (int i = 0; i < 5; ++i) {
    if (!(hx.other & (kHasC1 >> i))) continue;
    const c_struct* c = find_loc(g.map.hex_c[i], h);
    if (c && c->sym != 0) write_terrain_name(g, 124, 423 + 11 * i, g.black, c->sym);
  }
}

void show_units_in_hex(Game& g, int h) {
  auto& s = g.scr();
  s.bar(230, 420, 574, 476, g.white);
  // The thirteenth name reaches below the panel; clear what a previous one left there.
  s.line(230, 477, 576, 477, g.magenta);
  s.line(230, 478, 576, 478, g.magenta);
  s.line(230, 479, 574, 479, 0);
  if (h < 0 || h >= static_cast<int>(g.unit_in_hex.size())) return;
  const int count = g.unit_in_hex[h];
  if (count <= 0) return;
  static constexpr int kX[3] = {242, 354, 466};
  static constexpr int kY[5] = {425, 438, 451, 464, 477};
  int written = 0;
  for (const units& u : g.saved.unit_info) {
    if (u.loc == kEndLoc || written >= count || written >= 13) break;
    if (u.loc != h || u.unitnum == -1) continue;
    if (u.class_ >= 0 && u.class_ < static_cast<int>(g.saved.classes.size()))
      draw_chars(g, kX[written % 3], kY[written / 3], g.blue, g.saved.classes[u.class_].name.data(), 12);
    ++written;
  }
}

}  // namespace zano
