// The turn history walks and edits on arbitrary buffers (with or without an end mark): combat numbering,
// last-move search, both ERASE MOVE edits, decoding with the position table, the batch scan and appends
// at the 65,535-byte limit; the turn walker; and the turn replay itself, in both forms, and the turn
// replay printout, on a small headless game whose units are the snapshot's. The sanitizers catch any step outside the buffer or a table.
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "formats/history.h"
#include "formats/turn_walker.h"
#include "game/core/game.h"
#include "game/map_view/map_index.h"
#include "game/reports/printouts.h"
#include "game/replay/replay.h"
#include "game/shell/shell.h"
#include "platform/headless/headless_platform.h"
#include "toolkit/mouse.h"

using namespace formats;

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

// Both replay forms over the history with the delay 0; the script's clicks and keys answer the waits
// (comments, combat summaries, pauses), and a wait past its end ends the run as a used-up script does.
void replay_walks(const History& raw) {
  std::string script = "key Enter\n";
  for (int i = 0; i < 40; ++i) script += "click\nkey Space\n";
  for (int form : {zano::kRecap, zano::kFullReplay}) {
    plat::HeadlessConfig cfg;
    cfg.script_text = script;
    cfg.mouse = true;
    plat::HeadlessPlatform p(cfg);
    auto g = std::make_unique<zano::Game>(p);
    zano::register_shell(*g);
    zano::Game& gm = *g;
    gm.map.maxx = 12;
    gm.map.maxy = 10;
    gm.map.hex.assign(120, {});
    gm.unit_in_hex.assign(121, 0);
    gm.map.cities = {city_struct{}};
    gm.map.hexsides = {hexside_struct{}};
    gm.map.hexlines = {hexline_struct{}};
    for (auto& c : gm.map.hex_c) c = {c_struct{}};
    gm.map.mapsheets = {mapsheet_struct{}};
    gm.saved.classes = {unit_class{}, unit_class{}, unit_class{}};
    gm.saved.classes[0].sym = gm.saved.classes[1].sym = 0;
    gm.saved.classes[1].player = 1;
    gm.saved.stack = {stk{}};
    gm.ui.sound_on = 0;
    gm.opt.history_delay = 0;
    zano::build_map_index(gm);
    tk::initialize_mouse(gm.ui);
    // The units as the snapshot left them, so counts and classes meet the history's numbers.
    const std::vector<ha> snap = build_history_array(raw);
    gm.saved.unit_info.clear();
    for (size_t j = 0; j + 1 < snap.size() && j < 2000; ++j) {
      units u{};
      u.loc = static_cast<uint16_t>(snap[j].loc >= 0 && snap[j].loc < 120 ? snap[j].loc : kOffMap);
      u.unitnum = u.loc == kOffMap ? -1 : static_cast<int16_t>(j + 1);
      u.class_ = static_cast<int16_t>(std::clamp<int>(snap[j].class_, 0, 2));
      gm.saved.unit_info.push_back(u);
    }
    gm.saved.unit_info.push_back(units{});
    gm.saved.history = raw;
    if (form == zano::kRecap) {
      gm.opt.use_mapsheets = static_cast<uint8_t>(raw.size() % 2);
      zano::turn_replay_report(gm);
    }
    try {
      zano::replay_history(gm, form);
    } catch (const plat::ProgramExit&) {
      continue;  // a wait the script did not answer
    }
    check(gm.saved.history == raw);  // the replay changes no game data
    const auto& t = gm.work.history_array;
    check(!t.empty() && t.back().loc == static_cast<int16_t>(kEndLoc));
    uint32_t counted = 0;
    for (uint16_t c : gm.unit_in_hex) counted += c;
    uint32_t live = 0;
    for (size_t j = 0; j + 1 < gm.saved.unit_info.size(); ++j) live += gm.saved.unit_info[j].unitnum != -1;
    check(counted == live);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const History raw(data, data + size);
  const size_t end = history_end(raw);

  size_t combats = count_combats(raw);
  for (size_t k = 1; k <= 6; ++k) {
    auto c = find_combat(raw, k);
    check(c.has_value() == (k <= combats));
    if (c) check(c->next <= end && c->attackers.size() <= kMaxCombatList && c->defenders.size() <= kMaxCombatList);
  }

  // Units named by the input itself, so the searches find something.
  std::vector<int> wanted{0, 1, 2, 1000};
  for (size_t i = 0; i + 1 < size && wanted.size() < 8; i += 7) wanted.push_back(decode_coded(data[i], data[i + 1]));
  for (int u : wanted) {
    auto j = find_last_move(raw, u);
    if (j) check(*j + 1 < end);
  }

  // Replay walk over the position table, bounds-checked by the table helpers.
  std::vector<ha> table = build_history_array(raw);
  check(!table.empty() && table.back().loc == static_cast<int16_t>(kEndLoc));
  for (const HistoryEvent& ev : decode_events(raw)) {
    check(ev.index < end && ev.next <= end);
    if (!ev.complete) continue;
    switch (ev.code) {
      case kEvAdded: apply_unit_added(table, ev.unit, ev.hex, ev.class_); break;
      case kEvRemoved: apply_unit_removed(table, ev.unit); break;
      case kEvClassChange: set_history_class(table, ev.unit, ev.class_); break;
      case kEvTacticalMove:
      case kEvStrategicMove:
        for (int u : ev.units) set_history_loc(table, u, ev.dest_hex);
        break;
      default: break;
    }
  }

  // The turn walker: each step stands inside the history, and the walk ends: a combat, found by its
  // number, walks again from its own record to the next combat end mark, so each combat may cross the
  // history once more, never further.
  for (WalkForm form : {WalkForm::Full, WalkForm::Recap}) {
    std::vector<ha> walked;
    std::vector<uint16_t> counts(121, 0);
    TurnWalker w(raw, 120, walked, &counts, form);
    size_t steps = 0, at = 0;
    while (auto s = w.next()) {
      check(s->event.index <= end && s->event.next <= end && s->event.units.size() <= kMaxMoveUnits);
      if (s->kind == TurnStep::Kind::CombatStart) w.combat_block(*s);
      check(++steps <= (combats + 1) * (end + 2));
      at = s->event.next;
    }
    check(at <= end);
    check(!walked.empty() && walked.back().loc == static_cast<int16_t>(kEndLoc));
  }

  // ERASE MOVE on a copy: every erase shortens the content by two, the drop never lengthens it.
  History h = raw;
  for (int u : wanted) {
    while (auto j = find_last_move(h, u)) {
      size_t before = history_end(h);
      if (!remove_unit_from_move(h, *j)) break;
      check(history_end(h) + 2 == before);
    }
    size_t before = history_end(h);
    drop_empty_moves(h);
    check(history_end(h) <= before && history_end(h) < h.size());
  }

  // The replay is slower than the walks above: inputs up to 4 KB only.
  if (size <= 4096) replay_walks(raw);

  History b = raw;
  size_t f = batch_first_combat(b);
  check(f >= 1 && f <= count_combats(b) + 1);
  check(history_end(b) < b.size());

  // Appends up to the limit are granted; one byte more is refused and changes nothing. Every eighth input
  // only: the 64K fill would otherwise slow the other walks down.
  if (size == 0 || data[0] % 8 != 0) return 0;
  History a = raw;
  size_t content = history_end(a);
  if (content <= kHistoryMaxContent) {
    auto at = append_history(a, kHistoryMaxContent - content);
    check(at.has_value() && *at == content && a.size() == kHistoryMaxContent + 1);
    a.edit([](std::vector<uint8_t>& bytes) { std::fill(bytes.begin(), bytes.end() - 1, uint8_t{30}); });
    History full = a;
    check(!append_history(a, 1) && !write_combat_end(a) && a == full);
  } else {
    check(!append_history(a, 1) && a == raw);
  }
  return 0;
}
