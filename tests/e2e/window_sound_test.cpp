// The speaker as a player hears it, recorded by SDL's file-writing audio driver: the
// beep and the shuffle's notes are square waves of the right pitch and length. Without
// any audio device the game plays on, silent.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <sstream>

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

std::string Listed(const std::vector<HeardTone>& tones) {
  std::string text;
  for (const HeardTone& tone : tones) {
    text += std::to_string(tone.startSample) + ": " + std::to_string(tone.frequencyHz) + " Hz, " +
            std::to_string(tone.lengthSamples) + " samples, then " +
            std::to_string(tone.silenceAfterSamples) + " silent\n";
  }
  return text;
}

class WindowSoundTest : public BothPointersTest {
 protected:
  // The hints beep at every turn in which they apply, which after a shuffle is a
  // matter of luck: the shipped settings with helps off (the last of the seven lines).
  void HelpsOff() {
    const std::filesystem::path settings = scratch_.path() / "window" / "zarn.dat";
    std::string lines = ReadFileBytes(settings);
    ASSERT_TRUE(lines.ends_with("\r\n1\r\n")) << lines;
    lines.replace(lines.size() - 3, 1, "0");
    WriteFileBytes(settings, lines);
  }

  // Just laid out, the game's saved position is its start position, and it holds two
  // whole decks.
  void ExpectAFreshShuffledDealSaved() {
    const std::string saved = ReadFileBytes(scratch_.path() / "window" / "savegame.dat");
    const std::string start = ReadFileBytes(scratch_.path() / "window" / "strtgame.dat");
    EXPECT_EQ(saved, start);
    std::istringstream lines(start);
    std::string line;
    std::map<int, int> copies;
    for (int number = 1; number <= 193 && std::getline(lines, line); ++number) {
      const int card = std::atoi(line.c_str() + line.find(',') + 1);
      // The tableau's first four rows, the dealt pile's slot and the stock.
      if (number <= 40 || number > 129) ++copies[card];
    }
    EXPECT_EQ(copies.size(), 52u);
    for (const auto& [card, count] : copies) EXPECT_EQ(count, 2) << "card " << card;
  }
};

TEST_P(WindowSoundTest, TheBeepsAndTheShufflesNotesAreHeardAtTheirPitchAndLength) {
  HelpsOff();
  GameLaunch launch = Launch();
  const std::string recording = scratch_ / "speaker.raw";
  launch.audioDriver = "disk";
  launch.environment = {{"SDL_DISKAUDIOFILE", recording}};
  // The shuffled deal differs from the replay tool's (its seed is the time of day), so
  // the window's run is checked by itself.
  const WindowRun run = PlayInWindow("sounds.script", launch);
  ASSERT_TRUE(run.status.has_value()) << run.report;
  EXPECT_EQ(Describe(*run.status), "exit status 0") << run.report;
  ExpectAFreshShuffledDealSaved();

  const std::vector<HeardTone> tones = FindTones(ReadSamples(recording), kSampleRateHz);
  // Two beeps, then a note for each of the 104 cards.
  ASSERT_EQ(tones.size(), 2u + 104u) << Listed(tones);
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

TEST_P(WindowSoundTest, WithoutAnAudioDeviceTheGamePlaysOnSilentlyAndSaysSoOnce) {
  struct Case {
    const char* driver;
    std::vector<std::pair<std::string, std::string>> environment;
  };
  // No driver of that name; and the audio library with no configuration at all, which
  // has it complain on standard error about every device it cannot find.
  for (const Case& c :
       {Case{"no-such-audio-driver", {}}, Case{"alsa", {{"ALSA_CONFIG_PATH", "/dev/null"}}}}) {
    SCOPED_TRACE(c.driver);
    GameLaunch launch = Launch();
    launch.audioDriver = c.driver;
    launch.environment = c.environment;
    const WindowRun run = PlayInWindow("sounds.script", launch);
    ASSERT_TRUE(run.status.has_value()) << run.report;
    EXPECT_EQ(Describe(*run.status), "exit status 0") << run.report;
    EXPECT_EQ(run.output, "twofold: no sound device: playing silently\n");
    ExpectAFreshShuffledDealSaved();
  }
}

TWOFOLD_IN_BOTH_POINTER_MODES(WindowSoundTest);

}  // namespace
}  // namespace twofold::testing
