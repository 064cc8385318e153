// Undo and redo: whole copies of the saved tables around each command of the bar.
#include "game/shell/undo.h"

#include "game/core/game.h"
#include "game/model/operations.h"
#include "game/shell/saved_game_copy.h"

namespace zano {

namespace {

template <typename Table>
size_t table_bytes(const Table& v) {
  return v.capacity() * sizeof(v[0]);
}

// What a copy of the tables holds in memory, for the limit on all steps.
size_t tables_bytes(const formats::SavedGame& s) {
  return sizeof(s) + table_bytes(s.classes) + table_bytes(s.unit_info) + table_bytes(s.history.bytes()) +
         table_bytes(s.pools) + table_bytes(s.units_in_pool) + table_bytes(s.stack);
}

// What a save would write now: a command changed the game only if this changed.
std::vector<uint8_t> save_bytes(const Game& g) { return formats::write_saved_game(saved_game_from(g), false); }

}  // namespace

UndoHistory::Step UndoHistory::take(const Game& g, const std::string& command) {
  Step s{command, g.saved, 0};
  s.bytes = tables_bytes(s.tables);
  return s;
}

void UndoHistory::put_back(Game& g, const formats::SavedGame& tables) { restore_tables(g, tables); }

void UndoHistory::begin(const Game& g) {
  before_ = g.saved;
  before_bytes_ = save_bytes(g);
}

bool UndoHistory::end(const Game& g, const std::string& command) {
  if (!before_) return false;
  formats::SavedGame before = std::move(*before_);
  before_.reset();
  if (save_bytes(g) == before_bytes_) return false;
  for (const Step& s : redo_) bytes_ -= s.bytes;
  redo_.clear();
  Step s{command, std::move(before), 0};
  s.bytes = tables_bytes(s.tables);
  bytes_ += s.bytes;
  undo_.push_back(std::move(s));
  keep_within_limits();
  return true;
}

std::optional<std::string> UndoHistory::move_step(Game& g, std::deque<Step>& from, std::deque<Step>& to) {
  if (from.empty()) return std::nullopt;
  Step s = std::move(from.back());
  from.pop_back();
  bytes_ -= s.bytes;
  // The other list gets the tables as they stand now, under the same command.
  Step now = take(g, s.command);
  bytes_ += now.bytes;
  to.push_back(std::move(now));
  put_back(g, s.tables);
  keep_within_limits();
  return s.command;
}

std::optional<std::string> UndoHistory::undo(Game& g) { return move_step(g, undo_, redo_); }
std::optional<std::string> UndoHistory::redo(Game& g) { return move_step(g, redo_, undo_); }

void UndoHistory::keep_within_limits() {
  // The oldest undo steps go first; what could be redone is newer than all of them. The newest step
  // stays whatever its size.
  auto over = [&] { return undo_.size() + redo_.size() > max_steps_ || bytes_ > max_bytes_; };
  while (over() && !undo_.empty() && undo_.size() + redo_.size() > 1) {
    bytes_ -= undo_.front().bytes;
    undo_.pop_front();
  }
  while (over() && redo_.size() > 1) {
    bytes_ -= redo_.front().bytes;
    redo_.pop_front();
  }
}

}  // namespace zano
