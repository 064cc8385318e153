#pragma once
// The replay's walk over the history, its event screens, and stepping back and forth through it.
#include <compare>
#include <cstddef>
#include <optional>
#include <vector>

#include "formats/history.h"
#include "formats/turn_walker.h"
#include "game/core/game.h"
#include "game/core/message_delay.h"

namespace zano {

// Where stepping stands: after `events` events, or, with `combat` set, at that combat's start (its
// summary shown) after them. Ordered as the replay meets them.
struct ReplayStop {
  size_t events = 0;
  int combat = 0;
  friend auto operator<=>(const ReplayStop&, const ReplayStop&) = default;
};

class ReplayWalk {
 public:
  ReplayWalk(Game& g, bool full);
  // Plays the whole history; true when it ended by Q.
  bool run();

  // ---- stepping (the full replay only) ----
  // The stop a stepping key leads to from `at`; `at` itself where the key goes nowhere.
  static ReplayStop step_target(ReplayStop at, int key, size_t events, const std::vector<ReplayStop>& combats);
  static bool is_step_key(int key);
  // Walks the turn from its snapshot to `to` without drawing, then draws the map, the hex information
  // panel, the summary box and the top line once, as the forward replay shows them there.
  void show_stop(ReplayStop to);
  // What stepping needs before the first step, once the zoom is chosen: the view it starts from, the
  // turn's events and its combats' starts (run() does it; the benchmark calls it on its own).
  void prepare_stepping();
  size_t events() const { return events_; }
  const std::vector<ReplayStop>& combat_stops() const { return combat_stops_; }

 private:
  // ---- the position table (the walker's) ----
  bool known(int u) const { return walker_->known(u); }
  int hex_of(int u) const { return walker_->hex_of(u); }  // -1 when it stands on no hex of the map
  int class_of(int u) const { return walker_->class_of(u); }

  // ---- the walk ----
  void play(const formats::HistoryEvent& ev, bool full_mode);  // one event (codes 0, 2-7, 9)
  void start_combat(const formats::TurnStep& start);
  void end_combat();
  uint8_t byte_at(size_t i) const { return walker_->byte_at(i); }
  void quit_notice();

  // ---- screens; each applies its event to the positions where the screen shows it done ----
  void play_move(const formats::HistoryEvent& ev, bool full_mode);
  void play_removal(const formats::HistoryEvent& ev, bool full_mode);
  void play_addition(const formats::HistoryEvent& ev, bool full_mode);
  void play_class_change(const formats::HistoryEvent& ev);
  void play_value_change(const formats::HistoryEvent& ev);
  void play_die_roll(const formats::HistoryEvent& ev);
  void play_comment(const formats::HistoryEvent& ev);

  // ---- the summary box of each event, as its screen shows it while waiting ----
  void move_box(const formats::HistoryEvent& ev);
  void removal_box(const formats::HistoryEvent& ev);
  void addition_box(const formats::HistoryEvent& ev);
  void class_change_box(const formats::HistoryEvent& ev);
  void value_change_box(const formats::HistoryEvent& ev);
  void die_row(const std::vector<int>& dice, size_t row);
  void comment_box(const formats::HistoryEvent& ev);
  // The event's box as stepping shows it, from the positions before the event (an addition applies it).
  void event_box(const formats::HistoryEvent& ev);

  // A unit's removal or addition: the player line, the verb at verb_x, the class name and the tail.
  void unit_event_box(int colour, int cls, int verb_x, const char* verb, const char* tail_text);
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

  // ---- keys ----
  // The message delay; a stepping key taken during it (or already taken) ends it at once.
  DelayEnd delay();
  // wait_key_or_click, keeping the key it reads (-1 for a click).
  int wait_key_or_click_keeping();
  // A key read during the full replay: a stepping key is kept to enter stepping once the screen in
  // hand is done; true when it was one.
  bool take_step_key(int key);
  bool stepping_asked() const { return step_key_ != 0; }

  // ---- stepping ----
  // Shows each stop the keys lead to until P (the walk goes on from the stop) or Q (quit_ set).
  void stepping();
  void resume_from(ReplayStop at);
  // The view as the forward replay's bring_into_view leaves it, drawing nothing.
  void follow_view(int h);
  void follow_event(const formats::HistoryEvent& ev);
  void follow_combat();
  void load_combat_lists(const formats::TurnStep& start);
  void step_line(ReplayStop at);

  Game& g_;
  formats::History hist_;  // a copy: nothing the replay shows can change the game's turn
  std::optional<formats::TurnWalker> walker_;
  bool full_ = true;
  bool quit_ = false;
  bool next_wording_ = false;
  bool prompt_stale_ = true;  // the top line no longer shows the walk's prompt

  int step_key_ = 0;              // a stepping key taken and not yet acted on
  ReplayStop last_stop_;          // the last event or combat start the forward walk has shown
  size_t events_ = 0;             // the events the walker finds in the turn
  std::vector<ReplayStop> combat_stops_;
  uint16_t start_view_ = 0;  // the view the replay's first drawing showed
  int info_hex_ = -1;        // the hex the hex information panel shows, -1 for none
};

}  // namespace zano
