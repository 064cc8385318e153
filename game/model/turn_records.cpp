// Combat records, die rolls and comments in the turn history; clearing the replay and the units' status.
#include <algorithm>

#include "formats/history.h"
#include "game/model/operations.h"

namespace zano {

namespace {

size_t listed(std::span<const int16_t> list) {
  return static_cast<size_t>(std::find(list.begin(), list.end(), int16_t{-1}) - list.begin());
}

// The units of a list up to its first -1.
std::span<const int16_t> units_of(std::span<const int16_t> list) { return list.first(listed(list)); }

}  // namespace

Change record_combat_event(GameData& d, std::span<const int16_t> attacking, std::span<const int16_t> defending) {
  if (!history_has_room(d, formats::combat_record_length(listed(attacking), listed(defending)) + 1))
    return Change::refuse(Refusal::HistoryFull);
  std::vector<Hex> hexes;
  auto flag = [&](std::span<const int16_t> list, int8_t status) {
    for (int u : units_of(list)) {
      const Hex h = standing_hex(d, u);
      if (!h) continue;
      d.saved.unit_info[static_cast<size_t>(u)].status |= status;
      if (std::find(hexes.begin(), hexes.end(), h) == hexes.end()) hexes.push_back(h);
    }
  };
  flag(attacking, kAttacked);
  flag(defending, kDefended);
  formats::record_combat(d.saved.history, attacking, defending);
  return Change{Refusal::None, std::move(hexes)};
}

Change record_combat_copy_event(GameData& d, std::span<const int16_t> attacking, std::span<const int16_t> defending) {
  if (!history_has_room(d, formats::combat_copy_length(listed(attacking), listed(defending)) + 1))
    return Change::refuse(Refusal::HistoryFull);
  formats::record_combat_copy(d.saved.history, attacking, defending);
  return {};
}

Change record_combat_end(GameData& d) {
  if (!history_has_room(d, formats::combat_end_length())) return Change::refuse(Refusal::HistoryFull);
  formats::write_combat_end(d.saved.history);
  return {};
}

bool room_for_die_roll(const GameData& d, size_t dice) {
  // Room for the whole roll, and for the combat end mark that may have to follow it.
  return history_has_room(d, formats::die_roll_length(dice) + 1);
}

Change record_die_roll(GameData& d, std::span<const int> results) {
  if (!room_for_die_roll(d, results.size())) return Change::refuse(Refusal::HistoryFull);
  if (!formats::write_die_roll(d.saved.history, results)) return Change::refuse(Refusal::NotRecorded);
  return {};
}

Change record_comment(GameData& d, std::string_view text) {
  if (text.empty()) return Change::refuse(Refusal::NotRecorded);  // nothing typed, nothing recorded
  if (!history_has_room(d, formats::comment_length(text.size()) + 1)) return Change::refuse(Refusal::HistoryFull);
  if (!formats::write_comment(d.saved.history, text)) return Change::refuse(Refusal::NotRecorded);
  return {};
}

formats::SavedGame tables_to_save(const GameData& d) {
  formats::SavedGame sg = d.saved;
  const auto end = std::find(sg.history.begin(), sg.history.end(), formats::kSectionEnd);
  sg.history.erase(end, sg.history.end());
  sg.history.push_back(formats::kSectionEnd);
  const int u = d.unit_being_created;
  if (u >= 0 && static_cast<size_t>(u) + 1 < sg.unit_info.size()) {
    sg.unit_info[static_cast<size_t>(u)].unitnum = -1;
    sg.unit_info[static_cast<size_t>(u)].loc = kLocOffMap;
  }
  return sg;
}

bool clear_turn_replay(GameData& d) { return formats::clear_replay(d.saved.history, d.saved.unit_info); }

void reset_unit_status(GameData& d, int which) {
  const int mask = which == 1 ? 0xFB : which == 2 ? 0xFC : 0xF8;
  for (auto& u : d.saved.unit_info) {
    if (u.loc == kEndLoc) break;
    u.status = static_cast<int8_t>(u.status & mask);
  }
}

namespace {

// Every pool row with `columns` columns: the first min(old, new) kept, the rest zero.
void reshape_pools(GameData& d, int old_columns, int columns) {
  const size_t rows = static_cast<size_t>(pool_count(d)) + 1;
  std::vector<uint8_t> m;
  m.reserve(rows * static_cast<size_t>(columns) + 1);
  for (size_t r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) {
      const size_t at = r * static_cast<size_t>(old_columns) + static_cast<size_t>(c);
      m.push_back(c < old_columns && at + 1 < d.saved.units_in_pool.size() ? d.saved.units_in_pool[at] : 0);
    }
  m.push_back(kEndPoolMatrix);
  d.saved.units_in_pool = std::move(m);
}

}  // namespace

Change import_class_records(GameData& d, const std::vector<unit_class>& made, bool append) {
  const int k = class_count(d);
  const int n = static_cast<int>(made.size());
  if ((append ? k : 0) + n > kMaxClasses) return Change::refuse(Refusal::TooManyClasses);
  // Replacing must not leave units, pools or stack symbols naming classes that are gone.
  if (!append && classes_in_use_from(d, n)) return Change::refuse(Refusal::ClassesInUse);
  if (append) {
    d.saved.classes.insert(d.saved.classes.begin() + k, made.begin(), made.end());
    d.saved.classes.resize(static_cast<size_t>(k + n));
  } else {
    d.saved.classes = made;
  }
  d.saved.classes.push_back(unit_class{});
  reshape_pools(d, k, class_count(d));
  return {};
}

}  // namespace zano
