// The replay's walk: the snapshot into the position table, then every event in turn, with P to pause
// and Q to quit between them.
#include "game/replay/replay.h"

#include <algorithm>

#include "game/combat/combat.h"
#include "game/core/command_loop.h"
#include "game/core/geometry.h"
#include "game/core/map_drawing.h"
#include "game/core/messages.h"
#include "game/movement/movement.h"
#include "game/replay/replay_walk.h"

namespace zano {

using namespace formats;

ReplayWalk::ReplayWalk(Game& g, bool full) : g_(g), hist_(g.saved.history), full_(full) {
  repair_history(hist_);
  end_ = history_end(hist_);
}

bool ReplayWalk::known(int u) const { return in_history_array(g_.work.history_array, u); }

int ReplayWalk::hex_of(int u) const {
  if (!known(u)) return -1;
  const int loc = g_.work.history_array[u].loc;
  return loc_on_map(g_, loc) ? loc : -1;
}

int ReplayWalk::class_of(int u) const { return known(u) ? g_.work.history_array[u].class_ : -1; }

void ReplayWalk::count_positions() {
  auto& counts = g_.unit_in_hex;
  std::fill(counts.begin(), counts.end(), 0);
  const auto& table = g_.work.history_array;
  // Only hexes of the map are counted: free slots (30001) and removed records (-1) have none.
  for (size_t j = 0; j + 1 < table.size(); ++j)
    if (loc_on_map(g_, table[j].loc) && static_cast<size_t>(table[j].loc) < counts.size()) ++counts[table[j].loc];
}

void ReplayWalk::move_record(int u, int dest) {
  // A unit removed earlier in the turn stays off the map.
  if (hex_of(u) < 0) return;
  count_out_of_hex(g_, hex_of(u));
  set_history_loc(g_.work.history_array, u, dest);
  count_into_hex(g_, dest);
}

void ReplayWalk::add_record(int u, int hex, int cls) {
  auto& table = g_.work.history_array;
  if (u < 0) return;
  const size_t old_last = table.empty() ? 0 : table.size() - 1;
  apply_unit_added(table, u, hex, cls);
  if (!known(u)) {
    // A unit beyond the table (a turn never cleared while units existed): empty records up to it.
    table.resize(static_cast<size_t>(u) + 2, ha{-1, -1});
    table[u] = ha{static_cast<int16_t>(std::clamp(hex, -1, 32767)), static_cast<int16_t>(std::clamp(cls, -1, 32767))};
    table.back() = ha{};
  }
  // The copy of the old sentinel left behind by a reused slot would end every walk of the table there.
  for (size_t j = old_last; j + 1 < table.size(); ++j)
    if (table[j].loc == static_cast<int16_t>(kEndLoc)) table[j] = ha{-1, -1};
  if (hex_of(u) >= 0) count_into_hex(g_, hex);
}

void ReplayWalk::prompt(int x, int colour, const char* text) {
  g_.scr().text(x, 4, colour, text);
  prompt_stale_ = true;
}

bool ReplayWalk::run() {
  g_.work.history_array = build_history_array(hist_);
  count_positions();

  clear_top_line(g_);
  g_.scr().text(40, 4, g_.blue, "SELECT THE ZOOM LEVEL FOR REPLAY OF STORED MOVES");
  change_zoom(g_, 2);
  draw_map(g_, 2, 1);

  quit_ = false;
  combat_ = 1;
  size_t i = snapshot_end(hist_);
  while (true) {
    // The prompt is written again only once something has covered it: a long run of skipped bytes
    // costs no drawing.
    if (prompt_stale_) {
      clear_top_line(g_);
      g_.scr().text(40, 4, g_.blue, "HIT 'P' TO PAUSE, 'Q' TO QUIT, OR ANY OTHER KEY TO SKIP DELAY..");
      prompt_stale_ = false;
    }
    if (i >= end_) break;
    if (g_.p().key_waiting() || quit_) {
      const int key = quit_ ? 'Q' : wait_key(g_);
      if (key == 'P' || key == 'p') {
        prompt(40, g_.red, "REPLAY PAUSED.");
        prompt(176, g_.blue, "PLEASE HIT ANY KEY TO CONTINUE...");
        wait_key(g_);
      } else if (key == 'Q' || key == 'q') {
        clear_top_line(g_);
        g_.scr().text(40, 4, g_.red, "REPLAY COMPLETED.");
        g_.scr().text(40, 4, g_.blue, "                    REDRAWING GAME MAP WITH CURRENT UNIT POSITIONS.");
        quit_ = true;
        break;
      }
    }
    const uint8_t b = hist_[i];
    switch (b) {
      case kEvTacticalMove:
      case kEvStrategicMove:
      case kEvRemoved:
      case kEvAdded: i = play(i, full_); break;
      case kEvClassChange:
      case kEvValueChange:
      case kEvDieRoll:
      case kEvComment: i = full_ ? play(i, true) : skip(i); break;
      case kEvCombat: i = play_combat_block(i); break;
      default: i = skip(i); break;
    }
  }

  // The counts of the game as it stands, whatever the replay left.
  auto& counts = g_.unit_in_hex;
  std::fill(counts.begin(), counts.end(), 0);
  for (const units& u : g_.saved.unit_info) {
    if (u.loc == kEndLoc) break;
    if (u.unitnum != -1 && loc_on_map(g_, u.loc) && u.loc < counts.size()) ++counts[u.loc];
  }
  g_.scr().bar(230, 420, 574, 476, 0);
  if (quit_) draw_map(g_, 1, 1);
  clear_top_line(g_);
  g_.work.array.fill(-1);
  return quit_;
}

size_t ReplayWalk::play(size_t i, bool full_mode) {
  const auto ev = decode_event(hist_, i, end_);
  if (!ev) return skip(i);
  // An event cut short by a damaged history is stepped over a byte at a time, as any stray byte.
  if (!ev->complete) return skip(i);
  prompt_stale_ = true;
  switch (ev->code) {
    case kEvTacticalMove:
    case kEvStrategicMove: return play_move(*ev, full_mode);
    case kEvRemoved: return play_removal(*ev, full_mode);
    case kEvAdded: return play_addition(*ev, full_mode);
    case kEvClassChange: return play_class_change(*ev);
    case kEvValueChange: return play_value_change(*ev);
    case kEvDieRoll: return play_die_roll(i);
    case kEvComment: return play_comment(i);
    default: return skip(i);
  }
}

size_t ReplayWalk::play_combat_block(size_t i) {
  auto& w = g_.work;
  const int lists_end = find_combat(g_, combat_, kFromReplay);
  if (lists_end < 0) return skip(i);  // fewer combats than the counter: a stray byte
  prompt_stale_ = true;
  if (g_.opt.attack_sequence == 2) next_wording_ = true;
  show_combat_summary(g_, 2, combat_, kFromReplay, next_wording_ ? -1 : 0);
  clear_combat_highlights(g_, kFromReplay);

  size_t j = static_cast<size_t>(lists_end);
  while (j < end_ && hist_[j] != kCombatEnd) {
    if (g_.p().key_waiting()) {
      const int key = wait_key(g_);
      if (key == 'P' || key == 'p') wait_key(g_);
    }
    switch (hist_[j]) {
      case kEvTacticalMove:
      case kEvStrategicMove:
      case kEvRemoved:
      case kEvAdded:
      case kEvClassChange:
      case kEvValueChange:
      case kEvDieRoll:
      case kEvComment: j = play(j, true); break;
      default: j = skip(j); break;
    }
  }
  if (j < end_) ++j;  // the combat end mark
  ++combat_;
  w.attacking_array.fill(-1);
  w.defending_array.fill(-1);
  w.array.fill(-1);
  return j;
}

void replay_history(Game& g, int form) {
  ReplayWalk walk(g, form != kRecap);
  walk.run();
}

}  // namespace zano
