// The replay's event screens in the summary box below the map, each with the same pause after it.
#include <algorithm>

#include "game/core/geometry.h"
#include "game/core/hex_label.h"
#include "game/core/message_delay.h"
#include "game/core/messages.h"
#include "game/map_view/map_drawing.h"
#include "game/map_view/view_moves.h"
#include "game/movement/movement.h"
#include "game/replay/replay_walk.h"
#include "game/shell/command_loop.h"
#include "game/units/units.h"
#include "toolkit/mouse.h"
#include "toolkit/saved_area.h"
#include "toolkit/tones.h"

namespace zano {

using namespace formats;

namespace {

constexpr int kDiceRow = 10;


}  // namespace

void ReplayWalk::fill_box(int colour) { g_.scr().bar(230, 420, 574, 476, colour); }

// The box stays when the next event is of a kind that will fill it again, so a run of like events
// does not flash black. Callers with one code pass it twice.
void ReplayWalk::clear_box_unless(size_t next, uint8_t code, uint8_t other) {
  const uint8_t b = byte_at(next);
  if (b != code && b != other) fill_box(0);
}

void ReplayWalk::redraw(int h) { draw_hex(g_, h, 2, 1); }

void ReplayWalk::bring_into_view(int h) {
  if (!check_hex_in_view(g_, h, true, 2)) centre_view_on_hex(g_, h, 2, 1);
}

// Finds which of the four places in the hex a unit takes, by counting the table's units there up
// to and including u. The fourth gives 4 % 4 = 0, turned into 4, and the fifth shares place 1. The
// last record is the end mark and is left out. The unit must be on the map, which highlight_unit
// checks first.
int ReplayWalk::quadrant_of(int u) const {
  const auto& table = g_.work.history_array;
  const int h = hex_of(u);
  int n = 0;
  for (int j = 0; j <= u && static_cast<size_t>(j) + 1 < table.size(); ++j)
    if (table[j].loc == h) ++n;
  const int p = n % 4;
  return p == 0 ? 4 : p;
}

// play_addition calls this twice, with Not before the pause and Copy after it; the other screens
// redraw the whole hex instead.
void ReplayWalk::highlight_unit(int u, plat::PutMode how) {
  const int h = hex_of(u), cls = class_of(u);
  if (h < 0 || cls < 0 || static_cast<size_t>(cls) >= g_.saved.classes.size()) return;
  const int sym = g_.saved.classes[cls].sym;
  if (sym >= kEndClassSym) return;
  draw_unit_symbol(g_, h, quadrant_of(u), sym, how);
}

// A class outside the table leaves the name blank but still prints the word.
void ReplayWalk::player_line(int cls, int y) {
  if (cls >= 0 && static_cast<size_t>(cls) < g_.saved.classes.size())
    draw_player_name(g_, g_.saved.classes[cls].player, 326, y, g_.yellow);
  g_.scr().text(430, y, g_.white, "PLAYER");
}

void ReplayWalk::pause_notice(const char* first, const char* second) {
  clear_top_line(g_);
  prompt(40, g_.red, first);
  prompt(176, g_.blue, second);
  take_step_key(wait_key(g_));
}

void ReplayWalk::tail() {
  if (delay() != DelayEnd::Key) return;
  const int key = wait_key(g_);
  if (key == 'P' || key == 'p')
    pause_notice("MOVE REPLAY PAUSED.", "     PLEASE HIT ANY KEY TO CONTINUE...");
  else if (key == 'Q' || key == 'q')
    quit_ = true;
  else
    take_step_key(key);
}

DelayEnd ReplayWalk::delay() {
  // Once stepping is asked for, the screen in hand finishes without waiting.
  if (stepping_asked()) return DelayEnd::Elapsed;
  if (g_.opt.history_delay < 10) return message_delay(g_);
  take_step_key(wait_key_or_click_keeping());
  return DelayEnd::Waited;
}

int ReplayWalk::wait_key_or_click_keeping() {
  const tk::Key answer = wait_key_or_click(g_);
  return answer == tk::kNoKey ? -1 : answer;
}

void ReplayWalk::move_box(const HistoryEvent& ev) {
  const bool tactical = ev.code == kEvTacticalMove;
  const std::vector<int>& moving = ev.units;
  if (moving.empty()) return;
  auto& s = g_.scr();
  fill_box(g_.green);
  s.text(430, 425, g_.white, "PLAYER");
  s.text(330, 440, g_.white, "UNITS IN HEX:");
  s.text(tactical ? 290 : 282, 460, g_.white, tactical ? "TACTICAL" : "STRATEGIC");
  s.text(362, 460, g_.white, "MOVE TO HEX:");
  s.text(306, 440, g_.yellow, int_text("%2i", static_cast<int>(moving.size())));
  const int cls = class_of(moving.front());
  if (cls >= 0 && static_cast<size_t>(cls) < g_.saved.classes.size())
    draw_player_name(g_, g_.saved.classes[cls].player, 326, 425, g_.yellow);
  print_hex_label(g_, ev.start_hex, 450, 440, g_.yellow);
  print_hex_label(g_, ev.dest_hex, 474, 460, g_.yellow);
}

void ReplayWalk::play_move(const HistoryEvent& ev, bool full_mode) {
  auto& w = g_.work;
  const bool tactical = ev.code == kEvTacticalMove;
  const std::vector<int>& moving = ev.units;  // at most the 50 a move records
  // A move without units moves nobody and has no player to name.
  if (moving.empty()) return;

  auto update = [&] { walker_->apply(); };
  if (!full_mode) {
    update();
    return;
  }

  w.array.fill(-1);
  for (size_t k = 0; k < moving.size(); ++k) w.array[k] = static_cast<int16_t>(std::clamp(moving[k], -1, 32767));
  move_box(ev);

  const int start = loc_on_map(g_, ev.start_hex) ? ev.start_hex : -1;
  auto show_start = [&](const char* text) {
    if (start >= 0) {
      bring_into_view(start);
      draw_units_in_hex(g_, start, 2, 2);
      invert_hex(g_, start);
    }
    clear_top_line(g_);
    prompt(40, g_.blue, text);
  };

  if (tactical) {
    show_start("STARTING HEX HIGHLIGHTED.  THE MOVING UNITS APPEAR NORMAL COLORED.");
    tk::tone_rising2(g_.ui);
    tk::flush_keys(g_.ui);
    delay();
    auto path_prompt = [&] {
      clear_top_line(g_);
      prompt(48, g_.blue, "HIGHLIGHTING MOVEMENT PATH:  'P' TO PAUSE;  ANY OTHER KEY- NO DELAY.");
    };
    path_prompt();
    std::vector<int> path;
    int h = start;
    bool no_delay = false;  // a key other than P: the rest of the path goes without delays
    for (uint8_t code : ev.directions) {
      if (stepping_asked()) break;  // the rest of the path is for the stepping to show
      // A step off the map (a damaged path) ends the walk where it stands.
      const int next = h < 0 ? -1 : step_in_direction(g_, h, code);
      if (next < 0) break;
      h = next;
      path.push_back(h);
      bring_into_view(h);
      invert_hex(g_, h);
      tk::tone_rising2(g_.ui);
      if (no_delay || delay() != DelayEnd::Key) continue;
      const int key = wait_key(g_);
      if (key == 'P' || key == 'p') {
        pause_notice("MOVE REPLAY PAUSED.", "     PLEASE HIT ANY KEY TO CONTINUE...");
        path_prompt();
      } else if (!take_step_key(key)) {
        no_delay = true;
      }
    }
    if (!stepping_asked()) {
      tk::flush_keys(g_.ui);
      clear_top_line(g_);
      prompt(40, g_.red, "MOVEMENT COMPLETED:");
      prompt(224, g_.blue, "HIT 'P' TO PAUSE;  ANY OTHER KEY- NO DELAY.");
      tk::tone(g_.ui, 900, 125);
      tk::tone(g_.ui, 700, 125);
      tail();
    }
    update();
    if (start >= 0) redraw(start);
    for (int p : path) redraw(p);
  } else {
    show_start("STARTING HEX HIGHLIGHTED.  THE MOVING UNITS IN HEX ARE NORMAL COLORED.");
    delay();
    update();
    if (start >= 0) redraw(start);
    const int dest = loc_on_map(g_, ev.dest_hex) ? ev.dest_hex : -1;
    if (dest >= 0) {
      bring_into_view(dest);
      draw_units_in_hex(g_, dest, 2, 2);
      invert_hex(g_, dest);
    }
    clear_top_line(g_);
    prompt(40, g_.blue, "DESTINATION HEX HIGHLIGHTED.  THE MOVING UNITS APPEAR NORMAL COLORED.");
    tk::flush_keys(g_.ui);
    tail();
    if (dest >= 0) redraw(dest);
  }
  w.array.fill(-1);
  clear_box_unless(ev.next, kEvTacticalMove, kEvStrategicMove);
}

void ReplayWalk::removal_box(const HistoryEvent& ev) {
  const int u = ev.unit;
  if (!known(u) || hex_of(u) < 0) return;
  unit_event_box(14, class_of(u), 254, "REMOVING", "FROM MAP");
}

void ReplayWalk::unit_event_box(int colour, int cls, int verb_x, const char* verb, const char* tail_text) {
  fill_box(colour);
  player_line(cls, 430);
  g_.scr().text(verb_x, 450, g_.white, verb);
  draw_class_name(g_, cls, 390, 450, g_.yellow);
  g_.scr().text(486, 450, g_.white, tail_text);
}

void ReplayWalk::play_removal(const HistoryEvent& ev, bool full_mode) {
  const int u = ev.unit;
  // Units beyond the table, and units already removed, have nothing to show or take away.
  if (!known(u) || hex_of(u) < 0) return;
  const int h = hex_of(u);
  auto update = [&] { walker_->apply(); };
  if (!full_mode) {
    update();
    return;
  }
  bring_into_view(h);
  redraw(h);
  show_hex_info(g_, h);
  highlight_unit(u, plat::PutMode::Not);
  removal_box(ev);
  tk::tone(g_.ui, 500, 250);
  tail();
  update();
  if (!stepping_asked()) tk::tone_falling4(g_.ui);
  redraw(h);
  clear_box_unless(ev.next, kEvRemoved, kEvRemoved);
}

void ReplayWalk::addition_box(const HistoryEvent& ev) {
  unit_event_box(12, ev.class_, 270, "ADDING", " TO MAP");
}

void ReplayWalk::play_addition(const HistoryEvent& ev, bool full_mode) {
  const int u = ev.unit;
  if (u < 0 || u > kCodedMax) return;
  walker_->apply();
  const int h = hex_of(u);
  if (h < 0) return;
  show_hex_info(g_, h);
  if (!full_mode) return;
  bring_into_view(h);
  highlight_unit(u, plat::PutMode::Not);
  addition_box(ev);
  tk::tone_rising_high(g_.ui);
  tail();
  highlight_unit(u, plat::PutMode::Copy);
  clear_box_unless(ev.next, kEvAdded, kEvAdded);
}

void ReplayWalk::class_change_box(const HistoryEvent& ev) {
  const int u = ev.unit;
  if (!known(u) || hex_of(u) < 0) return;
  const int old_cls = class_of(u);
  fill_box(15);
  player_line(old_cls, 430);  // the owner before the change
  g_.scr().text(442, 450, g_.white, "CHANGED TO");
  draw_class_name(g_, old_cls, 338, 450, g_.yellow);
  draw_class_name(g_, ev.class_, 338, 465, g_.yellow);
}

void ReplayWalk::play_class_change(const HistoryEvent& ev) {
  const int u = ev.unit;
  if (!known(u)) return;
  const int h = hex_of(u);
  if (h < 0) return;
  bring_into_view(h);
  redraw(h);
  highlight_unit(u, plat::PutMode::Not);
  class_change_box(ev);
  tk::tone(g_.ui, 200, 250);
  tail();
  walker_->apply();
  redraw(h);
  clear_box_unless(ev.next, kEvClassChange, kEvClassChange);
}

void ReplayWalk::value_change_box(const HistoryEvent& ev) {
  const int u = ev.unit;
  const int h = hex_of(u), cls = class_of(u);
  if (h < 0) return;
  fill_box(g_.red);
  player_line(cls, 430);
  draw_class_name(g_, cls, 330, 445, g_.yellow);
  draw_value_name(g_, g_.saved.unitval, ev.value_index, 436, 445, g_.yellow);
  auto& s = g_.scr();
  s.text(310, 460, g_.white, "CHANGED FROM");
  s.text(414, 460, g_.yellow, int_text("%3i", ev.old_value));
  s.text(446, 460, g_.white, "TO");
  s.text(470, 460, g_.yellow, int_text("%3i", ev.new_value));
}

void ReplayWalk::play_value_change(const HistoryEvent& ev) {
  const int u = ev.unit;
  const int h = hex_of(u);
  if (h < 0) return;
  bring_into_view(h);
  redraw(h);
  highlight_unit(u, plat::PutMode::Not);
  value_change_box(ev);
  tk::tone(g_.ui, 150, 250);
  tail();
  redraw(h);
  clear_box_unless(ev.next, kEvValueChange, kEvValueChange);
}

void ReplayWalk::die_row(const std::vector<int>& dice, size_t row) {
  const size_t first = row * kDiceRow;
  if (first >= dice.size()) return;
  const int in_row = static_cast<int>(std::min<size_t>(kDiceRow, dice.size() - first));
  for (int k = 0; k < in_row; ++k)
    g_.scr().text(410 - 16 * in_row + 32 * k, 450, g_.yellow, int_text("%2i", dice[first + k]));
}

void ReplayWalk::play_die_roll(const HistoryEvent& ev) {
  const std::vector<int>& dice = ev.dice;
  fill_box(g_.blue);
  g_.scr().text(334, 430, g_.white, "DIE ROLL RESULTS:");
  // Rows of ten; a row beyond the first replaces the last after the delay.
  for (size_t row = 0; row * kDiceRow < dice.size(); ++row) {
    if (row > 0) {
      delay();
      g_.scr().bar(231, 448, 573, 459, g_.blue);
    }
    die_row(dice, row);
  }
  if (!stepping_asked()) g_.p().pause_ms(300);
  tail();
  fill_box(0);
}

void ReplayWalk::comment_box(const HistoryEvent& ev) {
  const std::string& text = ev.comment;  // at most the 50 characters a comment records
  fill_box(g_.dk_gray);
  auto& s = g_.scr();
  s.text(370, 430, g_.white, "COMMENT:");
  for (size_t k = 0; k < text.size(); ++k) {
    const int x = k < 25 ? 302 + 8 * static_cast<int>(k) : 102 + 8 * static_cast<int>(k);
    s.text(x, k < 25 ? 445 : 460, g_.yellow, std::string(1, text[k]));
  }
}

void ReplayWalk::play_comment(const HistoryEvent& ev) {
  comment_box(ev);
  clear_top_line(g_);
  prompt(87, g_.red, "REPLAY PAUSED AT COMMENT.  PLEASE HIT ANY KEY TO CONTINUE.");
  take_step_key(wait_key_or_click_keeping());
  clear_top_line(g_);
  fill_box(0);
}

}  // namespace zano
