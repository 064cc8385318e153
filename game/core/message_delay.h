#pragma once
// The pause after an event message (the replay, ERASE MOVE) and the SET MESSAGE DELAY box.
#include "game/core/game.h"

namespace zano {

enum class DelayEnd {
  Elapsed,  // the time ran out (or there was none)
  Key,      // a key was typed: it is left waiting for the caller
  Click,    // a mouse button was pressed (the press is taken from the driver's count)
  Waited,   // history_delay 10: wait_key_or_click ran
};

// history_delay 0-9: d x 100 ms of real time (0 none), ended early by a key or a click; 10 (or more):
// wait_key_or_click.
DelayEnd message_delay(Game& g);
// The SET MESSAGE DELAY box: 0-9 and 10, the current value preselected; history_delay becomes the choice.
void set_message_delay(Game& g);

}  // namespace zano
