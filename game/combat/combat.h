#pragma once
// COMBAT: the players fight by their own rules; the program helps them name who attacks whom, shows
// summed strengths, rolls dice, takes a comment and applies the results they decide. Every step goes
// into the turn history so the turn can be replayed and printed.
#include "game/core/game.h"

namespace zano {

// Puts COMBAT under the letter C of the command bar.
void register_combat(Game& g);

// The COMBAT drop-down; returns when DONE is chosen.
void combat_routine(Game& g);

// Builds attacking_array and defending_array hex by hex; with first set the three unit lists are
// emptied before.
void pick_combat_units(Game& g, bool first);

// Where a combat's units stand: 1 the unit table, 2 the replay's position table (history_array).
enum CombatSource : int { kFromUnits = 1, kFromReplay = 2 };

// The summary box below the map for the units of attacking_array and defending_array: units and hexes
// of each side, and the totals of the values named by sum_val. Waits for a key or a click.
//   mode 1 asks for a repick (returns 0 when R was typed), any other mode only goes on;
//   number, base: the top line says "PROCEEDING WITH COMBAT #:" number - base, or, with base -1,
//   "PROCEEDING WITH NEXT COMBAT ...";
//   source: kFromUnits or kFromReplay.
// Returns 1 to go on, 0 to pick again. The replay calls it for every combat block it shows.
int show_combat_summary(Game& g, int mode, int number, CombatSource source, int base);
// The same, returning the key that ended the wait (256 + scan code for an extended key, -1 for a click).
int wait_combat_summary(Game& g, int mode, int number, CombatSource source, int base);
// The summary box alone, without its prompt and wait (the replay's stepping shows it at a combat's start).
void draw_combat_summary(Game& g, CombatSource source);

// Loads combat k (from 1, counted by the history's combat records) into attacking_array and
// defending_array, brings its hexes into view and highlights them. Returns the index of the byte that
// ended its lists, or -1 when the history holds fewer than k combats.
int find_combat(Game& g, int k, CombatSource source);

// Draws the units of every hex of the combat's lists again without highlighting.
void clear_combat_highlights(Game& g, CombatSource source);

// The combat record of the lists (attackers gain the attacked flag, defenders the defended flag).
// False, with nothing changed, when the history has no room (after its notice).
bool record_combat(Game& g);
// The same record again, for a combat being resolved; no defender mark when there are no defenders.
bool record_combat_copy(Game& g);
// The combat end mark; false when the history has no room (after its notice).
bool close_combat(Game& g);

// The dice box: number of sides, number of dice, ROLL NOW. With record set the roll is written to the
// history.
void roll_dice(Game& g, bool record);
// The comment box: up to 50 characters, recorded when at least one was typed.
void add_comment(Game& g);
// The combat results menu: removals, pools, class and value changes, moves, new units.
void apply_combat_results(Game& g);
// PICK COMBAT SEQUENCE: attack_sequence becomes 1 (one at a time) or 2 (identify all, then resolve).
void pick_combat_sequence(Game& g);

}  // namespace zano
