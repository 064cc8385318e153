// Loading the unit symbols of the linked set: the memory check over all their sizes, then every record,
// shown on the loading screen and kept as the symbol's three bitmaps.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "game/core/map_loading.h"
#include "game/core/messages.h"
#include "game/core/symbol_loading.h"
#include "platform/files.h"
#include "toolkit/saved_area.h"
#include "toolkit/tones.h"

namespace zano {

namespace {

constexpr size_t kMaxUnitSymbols = 251;

struct UnitRecord {
  std::array<uint8_t, 10> name{};
  int x[3]{}, y[3]{};
  std::span<const uint8_t> px[3];
  bool bad_open_bracket = false, bad_paren = false;
};

// A size byte as stored (signed); a negative size draws nothing.
int size_byte(std::span<const uint8_t> b, size_t& pos) {
  if (pos >= b.size()) return 0;
  const int v = static_cast<int8_t>(b[pos++]);
  return v > 0 ? v : 0;
}

// Reads the record whose "{" is at start, by its sizes, as the game reads it.
UnitRecord read_record(std::span<const uint8_t> b, size_t start) {
  UnitRecord r;
  size_t pos = start + 1;
  size_t n = 0;
  while (pos < b.size() && b[pos] != ':') {
    if (n < r.name.size()) r.name[n++] = b[pos];
    ++pos;
  }
  if (pos < b.size()) ++pos;
  for (int z = 0; z < 3; ++z) {
    if (z == 1 || z == 2) {
      const uint8_t want = z == 1 ? '[' : '(';
      if (pos >= b.size() || b[pos] != want) (z == 1 ? r.bad_open_bracket : r.bad_paren) = true;
      if (pos < b.size()) ++pos;
    }
    r.x[z] = size_byte(b, pos);
    r.y[z] = size_byte(b, pos);
    const size_t want = static_cast<size_t>(r.x[z]) * r.y[z];
    const size_t have = std::min(want, b.size() - std::min(pos, b.size()));
    r.px[z] = b.subspan(std::min(pos, b.size()), have);
    pos += have;
  }
  return r;
}

plat::Bitmap bitmap_of(const UnitRecord& r, int z) {
  plat::Bitmap bm;
  if (r.x[z] <= 0 || r.y[z] <= 0) return bm;
  bm.w = r.x[z];
  bm.h = r.y[z];
  bm.px.assign(static_cast<size_t>(bm.w) * bm.h, 0);
  for (size_t i = 0; i < r.px[z].size() && i < bm.px.size(); ++i) bm.px[i] = std::min<uint8_t>(r.px[z][i], 15);
  return bm;
}

// What this machine can really give us, so the check never cries wolf on a machine that has the memory.
long long available_bytes() {
  // Free pages times page size: 1000 pages of 4096 bytes give 4096000. A failed query answers 2^40
  // bytes instead, which keeps the caller's warning from showing.
  const long pages = sysconf(_SC_AVPHYS_PAGES), page = sysconf(_SC_PAGESIZE);
  if (pages <= 0 || page <= 0) return 1LL << 40;  // unknown: do not refuse
  return static_cast<long long>(pages) * page;
}

[[noreturn]] void no_unit_symbols(Game& g) {
  auto& s = g.scr();
  tk::SavedArea under(s, 80, 90, 560, 268);
  draw_box(g, 80, 90, 560, 268, g.red);
  s.text(99, 100, g.red, "WARNING: THE SYMBOL SET SELECTED FOR THIS GAME DOES NOT");
  s.text(99, 120, g.red, "         CONTAIN ANY UNIT SYMBOLS!");
  s.text(99, 150, g.black, "UNIT/CLASS CREATION AND SUBSEQUENT OPERATIONS REQUIRE");
  s.text(99, 170, g.black, "THAT UNIT SYMBOLS EXIST BEFORE BEGINNING A GAME.");
  s.text(99, 200, g.black, "PLEASE CREATE AT LEAST ONE UNIT SYMBOL FOR THIS TERRAIN");
  s.text(99, 220, g.black, "SET BEFORE USING IT IN A NEW GAME (OPERATIONS).");
  s.text(99, 250, g.blue, "PLEASE HIT ANY KEY TO RETURN TO THE MAIN MENU.");
  wait_key(g);
  start_hublan(g);
}

}  // namespace

void load_unit_symbols(Game& g) {
  const auto names = linked_set_names(g);
  if (!names) sets_not_linked(g, 1);
  const auto file = plat::files::read_all(names->unit);
  if (!file) no_unit_symbols(g);
  const std::span<const uint8_t> bytes(*file);

  // First pass: where each record starts (its "{") and what its bitmaps need.
  std::vector<size_t> starts;
  for (size_t i = 0; i < bytes.size(); ++i)
    if (bytes[i] == '{') starts.push_back(i);
  const size_t count = starts.size();
  const size_t kept = std::min(count, kMaxUnitSymbols);
  std::vector<UnitRecord> recs;
  recs.reserve(kept);
  long long need = 0;
  int widest = 80, tallest = 0;
  for (size_t k = 0; k < kept; ++k) {
    recs.push_back(read_record(bytes, starts[k]));
    for (int z = 0; z < 3; ++z) {
      need += static_cast<long long>(recs[k].x[z]) * recs[k].y[z];
      widest = std::max(widest, recs[k].x[z]);
      tallest = std::max(tallest, recs[k].y[z]);
    }
  }

  auto& s = g.scr();
  s.clear(0);
  console_home(g);
  if (available_bytes() - need < 120000) {
    char msg[200];
    std::snprintf(msg, sizeof msg,
                  "\n\r  ERROR %i. NOT ENOUGH MEMORY TO LOAD %i SYMBOLS.\n\r  HIT 'E' to EXIT, or ANY OTHER KEY TO "
                  "ATTEMPT TO RUN PROGRAM ANYWAY...",
                  1, static_cast<int>(count));
    console_print(g, msg);
    tk::tone(g.ui, 300, 150);
    const int k = wait_key(g);
    if (k == 'E' || k == 'e') fatal_end(g);
    s.clear(0);
    console_home(g);
  }
  if (count > kMaxUnitSymbols) {
    console_print(g, "\n\r  THIS SET HOLDS " + std::to_string(count) + " UNIT SYMBOLS; ONLY THE FIRST 251 ARE USED.");
    console_print(g, "\n\r  HIT ANY KEY TO CONTINUE...");
    wait_key(g);
    s.clear(0);
    console_home(g);
  }

  g.sym_names.assign(kept + 1, {});
  g.sym_names[kept].x[0] = kSectionEnd;
  for (auto& u : g.unitsym) u = {};
  g.last_unitsym_number = static_cast<int16_t>(kept);

  loading_heading(g, "LOADING IN UNIT SYMBOLS FOR:", 203);
  const int cell_w = widest + 25, cell_h = tallest + 20;
  int cx = 0, cy = 20;
  size_t used = 0;
  for (size_t k = 0; k < kept; ++k) {
    const UnitRecord& r = recs[k];
    if (r.bad_open_bracket) console_print(g, "Memory Error # 3.  Continuing Program.\n\r");
    if (r.bad_paren) console_print(g, "Memory Error # 4.  Continuing Program.\n\r");
    auto& sn = g.sym_names[k];
    sn.name = r.name;
    for (int z = 0; z < 3; ++z) {
      sn.x[z] = static_cast<uint8_t>(r.x[z]);
      sn.y[z] = static_cast<uint8_t>(r.y[z]);
    }
    if (cx + cell_w > 640 && cx > 0) {
      cx = 0;
      cy += cell_h;
    }
    if (cy + cell_h > 479 && cy > 20) {
      loading_pause(g);
      s.bar(0, 20, 639, 479, 0);
      cy = 20;
    }
    plat::Bitmap* dest[3] = {&g.unitsym[k].z1, &g.unitsym[k].z2, &g.unitsym[k].z3};
    for (int z = 0; z < 3; ++z) {
      *dest[z] = bitmap_of(r, z);
      s.bar(cx, cy, cx + cell_w - 26, cy + tallest - 1, 0);
      s.put_image(cx, cy, *dest[z], plat::PutMode::Copy);
      used += dest[z]->px.size();
    }
    std::string nm;
    for (uint8_t c : r.name)
      if (c != 0) nm.push_back(static_cast<char>(c));
      else break;
    s.text(cx, cy + tallest + 4, g.black, nm);
    cx += cell_w;
  }
  tk::tone(g.ui, 900, 100);
  loading_pause(g);
  g.unit_symbol_mem = static_cast<uint16_t>((used + g.sym_names.size() * sizeof(sym_name)) / 1000);
}

}  // namespace zano
