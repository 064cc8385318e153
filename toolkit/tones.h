#pragma once
// Tone cues, all silent when sound_on is 0.
#include "toolkit/ui.h"

namespace tk {

void tone(Ui& ui, int hz, int ms);
void tone_falling4(Ui& ui);
void tone_falling2(Ui& ui);
void tone_rising2(Ui& ui);
void tone_rising_high(Ui& ui);

}  // namespace tk
