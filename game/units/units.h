#pragma once
// The UNITS command: the class editor, unit placement and single-unit actions, and the force pools.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "game/core/game.h"
#include "game/model/operations.h"
#include "toolkit/panel.h"
#include "toolkit/rect.h"

namespace zano {

// Puts UNITS under the letter U of the command bar.
void register_units(Game& g);

// ---- table helpers (the tables themselves are the model's) ----

// allocate_unit, add_class and add_pool as the screens ask for them: a refusal shows its message and
// gives -1; the memory figures follow the tables.
int allocate_unit(Game& g);
void allocation_refused(Game& g);
int add_class(Game& g);
int add_pool(Game& g);

// Whether the turn history has room for n more bytes; when it has not, the notice is shown first.
bool history_room(Game& g, size_t n);
void history_full_notice(Game& g);

// ---- numbers and names ----
int digits_to_number(int c1, int c2, int c3);
const char* ordinal_suffix(int n);  // "" for 0
void draw_ordinal_suffix(Game& g, int n, int x, int y, int colour);
// Stored values are read unsigned: a file may hold up to 39,999.
inline int stored_value(int16_t v) { return static_cast<uint16_t>(v); }
std::string padded_number(int v, int width);
void draw_class_name(Game& g, int c, int x, int y, int colour);
void draw_player_name(Game& g, int player, int x, int y, int colour);
void draw_unit_sym_name(Game& g, int sym, int x, int y, int colour);
void draw_value_name(Game& g, const std::array<uint8_t, 48>& names, int i, int x, int y, int colour);
// A notice in ZANO's style: a red-framed box of black lines centred in it, the first at first_y, the
// others step rows apart; shown until a key or a click, then the screen under it comes back.
void notice_box(Game& g, const tk::Rect& box, const std::vector<std::string>& lines, int first_y, int step);
// A hex numbered 30,000 or more was chosen for units.
void cannot_stand_notice(Game& g);
void wait_key_or_mouse(Game& g);
void message_bar(Game& g, int x, const std::string& text);

// ---- the class editor ----
// What the class list is opened for: editing (with ADD NEW), adding to a pool, a unit's new class.
enum class ClassListMode { Edit = 1, ForPool = 2, ForUnit = 3 };
// The record screen's two forms.
enum class RecordKind { Class = 1, Unit = 2 };
// The small lists a name is picked from.
enum class ListKind { Symbols = 1, Classes = 2, Players = 3, StackSymbols = 4 };
void units_menu(Game& g);
int select_class(Game& g, ClassListMode mode);
void edit_record(Game& g, int index, RecordKind kind);
int add_player(Game& g);
int pick_from_list(Game& g, ListKind kind, int left);

// ---- placement and single-unit actions ----
void unit_actions_menu(Game& g);
// The UNITS command's menus of actions: the prompt on the bar, a box at (100, 50) as tall as its items
// with their labels centred on x 194 from row 55, the unit lists reset after the choice. The number chosen.
int action_menu(Game& g, const char* prompt, std::vector<tk::PanelItem> items, int current);
// Where a quantity goes: into a pool, or into a placement stack (from the class list or from a pool).
enum class QuantityFor { Pool = 1, Placement = 2 };
// A placement stack: how many units of each class a placement creates.
using PlacementStack = std::array<int16_t, kMaxClasses>;
int enter_quantity(Game& g, QuantityFor kind);
int ask_place_again(Game& g, QuantityFor kind, int pool, const PlacementStack& stack);
int place_stack_at_hex(Game& g, const PlacementStack& stack);
void change_unit_class(Game& g, int u);
// Takes a unit off the map (its slot becomes free); false, nothing changed, when the history is full.
bool remove_unit_from_map(Game& g, int u);
// The same into pool p when p >= 0, with the removal's tone and redraw; a pool that cannot take the unit
// leaves it on the map, told once while `told` is false.
bool remove_unit_shown(Game& g, int u, int p, bool& told);
// What the units of a hex are picked for: it sets the prompt, the flags shown and which units show tagged.
enum class UnitPurpose { Attack = 2, Defend = 3, Move = 4, Remove = 5, EditInfo = 6, ChangeClass = 7 };
// The units picked from a hex's list, in the order tagged (ALL: every unit of the hex in table order).
// The pick also stays in the work tables' `array`, which the map shows highlighted until the command ends.
struct UnitPick {
  std::vector<int> units;
  bool all = false;  // ALL was chosen
};
UnitPick select_units_in_hex(Game& g, int hex, UnitPurpose purpose);
// A hex with units chosen with the cursor, then its units (a lone unit without the list); hex -1 after F1.
struct HexPick {
  int hex = -1;
  std::vector<int> units;
};
HexPick select_hex_with_units(Game& g, UnitPurpose purpose);
void no_classes_notice(Game& g);
void no_units_notice(Game& g);
// How many units of the stack the placement created last time (the pool subtracts only those).
struct PlacementResult {
  bool placed = false;
  std::array<int, kMaxClasses> created{};
};
// place_stack_at_hex that also tells what was created.
int place_stack_at_hex(Game& g, const PlacementStack& stack, PlacementResult* result);

// ---- force pools ----
void force_pool_menu(Game& g);
// What a pool is chosen for: its prompt, and whether the list goes on renaming pools.
enum class PoolListForm { Rename = 1, Contents = 2, Placement = 3, Removal = 4 };
int choose_pool(Game& g, PoolListForm form);
void enter_pool_name(Game& g, int p);
// The pool's rows: adding or deleting units, placing units from it, or filling a new pool.
enum class PoolEdit { AddOrDelete = 1, Placement = 2, NewPool = 3 };
void edit_pool_contents(Game& g, PoolEdit kind, int p);
int ask_add_or_delete(Game& g);
int add_class_to_pool(Game& g, int p, int classes);
int enter_row_quantity(Game& g, int row, int current);

}  // namespace zano
