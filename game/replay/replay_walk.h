#pragma once
// The replay's walk over the history and its event screens.
#include <cstddef>
#include <optional>
#include <vector>

#include "formats/history.h"
#include "formats/turn_walker.h"
#include "game/core/game.h"

namespace zano {

class ReplayWalk {
 public:
  ReplayWalk(Game& g, bool full);
  // Plays the whole history; true when it ended by Q.
  bool run();

 private:
  // ---- the position table (the walker's) ----
  bool known(int u) const { return walker_->known(u); }
  int hex_of(int u) const { return walker_->hex_of(u); }  // -1 when it stands on no hex of the map
  int class_of(int u) const { return walker_->class_of(u); }

  // ---- the walk ----
  void play(const formats::HistoryEvent& ev, bool full_mode);  // one event (codes 0, 2-7, 9)
  void play_combat_block(const formats::TurnStep& start);
  uint8_t byte_at(size_t i) const { return walker_->byte_at(i); }

  // ---- screens; each applies its event to the positions where the screen shows it done ----
  void play_move(const formats::HistoryEvent& ev, bool full_mode);
  void play_removal(const formats::HistoryEvent& ev, bool full_mode);
  void play_addition(const formats::HistoryEvent& ev, bool full_mode);
  void play_class_change(const formats::HistoryEvent& ev);
  void play_value_change(const formats::HistoryEvent& ev);
  void play_die_roll(const formats::HistoryEvent& ev);
  void play_comment(const formats::HistoryEvent& ev);

  void fill_box(int colour);
  void clear_box_unless(size_t next, uint8_t code, uint8_t other);
  void bring_into_view(int h);
  void highlight_unit(int u, plat::PutMode how);
  int quadrant_of(int u) const;
  void player_line(int cls, int y);
  void prompt(int x, int colour, const char* text);
  // The pause after an event: the message delay, then P pauses and Q asks to quit.
  void tail();
  void pause_notice(const char* first, const char* second);
  void redraw(int h);

  Game& g_;
  formats::History hist_;  // a copy: nothing the replay shows can change the game's turn
  std::optional<formats::TurnWalker> walker_;
  bool full_ = true;
  bool quit_ = false;
  bool next_wording_ = false;
  bool prompt_stale_ = true;  // the top line no longer shows the walk's prompt
};

}  // namespace zano
