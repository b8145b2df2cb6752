/*
 * Turns tones into samples appended to the caller's buffer. Each call continues from the timeline,
 * sample count and phase left by the one before, so tones must be appended in playing order.
 */
#include "host/output/square_wave.h"

#include <cstddef>

namespace twofold {

SquareWave::SquareWave(int sampleRateHz, int16_t amplitude)
    : sampleRateHz_(sampleRateHz > 0 ? sampleRateHz : 1), amplitude_(amplitude) {}

void SquareWave::Restart() {
  timelineMicroseconds_ = 0;
  samplesWritten_ = 0;
}

void SquareWave::AppendTone(int frequencyHz, int64_t durationMicroseconds,
                            std::vector<int16_t>& out) {
  if (durationMicroseconds <= 0) return;
  timelineMicroseconds_ += durationMicroseconds;
  // At 44100 Hz, tones of 1000 microseconds end at samples 44, 88, 132, 176 and 221, so the fifth
  // gets 45 samples.
  const int64_t endSample = (timelineMicroseconds_ * sampleRateHz_ + 500000) / 1000000;
  const int64_t count = endSample - samplesWritten_;
  samplesWritten_ = endSample;
  if (count <= 0) return;
  out.reserve(out.size() + static_cast<std::size_t>(count));
  if (frequencyHz <= 0) {
    out.insert(out.end(), static_cast<std::size_t>(count), int16_t{0});
    return;
  }
  // Less than a full cycle, so one subtraction per sample keeps phase_ in range.
  const int64_t step = frequencyHz % sampleRateHz_;
  for (int64_t i = 0; i < count; ++i) {
    out.push_back(2 * phase_ < sampleRateHz_ ? amplitude_ : static_cast<int16_t>(-amplitude_));
    phase_ += step;
    if (phase_ >= sampleRateHz_) phase_ -= sampleRateHz_;
  }
}

}  // namespace twofold
