#pragma once
// Questions about the game's tables, and the records that make room for new classes, units and pools.
#include <cstddef>
#include <cstdint>
#include <optional>

#include "game/model/game_data.h"
#include "game/model/hex.h"

namespace zano {

constexpr int kMaxClasses = 2000;
constexpr int kMaxPoolQty = 250;        // of one class in one pool
constexpr int kMaxPoolTotal = 39999;    // qty_in_pool as the file's base-200 pair holds it
constexpr int kMaxUnitIndex = 46799;    // the history codes unit indices up to this
constexpr int kMaxUnitnum = 9999;

// Records before the end record (bounded by the table, whatever a file held).
int class_count(const GameData& d);
int pool_count(const GameData& d);
int player_count(const GameData& d);  // names before the first empty one, at most 20
bool valid_class(const GameData& d, int c);
int hex_count(const GameData& d);

// A unit record that is no end record and no free slot.
bool live_unit(const GameData& d, int u);
// The hex a live unit stands on; no hex for a unit off the map, being made, freed or out of the table.
Hex standing_hex(const GameData& d, int u);

// Whether the turn history has room for n more bytes.
bool history_has_room(const GameData& d, size_t n);

// The pool matrix: 0 for a cell a damaged matrix lacks.
int pool_qty(const GameData& d, int p, int c);

// A record ready for a new unit: a free slot reused with cleared fields, or a new record before the end
// record (`grew` then). None when the table cannot grow or the history could not code the index.
struct NewRecord {
  int index = -1;
  bool grew = false;
};
std::optional<NewRecord> new_unit_record(GameData& d);

// Why a class could not be added.
enum class AddClassRefusal { None, TableFull, NoMemoryForPools, NoMemoryForClasses };
// Appends a class (sym 251, no owner) and a zero column to every pool row.
struct AddedClass {
  int index = -1;
  AddClassRefusal refused = AddClassRefusal::None;
};
AddedClass add_class_record(GameData& d);
// Appends an empty pool with a zero matrix row; its index.
int add_pool_record(GameData& d);

// Whether a live unit, a pool quantity or a stack definition uses a class index at or past n.
bool classes_in_use_from(const GameData& d, int n);

}  // namespace zano
