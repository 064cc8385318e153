#pragma once
// Undo and redo of the commands of the bar. A step is one command that changed what a save writes; it
// keeps the saved tables as they stood before it (to undo) or after it (to redo), whole, so putting a
// step back gives exactly the bytes a save would have written then.
#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "formats/saved_game.h"

namespace zano {

struct Game;

class UndoHistory {
 public:
  static constexpr size_t kMaxSteps = 100;
  static constexpr size_t kMaxBytes = size_t{64} << 20;

  explicit UndoHistory(size_t max_steps = kMaxSteps, size_t max_bytes = kMaxBytes)
      : max_steps_(max_steps), max_bytes_(max_bytes) {}

  // Before a command: the tables as they stand.
  void begin(const Game& g);
  // After it: a step named after the command when anything a save writes changed (a new step clears
  // what could be redone); true when one was made.
  bool end(const Game& g, const std::string& command);

  // The tables put back as before the last step (after the last undone one), the map's counts rebuilt;
  // the step's command name, or none when there is nothing to undo (redo).
  std::optional<std::string> undo(Game& g);
  std::optional<std::string> redo(Game& g);

  size_t undo_steps() const { return undo_.size(); }
  size_t redo_steps() const { return redo_.size(); }

 private:
  struct Step {
    std::string command;
    formats::SavedGame tables;
    size_t bytes = 0;
  };
  static Step take(const Game& g, const std::string& command);
  static void put_back(Game& g, const formats::SavedGame& tables);
  std::optional<std::string> move_step(Game& g, std::deque<Step>& from, std::deque<Step>& to);
  void keep_within_limits();

  size_t max_steps_, max_bytes_;
  std::deque<Step> undo_, redo_;
  size_t bytes_ = 0;  // of both lists
  std::optional<formats::SavedGame> before_;
  std::vector<uint8_t> before_bytes_;
};

}  // namespace zano
