#pragma once
// Pieces the three move entries share.
#include <array>
#include <cstdint>
#include <vector>

#include "game/core/game.h"
#include "game/map_view/hex_cursor.h"

namespace zano {

// Keeps the caller's unit lists (an open combat's, when the move is entered from the combat results)
// and puts them back, with their highlighting, when the entry ends.
class MoveLists {
 public:
  explicit MoveLists(Game& g);
  ~MoveLists();
  MoveLists(const MoveLists&) = delete;
  MoveLists& operator=(const MoveLists&) = delete;

 private:
  Game& g_;
  std::array<int16_t, 50> attacking_, defending_;
  std::array<int16_t, 51> array_;
};

// Each move begins with an empty path and no combat lists.
void begin_move(Game& g);

// The prompt with "DONE(F1)", then a hex with units chosen with the cursor: the hex, or -1 after F1. An
// empty hex gets the no-units notice and the prompt again.
int choose_hex_with_units(Game& g, const char* prompt);
// The units to move from a hex into array and attacking_array; false when none was chosen.
bool take_moving_units(Game& g, int hex);
// The start hex highlighted and inverted: the moving units show normal, the others inverted.
void show_moving_start(Game& g, int hex);
// A hex no unit may stand on (30000 and above) gets the notice; true when it was refused.
bool hex_refused(Game& g, int h);

// Every hex of the path redrawn with its marks: the start hex highlighted and inverted, each later
// entry inverted once more.
void mark_whole_path(Game& g, const std::vector<uint16_t>& path);
// The restricted cursor that puts the path's marks back whenever it draws the view afresh; path is
// read at each drawing, so it must outlive the cursor sessions.
CursorConfig path_cursor(Game& g, const std::vector<uint16_t>& path);

}  // namespace zano
