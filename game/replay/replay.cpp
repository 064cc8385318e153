// The replay's walk: the turn walker's steps played in turn, from the snapshot's positions, with P to
// pause, Q to quit and the stepping keys to step back and forth between them.
#include "game/replay/replay.h"

#include <algorithm>

#include "game/combat/combat.h"
#include "game/core/geometry.h"
#include "game/core/messages.h"
#include "game/map_view/map_drawing.h"
#include "game/replay/replay_walk.h"
#include "game/shell/command_loop.h"

namespace zano {

using namespace formats;

ReplayWalk::ReplayWalk(Game& g, bool full) : g_(g), hist_(g.saved.history), full_(full) { repair_history(hist_); }

void ReplayWalk::prompt(int x, int colour, const char* text) {
  g_.scr().text(x, 4, colour, text);
  prompt_stale_ = true;
}

bool ReplayWalk::run() {
  // The snapshot into the position table and the hex counts.
  walker_.emplace(hist_, hex_count(g_), g_.work.history_array, &g_.unit_in_hex,
                  full_ ? WalkForm::Full : WalkForm::Recap);

  clear_top_line(g_);
  g_.scr().text(40, 4, g_.blue, "SELECT THE ZOOM LEVEL FOR REPLAY OF STORED MOVES");
  change_zoom(g_, 2);
  draw_map(g_, 2, 1);
  if (full_) prepare_stepping();

  quit_ = false;
  size_t played = 0;  // events shown so far
  last_stop_ = {};
  while (true) {
    const auto step = walker_->next();
    // Between the top-level steps: inside a combat's block the prompt stays as its screens left it, and
    // Q is not taken.
    const bool top = !step || !step->in_combat || step->kind == TurnStep::Kind::CombatStart;
    // The prompt is written again only once something has covered it: a long run of skipped bytes
    // costs no drawing.
    if (top && prompt_stale_) {
      clear_top_line(g_);
      g_.scr().text(40, 4, g_.blue, "HIT 'P' TO PAUSE, 'Q' TO QUIT, OR ANY OTHER KEY TO SKIP DELAY..");
      prompt_stale_ = false;
    }
    if (!step) break;
    if (top && (g_.p().key_waiting() || quit_)) {
      const int key = quit_ ? 'Q' : static_cast<int>(wait_key(g_));
      if (key == 'P' || key == 'p') {
        prompt(40, g_.red, "REPLAY PAUSED.");
        prompt(176, g_.blue, "PLEASE HIT ANY KEY TO CONTINUE...");
        take_step_key(wait_key(g_));
      } else if (key == 'Q' || key == 'q') {
        quit_notice();
        break;
      } else {
        take_step_key(key);
      }
    } else if (!top && step->kind != TurnStep::Kind::CombatEnd && g_.p().key_waiting()) {
      const int key = wait_key(g_);
      if (key == 'P' || key == 'p') take_step_key(wait_key(g_));
      else take_step_key(key);
    }
    // A stepping key between steps: the step taken is left to the stepping's own walk.
    if (!stepping_asked()) {
      switch (step->kind) {
        case TurnStep::Kind::Event:
          play(step->event, full_ || step->in_combat);
          last_stop_ = {++played, 0};
          break;
        case TurnStep::Kind::CombatStart:
          start_combat(*step);
          last_stop_ = {played, step->combat};
          break;
        case TurnStep::Kind::CombatEnd: end_combat(); break;
        case TurnStep::Kind::Stray: break;
      }
    }
    if (stepping_asked()) {
      stepping();
      if (quit_) break;
      played = last_stop_.events;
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
  if (quit_) end_combat();  // a quit from stepping inside a combat's block
  return quit_;
}

void ReplayWalk::quit_notice() {
  clear_top_line(g_);
  g_.scr().text(40, 4, g_.red, "REPLAY COMPLETED.");
  g_.scr().text(40, 4, g_.blue, "                    REDRAWING GAME MAP WITH CURRENT UNIT POSITIONS.");
  quit_ = true;
}

void ReplayWalk::play(const HistoryEvent& ev, bool full_mode) {
  prompt_stale_ = true;
  switch (ev.code) {
    case kEvTacticalMove:
    case kEvStrategicMove: play_move(ev, full_mode); break;
    case kEvRemoved: play_removal(ev, full_mode); break;
    case kEvAdded: play_addition(ev, full_mode); break;
    case kEvClassChange: play_class_change(ev); break;
    case kEvValueChange: play_value_change(ev); break;
    case kEvDieRoll: play_die_roll(ev); break;
    case kEvComment: play_comment(ev); break;
    default: break;
  }
  walker_->apply();
}

void ReplayWalk::start_combat(const TurnStep& start) {
  // The walker found start.combat by its number; this loads its lists and highlights them.
  find_combat(g_, start.combat, kFromReplay);
  prompt_stale_ = true;
  if (g_.opt.attack_sequence == 2) next_wording_ = true;
  take_step_key(wait_combat_summary(g_, 2, start.combat, kFromReplay, next_wording_ ? -1 : 0));
  clear_combat_highlights(g_, kFromReplay);
}

void ReplayWalk::end_combat() {
  g_.work.attacking_array.fill(-1);
  g_.work.defending_array.fill(-1);
  g_.work.array.fill(-1);
}

void replay_history(Game& g, int form) {
  ReplayWalk walk(g, form != kRecap);
  walk.run();
}

}  // namespace zano
