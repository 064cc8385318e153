#pragma once
// The UNITS command: the class editor, unit placement and single-unit actions, and the force pools.
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/core/game.h"

namespace zano {

// Puts UNITS under the letter U of the command bar.
void register_units(Game& g);

// ---- table helpers ----
constexpr int kMaxClasses = 2000;
constexpr int kMaxPoolQty = 250;        // of one class in one pool
constexpr int kMaxPoolTotal = 39999;    // qty_in_pool as the file's base-200 pair holds it
constexpr int kMaxUnitIndex = 46799;    // the history codes unit indices up to this
constexpr int kMaxUnitnum = 9999;

// Records before the end record (bounded by the table, whatever a file held).
int class_count(const Game& g);
int pool_count(const Game& g);
int player_count(const Game& g);  // names before the first empty one, at most 20
bool valid_class(const Game& g, int c);

// A record ready for a new unit (a free slot reused with cleared fields, or a new record before the end
// record), or -1 after the memory-failure message.
int allocate_unit(Game& g);
// Appends a class (sym 251, no owner) and a zero column to every pool row; -1 when the table is full
// (after its message).
int add_class(Game& g);
// Appends an empty pool with a zero matrix row.
int add_pool(Game& g);

// The pool matrix: 0 for a cell a damaged matrix lacks.
int pool_qty(const Game& g, int p, int c);
// Adds up to n units of class c to pool p, never past 250 of the class or 39,999 in the pool; returns
// how many were stored.
int add_to_pool(Game& g, int p, int c, int n);
// Takes up to n units of class c out of pool p; returns how many were taken.
int take_from_pool(Game& g, int p, int c, int n);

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
// A notice box in ZANO's style: lines of text, then a key or a click.
void notice_box(Game& g, int x1, int y1, int x2, int y2, const std::vector<std::pair<int, std::string>>& lines,
                int first_y, int step);
void wait_key_or_mouse(Game& g);
void message_bar(Game& g, int x, const std::string& text);

// ---- the class editor ----
void units_menu(Game& g);
int select_class(Game& g, int mode);
void edit_record(Game& g, int index, int kind);
int add_player(Game& g);
int pick_from_list(Game& g, int kind, int left);

// ---- placement and single-unit actions ----
void unit_actions_menu(Game& g);
int enter_quantity(Game& g, int kind);
int ask_place_again(Game& g, int kind, int pool);
int place_stack_at_hex(Game& g);
void change_unit_class(Game& g, int u);
// Takes a unit off the map (its slot becomes free); false, nothing changed, when the history is full.
bool remove_unit_from_map(Game& g, int u);
int select_hex_with_units(Game& g, int purpose);
int select_units_in_hex(Game& g, int hex, int purpose);
void no_classes_notice(Game& g);
void no_units_notice(Game& g);
// How many units of the stack the placement created last time (the pool subtracts only those).
struct PlacementResult {
  bool placed = false;
  std::array<int, kMaxClasses> created{};
};
// place_stack_at_hex that also tells what was created.
int place_stack_at_hex(Game& g, PlacementResult* result);

// ---- force pools ----
void force_pool_menu(Game& g);
int choose_pool(Game& g, int form);
void enter_pool_name(Game& g, int p);
void edit_pool_contents(Game& g, int kind, int p);
int ask_add_or_delete(Game& g);
int add_class_to_pool(Game& g, int p, int classes);
int enter_row_quantity(Game& g, int row, int current);

}  // namespace zano
