/*
 * Feeds tones to SquareWave and inspects the 16-bit samples that AppendTone adds to the caller's
 * vector. The wave object carries its position and phase from one call to the next, so the tests
 * chain calls and check the total length and the joins. Restart puts the position back to zero.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "host/speaker/square_wave.h"

namespace twofold::testing {
namespace {

// At this rate a 1000 Hz tone has a whole 48 samples per cycle, so the samples can be checked by
// index.
constexpr int kRate = 48000;
constexpr int16_t kAmplitude = 4000;

TEST(SquareWaveTest, ManyShortTonesAddUpToTheExactLength) {
  // 1000 tones of 1/70 s each do not fall on sample boundaries; rounding each one on
  // its own would drift by hundreds of samples.
  SquareWave wave(kRate, kAmplitude);
  std::vector<int16_t> samples;
  constexpr int64_t kToneMicroseconds = 14286;
  for (int i = 0; i < 1000; ++i) wave.AppendTone(440 + i % 7, kToneMicroseconds, samples);
  // Adding 500000 rounds to the nearest sample. One tone is 685.728 samples and 1000 of them are
  // 685728, while rounding each to 686 would give 272 too many.
  const int64_t exact = (1000 * kToneMicroseconds * kRate + 500000) / 1000000;
  EXPECT_EQ(static_cast<int64_t>(samples.size()), exact);
  EXPECT_EQ(wave.samplesWritten(), exact);
}

TEST(SquareWaveTest, SquareOfTheRightPeriodWithThePhaseCarriedAcrossTones) {
  SquareWave wave(kRate, kAmplitude);
  std::vector<int16_t> whole;
  wave.AppendTone(1000, 10000, whole);  // 480 samples, 48 per cycle
  SquareWave split(kRate, kAmplitude);
  std::vector<int16_t> pieces;
  split.AppendTone(1000, 3000, pieces);  // cut mid-cycle: 144 samples, 3 cycles
  // This tone ends at 4010 microseconds, or 192.48 samples, which is off a sample boundary. The
  // three durations add up to the 10000 of the whole tone.
  split.AppendTone(1000, 1010, pieces);
  split.AppendTone(1000, 5990, pieces);
  ASSERT_EQ(whole.size(), 480u);
  EXPECT_EQ(pieces, whole);
  for (size_t i = 0; i < whole.size(); ++i) {
    const bool high = i % 48 < 24;
    ASSERT_EQ(whole[i], high ? kAmplitude : -kAmplitude) << "sample " << i;
  }
}

TEST(SquareWaveTest, SilenceIsZeroAndKeepsTheTimeline) {
  SquareWave wave(kRate, kAmplitude);
  std::vector<int16_t> samples;
  wave.AppendTone(0, 250000, samples);
  wave.AppendTone(500, 250000, samples);
  ASSERT_EQ(samples.size(), 24000u);
  for (size_t i = 0; i < 12000; ++i) ASSERT_EQ(samples[i], 0);
  // The silence takes up 12000 samples, and the tone after it starts with its high half.
  EXPECT_EQ(samples[12000], kAmplitude);
}

TEST(SquareWaveTest, RestartBeginsANewTimeline) {
  SquareWave wave(kRate, kAmplitude);
  std::vector<int16_t> samples;
  wave.AppendTone(440, 10, samples);  // half a sample: rounds to 0 or 1
  const size_t before = samples.size();
  wave.Restart();
  wave.AppendTone(440, 1000000, samples);
  // The vector is not cleared by Restart, hence the subtraction, while samplesWritten counts from
  // the restart alone.
  EXPECT_EQ(samples.size() - before, 48000u);
  EXPECT_EQ(wave.samplesWritten(), 48000);
}

}  // namespace
}  // namespace twofold::testing
