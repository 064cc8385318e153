/*
 * Plays single tones and fixed cues of 30 ms notes. Both paths test sound_on before reaching
 * sound, so a muted cue returns at once, while a pitch of zero or less still waits out its length.
 */
#include "toolkit/tones.h"

#include <initializer_list>

namespace tk {

namespace {

void sound(Ui& ui, int hz, int ms) {
  if (ms <= 0) return;
  if (hz <= 0) {
    ui.p.pause_ms(ms);  // no pitch to program: keep the cue's length, silently
    return;
  }
  ui.p.tone(hz, ms);
}

void sequence(Ui& ui, std::initializer_list<int> freqs) {
  if (ui.sound_on == 0) return;
  for (int hz : freqs) sound(ui, hz, 30);
}

}  // namespace

void tone(Ui& ui, int hz, int ms) {
  if (ui.sound_on == 0) return;
  sound(ui, hz, ms);
}

void tone_falling4(Ui& ui) { sequence(ui, {524, 260, 130, 65}); }
void tone_falling2(Ui& ui) { sequence(ui, {130, 65}); }
void tone_rising2(Ui& ui) { sequence(ui, {130, 260}); }
void tone_rising_high(Ui& ui) { sequence(ui, {800, 1250}); }

}  // namespace tk
