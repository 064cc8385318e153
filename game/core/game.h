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
#include "toolkit/shell.h"

namespace zano {

using namespace formats;  // the record types are the game's own vocabulary

struct terrain_graphics {
  plat::Bitmap zoom1, zoom2, zoom3;
};
struct unit_graphics {
  plat::Bitmap z1, z2, z3;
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

struct Hooks;  // commands and start-up offers registered by the shell and the feature libraries (commands.h)
struct MapViewState;  // the map view's own lookups and choices (map_view_state.h)

// The program shell (the platform, the toolkit's state, the colour slots bound when the palette is
// programmed) is the toolkit's; the game's data and its rules are the model's (GameData); the rest is
// the program around them.
struct Game : tk::Shell, GameData {
  explicit Game(plat::Platform& p);
  ~Game();

  SymbolSet syms;
  View view;
  WorkTables work;

  // ---- files ----
  // The game directory: every game file is opened here, whatever the current directory is later.
  plat::files::Dir game_dir;
  std::string save_file_name, map_file_name, symbol_file_name, terrain_file_name, file_name;
  bool new_game = false;
  // save_file_name is a file this program opened or wrote, so a replace rewrites it; a new game's name is
  // only a choice until its first save takes it.
  bool save_file_is_ours = true;

  // ---- memory figures (kilobytes) ----
  uint16_t base_mem = 0, prog_mem = 134, ter_symbol_mem = 0, unit_symbol_mem = 0, map_info_mem = 0,
           history_mem = 0;
  uint32_t unit_info_mem = 0;

  // ---- the automatic save's clock ----
  uint32_t last_autosave = 0;

  // ---- command loop ----
  int current_item = 1;
  Hooks& hooks() { return *hooks_; }

  // ---- the map view's own state, kept out of the game's data ----
  // Made by the map view on first use (map_view_state.h), so the core never needs its definition; a
  // shared_ptr destroys it without that definition too.
  mutable std::shared_ptr<MapViewState> map_view_state;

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
