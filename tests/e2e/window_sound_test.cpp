// The speaker as a player hears it, recorded by SDL's file-writing audio driver: the
// beep and the shuffle's notes are square waves of the right pitch and length. Without
// any audio device the game plays on, silent.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "tests/e2e/tone_analysis.h"
#include "tests/e2e/window_test.h"

namespace twofold::testing {
namespace {

constexpr int kSampleRateHz = 48000;

// The note numbers 1 to 84 and their pitches: twelve equal-tempered frequencies of the
// top octave, halved for each octave below.
double NoteFrequencyHz(int note) {
  static constexpr int kTopOctave[12] = {4186, 4435, 4699, 4978, 5274, 5588,
                                         5920, 6272, 6645, 7040, 7459, 7902};
  const int octave = (note - 1) / 12;
  const int divisor = 1 << (6 - octave);
  return std::floor(static_cast<double>(kTopOctave[(note - 1) % 12]) / divisor + 0.5);
}

// The note number whose pitch lies within a third of a semitone, or 0.
int NoteAt(double frequencyHz) {
  for (int note = 1; note <= 84; ++note) {
    if (std::abs(frequencyHz / NoteFrequencyHz(note) - 1) < 0.019) return note;
  }
  return 0;
}

std::vector<int16_t> ReadSamples(const std::string& path) {
  const std::string bytes = ReadFileBytes(path);
  std::vector<int16_t> samples(bytes.size() / 2);
  std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
  return samples;
}

class WindowSoundTest : public WindowTest {};

TEST_F(WindowSoundTest, TheBeepsAndTheShufflesNotesAreHeardAtTheirPitchAndLength) {
  GameLaunch launch = Launch();
  const std::string recording = scratch_ / "speaker.raw";
  launch.audioDriver = "disk";
  launch.environment = {{"SDL_DISKAUDIOFILE", recording}};
  ExpectWindowAgreesWithReplay("sounds.script", 0, launch);

  const std::vector<HeardTone> tones = FindTones(ReadSamples(recording), kSampleRateHz);
  // Two beeps, then a note for each of the 104 cards.
  ASSERT_EQ(tones.size(), 2u + 104u);
  for (size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE("beep " + std::to_string(i + 1));
    EXPECT_NEAR(tones[i].frequencyHz, 800, 4);
    // 0.12 s of tone and at least 0.04 s of silence after it.
    EXPECT_NEAR(tones[i].lengthSamples, 5760, 2);
    EXPECT_GE(tones[i].silenceAfterSamples, 1920 - 2);
  }
  for (size_t i = 2; i < tones.size(); ++i) {
    SCOPED_TRACE("note " + std::to_string(i - 1) + " at " + std::to_string(tones[i].frequencyHz) +
                 " Hz");
    EXPECT_NE(NoteAt(tones[i].frequencyHz), 0);
    // A 64th note at 120 quarter notes a minute is 1/32 s; it sounds for 7/8 of it.
    EXPECT_NEAR(tones[i].lengthSamples, 1312.5, 2);
    EXPECT_GE(tones[i].silenceAfterSamples, 187);
  }
}

TEST_F(WindowSoundTest, WithoutAnAudioDeviceTheGamePlaysOnSilently) {
  GameLaunch launch = Launch();
  launch.audioDriver = "no-such-audio-driver";
  ExpectWindowAgreesWithReplay("sounds.script", 0, launch);
}

}  // namespace
}  // namespace twofold::testing
