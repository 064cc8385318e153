#pragma once
// ZANO's whole state: one instance while the program runs, a fresh one in every test.
#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <span>
#include <vector>

#include "formats/map_file.h"
#include "formats/records.h"
#include "formats/saved_game.h"
#include "game/model/game_data.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "toolkit/palette.h"
#include "toolkit/ui.h"

namespace zano {

using namespace formats;  // the record types are the game's own vocabulary

struct terrain_graphics {
  plat::Bitmap zoom1, zoom2, zoom3;
};
struct unit_graphics {
  plat::Bitmap z1, z2, z3;
};

// Per-hex lookups built when the map is loaded or changed, so drawing need not search the tables
// linearly. Each entry lists indices into the table, in table order.
// Record indices grouped by hex, all in one array: a whole draw asks for every hex of the view.
struct ListsByHex {
  std::vector<uint32_t> start, items;  // hex h's: items[start[h]] ... items[start[h + 1] - 1]
  std::span<const uint32_t> operator[](size_t h) const {
    return {items.data() + start[h], static_cast<size_t>(start[h + 1] - start[h])};
  }
  size_t size() const { return start.empty() ? 0 : start.size() - 1; }
};

// The first record of each of the count hexes that has one (-1: none). Only those hexes are kept, in
// hex order: a table of every hex would make each of drawing's few lookups a line of memory of its own,
// seldom in the cache.
struct FirstByHex {
  size_t count = 0;
  std::vector<uint32_t> hexes;  // ascending
  std::vector<int32_t> records;
  int32_t operator[](size_t h) const {
    // A search without branches on the data: its steps depend on the hex looked up only.
    const uint32_t* base = hexes.data();
    size_t n = hexes.size();
    if (n == 0) return -1;
    while (n > 1) {
      const size_t half = n / 2;
      base = base[half] <= h ? base + half : base;
      n -= half;
    }
    return *base == h ? records[static_cast<size_t>(base - hexes.data())] : -1;
  }
  size_t size() const { return count; }
  // Lookups of rising hexes, each going on from where the last one stopped.
  class Walk {
   public:
    // From hex `from` on.
    Walk(const FirstByHex& f, size_t from)
        : f_(f), i_(static_cast<size_t>(std::lower_bound(f.hexes.begin(), f.hexes.end(), from) - f.hexes.begin())) {}
    int32_t operator[](size_t h) {
      while (i_ < f_.hexes.size() && f_.hexes[i_] < h) ++i_;
      return i_ < f_.hexes.size() && f_.hexes[i_] == h ? f_.records[i_] : -1;
    }

   private:
    const FirstByHex& f_;
    size_t i_;
  };
};

struct MapIndex {
  ListsByHex hexsides, hexlines;
  std::array<FirstByHex, 5> content;  // first record of this hex in hex_c1..5, -1 none
  FirstByHex city;                    // first placename record of this hex, -1 none
  std::vector<uint32_t> named;                  // the hexes flagged as having a placename, in hex order
  // 1 where drawing the hex draws hexsides: where it or the hex below has hexsides (the one's records
  // and the other's top edges are drawn), or, with records of its own, the upper-right or lower-right
  // neighbour has.
  std::vector<uint8_t> sides_drawn;
};

// The linked symbol set as loaded: terrain and unit pictures at the three zoom levels.
struct SymbolSet {
  std::vector<hex_type_struct> hex_type;
  std::array<terrain_graphics, 200> terrain_window;
  int16_t last_terrain_number = 0;  // a count here
  std::vector<sym_name> sym_names;  // `sym_name`, with its end record (first byte 254)
  std::array<unit_graphics, 251> unitsym;
  int16_t last_unitsym_number = 0;
  int16_t zoom1 = 3, zoom2 = 15, zoom3 = 28;  // half cell sizes
  static constexpr int BASE = 2;
};

// What the map view shows.
struct View {
  uint8_t current_zoom = 1;
  uint16_t ulhex = 0;
};

// What lives across the screens of a command; never saved.
struct WorkTables {
  // The open combat's two sides (a move's units while it is entered) and the units picked last: the
  // map shows their units highlighted, and the combat's screens read the sides.
  std::array<int16_t, 50> attacking_array{}, defending_array{};
  std::array<int16_t, 51> array{};
  // A move's path while it is entered (the cursor's redraws read it).
  std::vector<uint16_t> movement_path;
  // The replay's position table: each unit's hex and class as the turn is replayed.
  std::vector<ha> history_array;
};

struct Hooks;  // commands and start-up offers registered by the feature libraries (commands.h)

// The colour slots (white, yellow, ... black) are the toolkit's, bound when the palette is programmed.
// The game's data and its rules are the model's (GameData); the rest is the program around it.
struct Game : tk::ColourSlots, GameData {
  explicit Game(plat::Platform& p);
  ~Game();
  tk::Ui ui;
  plat::Platform& p() { return ui.p; }
  plat::Screen& scr() { return ui.p.screen(); }

  MapIndex map_index;         // built by build_map_index whenever map changes
  SymbolSet syms;
  View view;
  WorkTables work;

  // ---- files ----
  // The game directory: every game file is opened here, whatever the current directory is later.
  plat::files::Dir game_dir;
  std::string save_file_name, map_file_name, symbol_file_name, terrain_file_name, file_name;
  bool new_game = false;

  // ---- memory figures (kilobytes) ----
  uint16_t base_mem = 0, prog_mem = 134, ter_symbol_mem = 0, unit_symbol_mem = 0, map_info_mem = 0,
           history_mem = 0;
  uint32_t unit_info_mem = 0;

  // ---- the automatic save's clock ----
  uint32_t last_autosave = 0;

  // ---- command loop ----
  int current_item = 1;
  Hooks& hooks() { return *hooks_; }

  // ---- console text over the graphics screen (character cells of 8 x 16) ----
  int console_col = 0, console_row = 0;

  // ---- loading and saving the game ----
  // Set once load_game has filled the tables: before that, a closing save would write an empty game
  // over the last automatic save.
  bool game_loaded = false;

 private:
  std::unique_ptr<Hooks> hooks_;
};

}  // namespace zano
