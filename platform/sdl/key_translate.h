#pragma once
// Key events to the bytes the programs read: keys that make no character give 0 and the scan code.
// Printable characters arrive through SDL's text input instead, except on the numeric pad, which is
// handled here (digits with Num Lock, movement keys without) so that it works the same everywhere.
#include <SDL.h>

#include <cstdint>
#include <vector>

namespace plat {

std::vector<uint8_t> translate_key(SDL_Keycode key, uint16_t mod);

// True for the keys of the numeric pad. The window backend lets the text the host makes of such a
// key (a digit when Num Lock is on) take the place of translate_key's movement form.
bool is_keypad_key(SDL_Keycode key);

}  // namespace plat
