/*
 * Plays the tone routines on a RecordingPlatform, where sounded tones land in tones and pauses in
 * calls, so sound and silence can be told apart.
 */
#include <gtest/gtest.h>

#include "recording_platform.h"
#include "toolkit/tones.h"

namespace {

using Tones = std::vector<std::pair<int, int>>;

void play_all(tk::Ui& ui) {
  tk::tone(ui, 1000, 50);
  tk::tone_falling4(ui);
  tk::tone_falling2(ui);
  tk::tone_rising2(ui);
  tk::tone_rising_high(ui);
}

TEST(ToneCues, EveryCueSoundsItsTonesInOrder) {
  tktest::RecordingPlatform p;
  tk::Ui ui(p);
  play_all(ui);
  // The direct tone comes first, then 4, 2, 2 and 2 from the cues.
  const Tones want{{1000, 50}, {524, 30}, {260, 30}, {130, 30}, {65, 30}, {130, 30},
                   {65, 30},   {130, 30}, {260, 30}, {800, 30}, {1250, 30}};
  EXPECT_EQ(p.tones, want);
}

TEST(ToneCues, SoundOffSilencesEveryCueAndTakesNoTime) {
  tktest::RecordingPlatform p;
  tk::Ui ui(p);
  ui.sound_on = 0;
  play_all(ui);
  EXPECT_TRUE(p.tones.empty());
  // A pause would be recorded here, so silence is not replaced by waiting.
  EXPECT_TRUE(p.calls.empty());
}

TEST(ToneCues, APitchOfZeroIsASilentPauseOfTheSameLength) {
  tktest::RecordingPlatform p;
  tk::Ui ui(p);
  tk::tone(ui, 0, 40);
  EXPECT_TRUE(p.tones.empty());
  EXPECT_EQ(p.calls, std::vector<std::string>{"pause 40"});
}

}  // namespace
