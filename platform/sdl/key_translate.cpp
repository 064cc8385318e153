#include "platform/sdl/key_translate.h"

namespace plat {

namespace {

std::vector<uint8_t> ext(uint8_t scan) { return {0, scan}; }

}  // namespace

// Enter and the operators count as pad keys too, so the window backend holds them back for host
// text just like the digits.
bool is_keypad_key(SDL_Keycode key) {
  switch (key) {
    case SDLK_KP_0: case SDLK_KP_1: case SDLK_KP_2: case SDLK_KP_3: case SDLK_KP_4:
    case SDLK_KP_5: case SDLK_KP_6: case SDLK_KP_7: case SDLK_KP_8: case SDLK_KP_9:
    case SDLK_KP_PERIOD: case SDLK_KP_ENTER: case SDLK_KP_PLUS: case SDLK_KP_MINUS:
    case SDLK_KP_MULTIPLY: case SDLK_KP_DIVIDE:
      return true;
    default:
      return false;
  }
}

std::vector<uint8_t> translate_key(SDL_Keycode key, uint16_t mod) {
  const bool num_lock = (mod & KMOD_NUM) != 0;
  // Undo and redo: the control bytes of Z and Y; Ctrl+Shift+Z is redo as well.
  if ((mod & KMOD_CTRL) != 0 && (mod & KMOD_ALT) == 0) {
    if (key == SDLK_z) return {static_cast<uint8_t>((mod & KMOD_SHIFT) != 0 ? 25 : 26)};
    if (key == SDLK_y) return {25};
  }
  switch (key) {
    case SDLK_RETURN: case SDLK_KP_ENTER: return {13};
    case SDLK_ESCAPE: return {27};
    case SDLK_BACKSPACE: return {8};
    case SDLK_TAB: return {9};
    case SDLK_F1: return ext(59);
    case SDLK_F2: return ext(60);
    case SDLK_F3: return ext(61);
    case SDLK_F4: return ext(62);
    case SDLK_F5: return ext(63);
    case SDLK_F6: return ext(64);
    case SDLK_F7: return ext(65);
    case SDLK_F8: return ext(66);
    case SDLK_F9: return ext(67);
    case SDLK_F10: return ext(68);
    case SDLK_HOME: return ext(71);
    case SDLK_UP: return ext(72);
    case SDLK_PAGEUP: return ext(73);
    case SDLK_LEFT: return ext(75);
    case SDLK_RIGHT: return ext(77);
    case SDLK_END: return ext(79);
    case SDLK_DOWN: return ext(80);
    case SDLK_PAGEDOWN: return ext(81);
    case SDLK_INSERT: return ext(82);
    case SDLK_DELETE: return ext(83);
    case SDLK_KP_PLUS: return {'+'};
    case SDLK_KP_MINUS: return {'-'};
    case SDLK_KP_MULTIPLY: return {'*'};
    case SDLK_KP_DIVIDE: return {'/'};
    default: break;
  }
  if (num_lock) {
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return {static_cast<uint8_t>('1' + (key - SDLK_KP_1))};
    if (key == SDLK_KP_0) return {'0'};
    if (key == SDLK_KP_PERIOD) return {'.'};
    return {};
  }
  switch (key) {
    case SDLK_KP_7: return ext(71);
    case SDLK_KP_8: return ext(72);
    case SDLK_KP_9: return ext(73);
    case SDLK_KP_4: return ext(75);
    case SDLK_KP_6: return ext(77);
    case SDLK_KP_1: return ext(79);
    case SDLK_KP_2: return ext(80);
    case SDLK_KP_3: return ext(81);
    case SDLK_KP_0: return ext(82);
    case SDLK_KP_PERIOD: return ext(83);
    default: return {};
  }
}

}  // namespace plat
