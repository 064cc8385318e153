// Stepping back and forth through the full replay: each stop is reached by walking the turn again from
// its snapshot without drawing, keeping the positions, the combat lists, the view and the hex
// information panel as the forward replay leaves them, and then drawing once.
#include <algorithm>
#include <cstdio>

#include "game/combat/combat.h"
#include "game/combat/combat_lists.h"
#include "game/core/geometry.h"
#include "game/core/hex_info.h"
#include "game/map_view/map_drawing.h"
#include "game/map_view/map_render.h"
#include "game/core/messages.h"
#include "game/map_view/scrolling.h"
#include "game/map_view/view_moves.h"
#include "game/core/waits.h"
#include "game/movement/movement.h"
#include "game/replay/replay_walk.h"

namespace zano {

using namespace formats;

bool ReplayWalk::is_step_key(int key) {
  switch (key) {
    case tk::kBackspace:
    case tk::kLeft:
    case tk::kRight:
    case tk::kPgUpKey:
    case tk::kPgDnKey:
    case tk::kHomeKey:
    case tk::kEndKey: return true;
    default: return false;
  }
}

ReplayStop ReplayWalk::step_target(ReplayStop at, int key, size_t events, const std::vector<ReplayStop>& combats) {
  switch (key) {
    case tk::kBackspace:
    case tk::kLeft:
      // From a combat's start one event back is the event just before it.
      if (at.combat != 0) return {at.events, 0};
      return at.events > 0 ? ReplayStop{at.events - 1, 0} : at;
    case tk::kRight: return at.events < events ? ReplayStop{at.events + 1, 0} : at;
    case tk::kHomeKey: return {};
    case tk::kEndKey: return {events, 0};
    case tk::kPgDnKey:
      for (const ReplayStop& c : combats)
        if (at < c) return c;
      return at;
    case tk::kPgUpKey:
      for (auto c = combats.rbegin(); c != combats.rend(); ++c)
        if (*c < at) return *c;
      return at;
    default: return at;
  }
}

bool ReplayWalk::take_step_key(int key) {
  if (!full_ || !is_step_key(key)) return false;
  if (step_key_ == 0) step_key_ = key;
  return true;
}

void ReplayWalk::prepare_stepping() {
  start_view_ = g_.view.ulhex;
  // The events and the combats' starts, counted once: walking them changes no position that matters.
  std::vector<ha> table;
  TurnWalker survey(hist_, hex_count(g_), table, nullptr, WalkForm::Full);
  size_t events = 0;
  combat_stops_.clear();
  while (const auto s = survey.next()) {
    if (s->kind == TurnStep::Kind::Event) ++events;
    else if (s->kind == TurnStep::Kind::CombatStart) combat_stops_.push_back({events, s->combat});
  }
  events_ = events;
}

void ReplayWalk::stepping() {
  ReplayStop at = last_stop_;
  int key = step_key_;
  step_key_ = 0;
  bool shown = false;
  while (true) {
    if (is_step_key(key)) {
      const ReplayStop to = step_target(at, key, events_, combat_stops_);
      // The first key always shows where stepping stands; later ones only when they lead somewhere.
      if (!shown || to != at) show_stop(to);
      at = to;
      shown = true;
    } else if (key == 'P' || key == 'p') {
      resume_from(at);
      return;
    } else if (key == 'Q' || key == 'q') {
      last_stop_ = at;
      quit_notice();
      return;
    }
    key = wait_key(g_);
  }
}

void ReplayWalk::resume_from(ReplayStop at) {
  // The walker stands where show_stop left it; the walk goes on from there as the forward replay
  // would after that screen.
  last_stop_ = at;
  if (at.combat != 0) clear_combat_highlights(g_, kFromReplay);
  g_.work.array.fill(-1);
  fill_box(0);
  clear_top_line(g_);
  prompt_stale_ = true;
}

void ReplayWalk::show_stop(ReplayStop to) {
  auto& w = g_.work;
  walker_.emplace(hist_, hex_count(g_), w.history_array, &g_.unit_in_hex, WalkForm::Full);
  g_.view.ulhex = start_view_;
  info_hex_ = -1;
  end_combat();
  fill_box(0);
  size_t done = 0;
  ReplayStop at;
  while (at < to) {
    const auto s = walker_->next();
    if (!s) break;
    switch (s->kind) {
      case TurnStep::Kind::CombatStart:
        load_combat_lists(*s);
        follow_combat();
        at = {done, s->combat};
        break;
      case TurnStep::Kind::CombatEnd: end_combat(); break;
      case TurnStep::Kind::Event:
        ++done;
        // The box from the positions before the event, as its screen shows it.
        if (to.combat == 0 && done == to.events) event_box(s->event);
        follow_event(s->event);
        walker_->apply();
        at = {done, 0};
        break;
      case TurnStep::Kind::Stray: break;
    }
  }

  render_map(g_, MapRender::view(2, 1));
  draw_hex_info_frame(g_);
  if (info_hex_ >= 0) show_hex_info(g_, info_hex_);
  if (to.combat != 0) {
    // The combat's hexes highlighted and its summary, as while the forward replay waits on it.
    std::vector<int> hexes = combat_detail::list_hexes(g_, w.attacking_array, kFromReplay);
    for (int h : combat_detail::list_hexes(g_, w.defending_array, kFromReplay))
      if (std::find(hexes.begin(), hexes.end(), h) == hexes.end()) hexes.push_back(h);
    for (int h : hexes)
      if (hex_in_view(g_, h)) draw_units_in_hex(g_, h, kFromReplay, 2);
    draw_combat_summary(g_, kFromReplay);
  }
  step_line(to);
}

void ReplayWalk::step_line(ReplayStop at) {
  char text[96];
  std::snprintf(text, sizeof text, "EVENT %zu OF %zu:  LEFT/RIGHT STEP  PGUP/PGDN COMBAT  P PLAY  Q QUIT", at.events,
                events_);
  clear_top_line(g_);
  prompt(40, g_.blue, text);
}

void ReplayWalk::load_combat_lists(const TurnStep& start) {
  auto& w = g_.work;
  w.attacking_array.fill(-1);
  w.defending_array.fill(-1);
  const auto& att = start.event.units;
  const auto& def = start.event.defenders;
  for (size_t i = 0; i < att.size() && i < w.attacking_array.size(); ++i)
    w.attacking_array[i] = static_cast<int16_t>(att[i]);
  for (size_t i = 0; i < def.size() && i < w.defending_array.size(); ++i)
    w.defending_array[i] = static_cast<int16_t>(def[i]);
}

void ReplayWalk::event_box(const HistoryEvent& ev) {
  switch (ev.code) {
    case kEvTacticalMove:
    case kEvStrategicMove: move_box(ev); break;
    case kEvRemoved: removal_box(ev); break;
    case kEvAdded:
      // Its screen shows the unit once added.
      if (ev.unit < 0 || ev.unit > kCodedMax) break;
      walker_->apply();
      if (hex_of(ev.unit) >= 0) addition_box(ev);
      break;
    case kEvClassChange: class_change_box(ev); break;
    case kEvValueChange: value_change_box(ev); break;
    case kEvDieRoll:
      // The last row of results, where the forward replay's delay between rows ends.
      fill_box(g_.blue);
      g_.scr().text(334, 430, g_.white, "DIE ROLL RESULTS:");
      if (!ev.dice.empty()) die_row(ev.dice, (ev.dice.size() - 1) / 10);
      break;
    case kEvComment: comment_box(ev); break;
    default: break;
  }
}

// The hexes each event screen brings into view, in its order, and the hex it puts in the hex information
// panel: what play_move, play_removal, play_addition, play_class_change and play_value_change do.
void ReplayWalk::follow_event(const HistoryEvent& ev) {
  switch (ev.code) {
    case kEvTacticalMove:
    case kEvStrategicMove: {
      if (ev.units.empty()) return;
      const int start = loc_on_map(g_, ev.start_hex) ? ev.start_hex : -1;
      if (start >= 0) follow_view(start);
      if (ev.code == kEvTacticalMove) {
        int h = start;
        for (uint8_t code : ev.directions) {
          const int next = h < 0 ? -1 : step_in_direction(g_, h, code);
          if (next < 0) break;
          h = next;
          follow_view(h);
        }
      } else if (loc_on_map(g_, ev.dest_hex)) {
        follow_view(ev.dest_hex);
      }
      return;
    }
    case kEvRemoved: {
      const int h = hex_of(ev.unit);
      if (!known(ev.unit) || h < 0) return;
      follow_view(h);
      info_hex_ = h;
      return;
    }
    case kEvAdded: {
      if (ev.unit < 0 || ev.unit > kCodedMax) return;
      walker_->apply();
      const int h = hex_of(ev.unit);
      if (h < 0) return;
      info_hex_ = h;
      follow_view(h);
      return;
    }
    case kEvClassChange:
    case kEvValueChange: {
      const int h = hex_of(ev.unit);
      if (h >= 0) follow_view(h);
      return;
    }
    default: return;
  }
}

// find_combat brings the attackers' hexes, then the defenders', into view.
void ReplayWalk::follow_combat() {
  const auto& w = g_.work;
  std::vector<int> hexes = combat_detail::list_hexes(g_, w.attacking_array, kFromReplay);
  for (int h : combat_detail::list_hexes(g_, w.defending_array, kFromReplay))
    if (std::find(hexes.begin(), hexes.end(), h) == hexes.end()) hexes.push_back(h);
  for (int h : hexes) follow_view(h);
}

// Where check_hex_in_view's edge scrolls, or else centre_view_on_hex, put the view for h, drawing
// nothing. A whole redraw of the map clears the hex information panel.
void ReplayWalk::follow_view(int h) {
  if (!loc_on_map(g_, h)) return;
  const ViewGeometry v = view_geometry(g_);
  if (!v.in_view(h)) {
    g_.view.ulhex = static_cast<uint16_t>(v.centred_on(h));
    info_hex_ = -1;
    return;
  }
  const EdgeScrolls e = edge_scrolls(g_, h);
  const EdgeStep edge(g_);
  const int S = hex_pixel_size(g_), W = g_.map.maxx;
  for (const auto& d : {e.across, e.up_down}) {
    if (!d) continue;
    const int n = scroll_amount(g_, *d);
    if (n == 0) continue;
    const bool vertical = *d == ScrollDir::Down || *d == ScrollDir::Up;
    if (vertical ? 417 - n * S < S : n * S >= 639) info_hex_ = -1;  // such a step draws the whole map
    int ul = g_.view.ulhex;
    switch (*d) {
      case ScrollDir::Down: ul += n * W; break;
      case ScrollDir::Up: ul -= n * W; break;
      case ScrollDir::Right: ul += n; break;
      case ScrollDir::Left: ul -= n; break;
    }
    g_.view.ulhex = static_cast<uint16_t>(ul);
  }
}

}  // namespace zano
