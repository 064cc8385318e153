#pragma once
// Every operation that changes the game. Each keeps the unit records, the units counted per hex and the
// turn history together, checks the history's room itself, and either changes everything it names or
// nothing, telling why. The screens ask for them with the choices a player made (dice are rolled by the
// screen and handed in as results) and redraw the hexes they return.
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "game/model/game_data.h"
#include "game/model/hex.h"
#include "game/model/tables.h"

namespace zano {

enum class Refusal {
  None,
  HistoryFull,    // the turn history has no room for the event
  NotAUnit,       // no live unit of the table
  NoHex,          // no hex a unit may stand on
  NoRecord,       // the unit table cannot grow
  PoolClassFull,  // the pool holds 250 of the unit's class
  PoolFull,       // the pool holds 39,999 units
  NoMove,         // the unit has no recorded move this turn
  BadStart,       // the recorded start hex is no hex of the map (a damaged history)
  NotRecorded,    // the history writer refused the event
  TooManyClasses,
  ClassesInUse,
};

// What an operation did: nothing when refused, else the hexes whose drawing it changed.
struct Change {
  Refusal refused = Refusal::None;
  std::vector<Hex> hexes;
  bool ok() const { return refused == Refusal::None; }
  static Change refuse(Refusal r) { return Change{r, {}}; }
};

// ---- hex counts ----
// Counts every live unit on a hex of the map, from unit_info; off-map and deleted units count nowhere.
void rebuild_unit_in_hex(GameData& d);
// One unit less / more in a hex of the map; other values (30001, -1) are no hex and are left alone.
void count_out_of_hex(GameData& d, int h);
void count_into_hex(GameData& d, int h);

// ---- placement and removal ----
// A new unit of class c about to stand on hex at: its record made (off the map while the player edits
// it; `unit_being_created` names it meanwhile). refused: HistoryFull, NoHex, NoRecord.
struct NewUnit {
  int unit = -1;
  bool grew = false;  // the table gained a record
  Refusal refused = Refusal::None;
  bool ok() const { return refused == Refusal::None; }
};
NewUnit start_unit(GameData& d, int c, Hex at);
// The unit started last put on its hex, with its event in the history.
Change finish_unit(GameData& d, int u);
// A live unit off the map (its slot becomes free), into pool p first when p >= 0: a pool that cannot
// take it leaves it on the map (PoolClassFull, PoolFull).
Change remove_unit(GameData& d, int u, int p = -1);
// A live unit's class changed to k, with its event.
Change reclass_unit(GameData& d, int u, int k);
// Whether a change of unit u's values goes into the history: it stands on the map and is no unit being made.
bool value_change_recorded(const GameData& d, int u);
// Value i (0-5) of unit u set to v, with its event when value_change_recorded.
Change set_unit_value(GameData& d, int u, int i, int v);
void set_class_value(GameData& d, int c, int i, int v);

// ---- pools ----
// Adds up to n units of class c to pool p, never past 250 of the class or 39,999 in the pool; returns
// how many were stored.
int add_to_pool(GameData& d, int p, int c, int n);
// Takes up to n units of class c out of pool p; returns how many were taken.
int take_from_pool(GameData& d, int p, int c, int n);

// ---- moves ----
enum class MoveKind { Tactical, Strategic };
// The units of the list (ended by -1) moved from start to dest, recorded first: a tactical move with the
// direction codes of its steps. Refused whole (HistoryFull, NotRecorded) or done whole.
Change move_units(GameData& d, MoveKind kind, std::span<const int16_t> unit_list, Hex start,
                  std::span<const uint8_t> steps, Hex dest);
// Moves the units of the list (ended by -1) to dest without recording: the counts follow, each gains the
// moved flag.
void apply_move(GameData& d, std::span<const int16_t> unit_list, int dest);
// Takes back the latest move of unit u standing on hex h: it returns to that move's start and leaves the
// record. hexes: h, then the start. NoMove when none is recorded; BadStart changes nothing.
Change erase_last_move(GameData& d, int u, Hex h);
// Move records left without units go.
void drop_emptied_moves(GameData& d);

// ---- combat records, rolls and comments ----
// A combat of the two lists (each ended by -1): the units on the map are flagged attacked / defended.
// Room is kept for the combat's end mark too, so a combat once recorded can always be closed.
Change record_combat_event(GameData& d, std::span<const int16_t> attacking, std::span<const int16_t> defending);
// A resolution copy of a combat of a batch.
Change record_combat_copy_event(GameData& d, std::span<const int16_t> attacking, std::span<const int16_t> defending);
Change record_combat_end(GameData& d);
// Room for a roll of this many dice and a combat end mark after it.
bool room_for_die_roll(const GameData& d, size_t dice);
Change record_die_roll(GameData& d, std::span<const int> results);
// Room for the comment and a combat end mark after it; nothing recorded for an empty text.
Change record_comment(GameData& d, std::string_view text);

// ---- saving ----
// The saved-game tables as a save writes them: the history up to its end mark (ERASE MOVE leaves spare
// bytes), a unit still being made as a free slot.
formats::SavedGame tables_to_save(const GameData& d);

// The saved tables replaced whole by a copy taken earlier (undo and redo): no unit is being made, and the
// counts follow the units.
void restore_tables(GameData& d, const formats::SavedGame& tables);

// ---- the turn ----
// A new snapshot of every unit's hex and class, the events gone; false (nothing changed) when the
// snapshot cannot be made.
bool clear_turn_replay(GameData& d);
// which 0 clears attacked, defended and moved; 1 moved only; 2 attacked and defended.
void reset_unit_status(GameData& d, int which);

// ---- class import ----
// The classes read from a file after the present ones (append) or in their place, every pool row
// reshaped to the new columns. TooManyClasses past 2000; ClassesInUse when replacing would leave units,
// pools or stack symbols naming classes that are gone.
Change import_class_records(GameData& d, const std::vector<unit_class>& made, bool append);

}  // namespace zano
