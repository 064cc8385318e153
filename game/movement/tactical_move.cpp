// TACTICAL: the units of a hex moved along a path traced hex by hex with the restricted cursor.
#include <algorithm>
#include <vector>

#include "formats/history.h"
#include "game/core/geometry.h"
#include "game/core/messages.h"
#include "game/map_view/hex_cursor.h"
#include "game/map_view/map_drawing.h"
#include "game/movement/move_entry.h"
#include "game/movement/movement.h"
#include "game/shell/command_loop.h"
#include "game/units/units.h"
#include "toolkit/box.h"
#include "toolkit/mouse.h"
#include "toolkit/tones.h"

namespace zano {

namespace {

// Lets the player pick a hex, take units from it and trace a path hex by hex, then writes the move
// to the history and applies it. Chosen units pass from work.array into attacking_array, the
// traced hexes go into work.movement_path, and their direction codes into a local list. Those work
// lists also serve combat entry, so a MoveLists object holds their contents for the length of the
// command. The strategic move shares the helpers for choosing the hex, taking units and marking
// the path.
void not_connected_box(Game& g) {
  tk::erase_mouse_cursor(g.ui);
  tk::Box box(g.scr(), {205, 90, 433, 135}, {.fill = g.white, .frame = g.red});
  g.scr().text(215, 100, g.red, "HEX NOT CONNECTED TO PATH.");
  g.scr().text(231, 120, g.red, "PLEASE HIT ANY KEY ...");
  wait_key_or_mouse(g);
}

// The path as it shows: the start hex highlighted and inverted, every later entry inverted once more
// (a hex visited twice is inverted twice). Redraws one hex with the marks it should carry.
void mark_path_hex(Game& g, const std::vector<uint16_t>& path, int h) {
  // Inverting is a toggle, so the hex is drawn plain first; marks laid over old marks would cancel
  // them.
  draw_hex(g, h, 1, 1);
  if (path.empty()) return;
  if (path.front() == h) {
    draw_units_in_hex(g, h, 1, 2);
    invert_hex(g, h);
  }
  // Entry 0 was handled above. With path {5, 6, 5}, hex 5 is inverted once as the start and once
  // for entry 2, so it ends highlighted but not inverted.
  for (size_t i = 1; i < path.size(); ++i)
    if (path[i] == h) invert_hex(g, h);
}

}  // namespace

// mark_path_hex already counts all visits to a hex, so one call per distinct hex is enough.
void mark_whole_path(Game& g, const std::vector<uint16_t>& path) {
  std::vector<uint16_t> done;
  for (uint16_t h : path) {
    if (std::find(done.begin(), done.end(), h) != done.end()) continue;
    done.push_back(h);
    mark_path_hex(g, path, h);
  }
}

// The callback holds a reference to the path, not a copy: a config built once shows later
// additions and removals, but the path must outlive it.
CursorConfig path_cursor(Game& g, const std::vector<uint16_t>& path) {
  CursorConfig c = CursorConfig::restricted();
  c.after_view_drawn = [&g, &path] { mark_whole_path(g, path); };
  return c;
}

MoveLists::MoveLists(Game& g)
    : g_(g), attacking_(g.work.attacking_array), defending_(g.work.defending_array), array_(g.work.array) {}

// Restores the lists on whatever way the command ends. The highlighted hexes come from the units'
// present locations, so a combat unit that has just been moved is marked at its new hex.
MoveLists::~MoveLists() {
  g_.work.attacking_array = attacking_;
  g_.work.defending_array = defending_;
  g_.work.array = array_;
  // A move entered from the combat results: the open combat's hexes show highlighted again.
  std::vector<int> hexes;
  for (const auto* list : {&attacking_, &defending_})
    for (int16_t u : *list) {
      if (u < 0) break;
      if (static_cast<size_t>(u) >= g_.saved.unit_info.size()) continue;
      const int h = g_.saved.unit_info[u].loc;
      if (std::find(hexes.begin(), hexes.end(), h) == hexes.end()) hexes.push_back(h);
    }
  for (int h : hexes) draw_units_in_hex(g_, h, 1, 2);
}

int choose_hex_with_units(Game& g, const char* prompt) {
  while (true) {
    move_prompt(g, prompt, true);
    g.work.array.fill(-1);
    const int h = select_hex(g, -1, 1, 0, 0);
    if (h == -1) return -1;
    if (h < 0 || h >= hex_count(g)) continue;
    if (g.unit_in_hex[h] > 0) return h;
    no_units_notice(g);
  }
}

bool take_moving_units(Game& g, int hex) {
  g.work.array.fill(-1);
  const UnitPick pick = select_units_in_hex(g, hex, UnitPurpose::Move);
  if (pick.units.empty()) return false;
  // The moving units are the entry's list, shown highlighted.
  g.work.attacking_array.fill(-1);
  g.work.defending_array.fill(-1);
  for (size_t i = 0; i < g.work.attacking_array.size() && i < pick.units.size(); ++i)
    g.work.attacking_array[i] = static_cast<int16_t>(pick.units[i]);
  return true;
}

void show_moving_start(Game& g, int hex) {
  draw_units_in_hex(g, hex, 1, 2);
  invert_hex(g, hex);
}

void begin_move(Game& g) {
  g.work.movement_path.clear();
  g.work.attacking_array.fill(-1);
  g.work.defending_array.fill(-1);
}

// kEndLoc marks the end of the unit table, so a hex numbered there or higher cannot serve as a
// unit's location. The notice is shown here; callers just ask again.
bool hex_refused(Game& g, int h) {
  if (h < static_cast<int>(kEndLoc)) return false;
  cannot_stand_notice(g);
  return true;
}

void enter_tactical_move(Game& g) {
  MoveLists keep(g);
  std::vector<uint16_t>& path = g.work.movement_path;
  while (true) {
    begin_move(g);
    std::vector<uint8_t> steps;

    const int start = choose_hex_with_units(g, "USE MOUSE/NUM PAD TO SELECT THE HEX FROM WHICH TO MOVE UNITS");
    if (start < 0) break;
    move_prompt(g, "SELECT THE UNITS FROM THIS HEX TO MOVE, OR ALL.  F1 WHEN DONE", false);
    if (!take_moving_units(g, start)) continue;
    show_moving_start(g, start);
    path.push_back(static_cast<uint16_t>(start));

    move_prompt(g, "SELECT NEXT HEX & CLICK/ENTER OR (-) TO REMOVE LAST.", true);
    int cur = start;
    const CursorConfig cursor = path_cursor(g, path);
    while (true) {
      const int h = select_hex(g, cur, cursor);
      if (h == -1) break;
      if (h == -10) {
        if (steps.empty()) {
          cur = start;
          continue;
        }
        const int dropped = path.back();
        path.pop_back();
        steps.pop_back();
        mark_path_hex(g, path, dropped);
        cur = path.back();
        tk::tone_falling2(g.ui);
        continue;
      }
      if (h < 0 || hex_refused(g, h)) continue;
      const int d = hex_direction(g, path.back(), h);
      if (d < 0) {
        not_connected_box(g);
        continue;
      }
      steps.push_back(static_cast<uint8_t>(d));
      invert_hex(g, h);
      path.push_back(static_cast<uint16_t>(h));
      cur = h;
      tk::tone_rising2(g.ui);
    }

    tk::tone(g.ui, 900, 125);
    tk::tone(g.ui, 700, 125);
    const std::span<const int16_t> moving(g.work.attacking_array);
    if (!steps.empty() && moving[0] >= 0) {
      const int dest = path.back();
      if (move_units(g, MoveKind::Tactical, moving, Hex::at(start), steps, Hex::at(dest)).refused == Refusal::HistoryFull)
        history_full_notice(g);
    }
    for (uint16_t h : path) draw_hex(g, h, 1, 1);
    path.clear();
    g.work.attacking_array.fill(-1);
  }
  path.clear();
}

}  // namespace zano
