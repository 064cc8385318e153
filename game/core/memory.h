#pragma once
// There is no DOS far heap here: free memory is a notional 640 K arena less the real byte sizes of the
// tables the game has loaded (symbol bitmaps, map tables, game tables, history). The figures the game
// shows are kilobytes of 1000 bytes, kept inside their 16-bit fields.
#include <cstdint>

#include "game/core/game.h"

namespace zano {

constexpr uint32_t kArenaBytes = 640 * 1024;

// Bytes held by each family of tables.
uint32_t terrain_symbol_bytes(const Game& g);  // terrain bitmaps and names
uint32_t unit_symbol_bytes(const Game& g);     // unit bitmaps and sym_name
uint32_t map_table_bytes(const Game& g);       // hexes, placenames, hexsides, hexlines, contents, sheets
uint32_t game_table_bytes(const Game& g);      // classes, units, pools, stacks, position and hex counts
uint32_t history_bytes(const Game& g);
uint32_t used_bytes(const Game& g);

// The arena less everything loaded, never below 0.
uint32_t free_memory_bytes(const Game& g);
// free_memory_bytes div 1000.
uint16_t free_memory_kb(const Game& g);
// A kilobyte figure for a 16-bit field: an amount that cannot be negative and does not wrap.
uint16_t kb_field(int64_t kb);

}  // namespace zano
