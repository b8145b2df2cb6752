/*
 * Checks how a music string becomes tones and how Machine plays them. ParseMusic turns a note into
 * a sounding tone followed by a silent one of frequency 0, reading and updating a MusicState that
 * carries octave and note length into the next string. PlayMusic queues those tones on the host
 * and returns after their time has passed on the host's clock. An illegal command is a flag in the
 * parser's result but a fatal error in PlayMusic.
 */
#include <gtest/gtest.h>

#include <numeric>
#include <string>

#include "screen/machine.h"
#include "screen/music.h"
#include "tests/support/fatal_expect.h"
#include "tests/support/test_host.h"

namespace twofold::testing {
namespace {

int64_t TotalMicroseconds(const std::vector<Tone>& tones) {
  return std::accumulate(tones.begin(), tones.end(), int64_t{0}, [](int64_t sum, const Tone& tone) {
    return sum + tone.durationMicroseconds;
  });
}

std::vector<int> SoundingFrequencies(const std::vector<Tone>& tones) {
  std::vector<int> frequencies;
  for (const Tone& tone : tones) {
    // Frequency 0 marks silence, either the gap after a note or a rest.
    if (tone.frequencyHz != 0) frequencies.push_back(tone.frequencyHz);
  }
  return frequencies;
}

TEST(MusicTest, PitchesComeFromTheTableHalvedPerOctaveRoundedHalfUp) {
  struct Case {
    int octave;
    int note;
    int hz;
  };
  // The table holds octave 6, so octave n is divided by 2 to the power 6 - n: octave 2 gives 7040
  // / 16.
  const Case cases[] = {
      {2, 9, 440},                 // 7040 / 16
      {0, 0, 65},                  // 4186 / 64 = 65.41
      {0, 9, 110},                 // 7040 / 64
      {4, 0, 1047},                // 4186 / 4 = 1046.5, half up
      {5, 1, 2218},                // 4435 / 2 = 2217.5, half up
      {6, 11, 7902}, {3, 4, 659},  // 5274 / 8 = 659.25
  };
  for (const Case& c : cases) EXPECT_EQ(NoteFrequencyHz(c.octave, c.note), c.hz);
}

TEST(MusicTest, QuarterNoteAtTheStartSoundsSevenEighthsOfHalfASecond) {
  MusicState state;
  const ParsedMusic parsed = ParseMusic(state, "c");
  EXPECT_FALSE(parsed.illegal);
  // The default is octave 4 and a quarter note. A whole note lasts 2 s, so a quarter is 500000 us,
  // of which 7/8 (437500) sounds and 1/8 (62500) is silent.
  EXPECT_EQ(parsed.tones, (std::vector<Tone>{{1047, 437500}, {0, 62500}}));
}

TEST(MusicTest, BlanksAreSkippedAndNumberedNotesIgnoreTheOctave) {
  MusicState state;
  const ParsedMusic parsed = ParseMusic(state, "n 5l 57");
  EXPECT_FALSE(parsed.illegal);
  // Note 5 is E of octave 0 (5274 / 64 = 82.4), at the length before the L.
  EXPECT_EQ(parsed.tones, (std::vector<Tone>{{82, 437500}, {0, 62500}}));
  EXPECT_EQ(state.noteLength, 57);
  EXPECT_EQ(state.octave, 4);
}

TEST(MusicTest, StatePersistsIntoTheNextString) {
  MusicState state;
  const ParsedMusic fanfare = ParseMusic(state, "l60o5dbgddbgddbgddbgdd");
  const std::vector<int> expected = {2350, 3951, 3136, 2350, 2350, 3951, 3136, 2350, 2350,
                                     3951, 3136, 2350, 2350, 3951, 3136, 2350, 2350};
  EXPECT_EQ(SoundingFrequencies(fanfare.tones), expected);
  // Seventeen notes of 1/60 at tempo 120: 17 * 2 / 60 s.
  EXPECT_EQ(TotalMicroseconds(fanfare.tones), 566667);

  // This string sets neither length nor octave; with a fresh state its notes would be quarters of
  // octave 4.
  const ParsedMusic tail = ParseMusic(state, "dgbd");
  EXPECT_EQ(SoundingFrequencies(tail.tones), (std::vector<int>{2350, 3136, 3951, 2350}));
  EXPECT_EQ(TotalMicroseconds(tail.tones), 133333);
  // 1/60 of 2 s is 33333.3 us, sounding 29166.7 us. The boundaries 29166.7, 33333.3,
  // 62500 and 66666.7 are rounded, and the durations follow from them.
  EXPECT_EQ(tail.tones[0], (Tone{2350, 29167}));
  // 33333 - 29167 = 4166 here, but 66667 - 62500 = 4167 for the next gap.
  EXPECT_EQ(tail.tones[1], (Tone{0, 4166}));
  EXPECT_EQ(tail.tones[2], (Tone{3136, 29167}));
  EXPECT_EQ(tail.tones[3], (Tone{0, 4167}));
}

TEST(MusicTest, LettersAreCaseInsensitive) {
  MusicState lower;
  MusicState upper;
  EXPECT_EQ(ParseMusic(lower, "o3a l8 b").tones, ParseMusic(upper, "O3A L8 B").tones);
  EXPECT_EQ(SoundingFrequencies(ParseMusic(upper, "A").tones), (std::vector<int>{880}));
}

TEST(MusicTest, NoteZeroRestsForTheWholeLength) {
  MusicState state;
  const ParsedMusic parsed = ParseMusic(state, "l8n0");
  // A rest is one silent tone, 2 s / 8, not split into a sounding part and a gap.
  EXPECT_EQ(parsed.tones, (std::vector<Tone>{{0, 250000}}));
}

TEST(MusicTest, LongPhrasesKeepTheirTempo) {
  MusicState state;
  const ParsedMusic parsed = ParseMusic(state, "l60" + std::string(600, 'c'));
  // 600 notes of 33333.3 us are exactly 20 s; rounding each note would lose 0.2 ms.
  EXPECT_EQ(TotalMicroseconds(parsed.tones), 20000000);
  // Each third of 2 s is 666666.7 us; rounded one by one, the three would add up to 2000001.
  const ParsedMusic thirds = ParseMusic(state, "l3ccc");
  EXPECT_EQ(TotalMicroseconds(thirds.tones), 2000000);
}

TEST(MusicTest, NumbersOutOfRangeAndUnknownCommandsAreIllegal) {
  // N reaches 84 (7 octaves of 12 notes), L runs from 1 to 64 and O from 0 to 6. A missing number,
  // a minus sign, a sharp and a length straight after a note are refused too.
  const char* illegal[] = {"n85", "l65", "l0", "o7", "o", "l", "n-1", "t120", "c#", "x", "c8"};
  for (const char* music : illegal) {
    MusicState state;
    EXPECT_TRUE(ParseMusic(state, music).illegal) << music;
  }
  const char* legal[] = {"n84", "n0", "l1", "l64", "o0", "o6", "", "  "};
  for (const char* music : legal) {
    MusicState state;
    EXPECT_FALSE(ParseMusic(state, music).illegal) << music;
  }
}

TEST(MusicTest, NotesBeforeAnIllegalCommandStillPlay) {
  MusicState state;
  // Parsing stops at n85, so the d behind it yields no tone.
  const ParsedMusic parsed = ParseMusic(state, "l8c n85 d");
  EXPECT_TRUE(parsed.illegal);
  EXPECT_EQ(SoundingFrequencies(parsed.tones), (std::vector<int>{1047}));
}

TEST(MusicTest, PlayMusicQueuesTheTonesAndReturnsWhenTheyHaveSounded) {
  TestHost host;
  Machine machine(host);
  const int64_t start = host.now;
  machine.PlayMusic("l8cde");
  ASSERT_EQ(host.tones.size(), 6u);
  EXPECT_EQ(host.tones[0], (RecordedTone{1047, 218750}));
  EXPECT_EQ(host.tones[1], (RecordedTone{0, 31250}));
  EXPECT_EQ(host.tones[2].frequencyHz, 1175);  // 4699 / 4 = 1174.75
  EXPECT_EQ(host.tones[4].frequencyHz, 1319);  // 5274 / 4 = 1318.5, half up
  // Three eighths of 250000 us each; the upper limit leaves less than 1 ms for overhead.
  EXPECT_GE(host.now - start, 750000);
  EXPECT_LT(host.now - start, 751000);
}

TEST(MusicTest, BeepIsATonePlusAGapAndWaitsForBoth) {
  TestHost host;
  Machine machine(host);
  machine.Beep();
  machine.Beep();
  ASSERT_EQ(host.tones.size(), 4u);
  EXPECT_NE(host.tones[0].frequencyHz, 0);
  EXPECT_EQ(host.tones[1].frequencyHz, 0);
  EXPECT_GT(host.tones[1].durationMicroseconds, 0);
  EXPECT_GE(host.now,
            2 * (host.tones[0].durationMicroseconds + host.tones[1].durationMicroseconds));
}

TEST(MusicTest, OutOfRangeNumbersAreTheFatalIllegalFunctionCall) {
  for (const char* music : {"N 85", "L65"}) {
    TestHost host;
    Machine machine(host);
    ExpectFatal(
        host, [&] { machine.PlayMusic(music); }, "Illegal function call");
  }
}

}  // namespace
}  // namespace twofold::testing
