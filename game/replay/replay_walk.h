#pragma once
// The replay's walk over the history and its event screens.
#include <cstddef>
#include <vector>

#include "formats/history.h"
#include "game/core/game.h"

namespace zano {

class ReplayWalk {
 public:
  ReplayWalk(Game& g, bool full);
  // Plays the whole history; true when it ended by Q.
  bool run();

 private:
  // ---- the position table ----
  bool known(int u) const;  // a record of the table (not the sentinel)
  int hex_of(int u) const;  // its hex, or -1 when it stands on no hex of the map
  int class_of(int u) const;
  void count_positions();
  void move_record(int u, int dest);
  void add_record(int u, int hex, int cls);

  // ---- the walk ----
  size_t play(size_t i, bool full_mode);  // one event at i (codes 0, 2-7, 9); returns the index after it
  size_t play_combat_block(size_t i);
  size_t skip(size_t i) const { return i + 1; }
  uint8_t byte_at(size_t i) const { return i < end_ ? hist_[i] : formats::kHistEnd; }

  // ---- screens ----
  size_t play_move(const formats::HistoryEvent& ev, bool full_mode);
  size_t play_removal(const formats::HistoryEvent& ev, bool full_mode);
  size_t play_addition(const formats::HistoryEvent& ev, bool full_mode);
  size_t play_class_change(const formats::HistoryEvent& ev);
  size_t play_value_change(const formats::HistoryEvent& ev);
  size_t play_die_roll(size_t i);
  size_t play_comment(size_t i);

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
  size_t end_ = 0;
  bool full_ = true;
  bool quit_ = false;
  int combat_ = 1;
  bool next_wording_ = false;
  bool prompt_stale_ = true;  // the top line no longer shows the walk's prompt
};

}  // namespace zano
