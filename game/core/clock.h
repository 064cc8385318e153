#pragma once
// The clock-tick counter restarts at 0 at midnight; every timer measures elapsed ticks through here
// so the autosave and the cursor blink run on across midnight.
#include <cstdint>

namespace zano {

// Ticks in one day at 18.2 a second (the counter's value at midnight).
constexpr uint32_t kTicksPerDay = 1573040;

// Ticks from then to now, taking a now below then as a day having turned over in between.
constexpr uint32_t ticks_since(uint32_t now, uint32_t then) {
  if (now >= then) return now - then;
  // A then beyond one day cannot come from the counter; read it as the end of the day.
  if (then > kTicksPerDay) then = kTicksPerDay;
  return now + kTicksPerDay - then;
}

}  // namespace zano
