#pragma once
// Key events to the bytes the programs read: keys that make no character give 0 and the scan code.
// Printable characters arrive through SDL's text input instead, except on the numeric pad, which is
// handled here (digits with Num Lock, movement keys without) so that it works the same everywhere.
#include <SDL.h>

#include <cstdint>
#include <vector>

namespace plat {

std::vector<uint8_t> translate_key(SDL_Keycode key, uint16_t mod);

// True for the keys of the numeric pad, whose text input event is dropped after translate_key.
bool is_keypad_key(SDL_Keycode key);

}  // namespace plat
