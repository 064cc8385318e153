#pragma once
// The units of the combat lists as the combat screens see them, from the unit table or from the
// replay's position table, and the small screen pieces the combat boxes share.
#include <string_view>
#include <vector>

#include "game/combat/combat.h"
#include "game/core/game.h"

namespace zano::combat_detail {

constexpr int kListSize = 50;   // attacking_array, defending_array
constexpr int kPickLimit = 46;  // the picking fills a list to at most this many

// The hex a listed unit stands on, or -1 for a free slot, a unit off the map or an index beyond the table.
int unit_hex(const Game& g, int unit, CombatSource source);
// The class a listed unit has in that source, or -1.
int unit_class_of(const Game& g, int unit, CombatSource source);

// The entries of a list before its first -1 (at most 50).
std::vector<int> list_units(const std::array<int16_t, 50>& list);
// The distinct hexes of a list's units that stand on the map, in list order.
std::vector<int> list_hexes(const Game& g, const std::array<int16_t, 50>& list, CombatSource source);

// A prompt on the top line, cleared first.
void top_line(Game& g, int x, int colour, std::string_view text);
// Waits for a key (read, the extended scan code as 256 + code) or a mouse click (-1).
int key_or_click(Game& g);

}  // namespace zano::combat_detail
