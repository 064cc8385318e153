// Tactical and strategic moves, and taking back a unit's latest move.
#include "formats/history.h"
#include "game/model/operations.h"

namespace zano {

namespace {

size_t listed(std::span<const int16_t> unit_list) {
  size_t n = 0;
  while (n < unit_list.size() && unit_list[n] >= 0) ++n;
  return n;
}

}  // namespace

Change move_units(GameData& d, MoveKind kind, std::span<const int16_t> unit_list, Hex start,
                  std::span<const uint8_t> steps, Hex dest) {
  if (!start.holds_units(d.map) || !dest.holds_units(d.map)) return Change::refuse(Refusal::NoHex);
  const size_t n = listed(unit_list);
  const size_t length =
      kind == MoveKind::Tactical ? formats::tactical_move_length(n, steps.size()) : formats::strategic_move_length(n);
  // A move the history cannot hold is refused whole: nothing recorded, nothing moved.
  if (!history_has_room(d, length)) return Change::refuse(Refusal::HistoryFull);
  const auto written =
      kind == MoveKind::Tactical
          ? formats::write_tactical_move(d.saved.history, unit_list, start.index(), steps, dest.index())
          : formats::write_strategic_move(d.saved.history, unit_list, start.index(), dest.index());
  if (!written) return Change::refuse(Refusal::NotRecorded);
  apply_move(d, unit_list, dest.index());
  return Change{Refusal::None, {start, dest}};
}

void apply_move(GameData& d, std::span<const int16_t> unit_list, int dest) {
  for (int16_t u : unit_list) {
    if (u < 0) break;
    if (static_cast<size_t>(u) + 1 >= d.saved.unit_info.size()) continue;  // the end record is no unit
    units& r = d.saved.unit_info[static_cast<size_t>(u)];
    count_out_of_hex(d, r.loc);
    r.loc = static_cast<uint16_t>(dest);
    r.status = static_cast<int8_t>(r.status | kMoved);
    count_into_hex(d, dest);
  }
}

Change erase_last_move(GameData& d, int u, Hex h) {
  if (u < 0 || static_cast<size_t>(u) + 1 >= d.saved.unit_info.size()) return Change::refuse(Refusal::NotAUnit);
  auto& hist = d.saved.history;
  const auto j = formats::find_last_move(hist, u);
  if (!j) return Change::refuse(Refusal::NoMove);
  // The edit is made on a copy first: a start hex that is no hex of the map (a damaged history) puts
  // nobody back and keeps the record as it is.
  formats::History edited = hist;
  const auto s = formats::remove_unit_from_move(edited, *j);
  const Hex start = s ? Hex::at(*s) : Hex{};
  if (!start.holds_units(d.map)) return Change::refuse(Refusal::BadStart);
  hist = std::move(edited);
  units& r = d.saved.unit_info[static_cast<size_t>(u)];
  r.loc = static_cast<uint16_t>(start.index());
  // Still named by an older move, the unit has still moved this turn.
  if (!formats::find_last_move(hist, u)) r.status = static_cast<int8_t>(r.status & ~kMoved);
  count_out_of_hex(d, h.index());
  count_into_hex(d, start.index());
  return Change{Refusal::None, {h, start}};
}

void drop_emptied_moves(GameData& d) { formats::drop_empty_moves(d.saved.history); }

}  // namespace zano
