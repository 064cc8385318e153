#pragma once
// The game's data as the rules see it: the map, the saved-game tables, the options and the units
// counted per hex. Everything a save writes is in `saved`, one value that can be copied and compared.
#include <array>
#include <cstdint>
#include <vector>

#include "formats/map_file.h"
#include "formats/records.h"
#include "formats/saved_game.h"

namespace zano {

using namespace formats;  // the record types are the game's own vocabulary

// The options every start resets, whatever the map and the game hold.
struct Options {
  std::array<uint8_t, 3> scroll_jump_size{10, 6, 2};
  uint16_t draw_names_flag = 62;
  uint8_t use_mapsheets = 1;
  std::array<uint8_t, 3> sum_val{0, 1, 2};
  uint8_t attack_sequence = 2, history_delay = 5, num_dice_to_roll = 1, diesides = 6;
  uint8_t autosave = 1;
  uint8_t zoom1_fast_draw = 0;
  int16_t current_unit_class = 0, current_unit_sym = 0;
  int16_t remembered_class = 0;  // the class list opens on it
};

struct GameData {
  formats::MapData map;       // as the map reader gives it
  formats::SavedGame saved;   // as the saved-game reader gives it and the writer takes it
  Options opt;
  // Live units per hex of the map (maxx * maxy + 1 entries; a hex may hold hundreds), kept in step
  // with unit_info by the operations.
  std::vector<uint16_t> unit_in_hex;
  // The unit record a placement is creating (not yet on the map), -1 none: a save made meanwhile
  // writes it as a free slot.
  int unit_being_created = -1;
};

}  // namespace zano
