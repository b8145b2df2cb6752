// The speaker's square wave as samples. Tone boundaries are kept on an exact timeline
// of microseconds and each boundary is rounded to a sample once, so a long phrase
// never drifts from the clock; the wave's phase runs on across tones, as a speaker's
// timer does.
#pragma once

#include <cstdint>
#include <vector>

namespace twofold {

class SquareWave {
 public:
  SquareWave(int sampleRateHz, int16_t amplitude);

  // The stream ran dry: the next tone starts a new timeline at sample 0.
  void Restart();
  // Appends the samples of one tone (0 Hz is silence) to out.
  void AppendTone(int frequencyHz, int64_t durationMicroseconds, std::vector<int16_t>& out);

  int64_t samplesWritten() const { return samplesWritten_; }

 private:
  int sampleRateHz_ = 0;
  int16_t amplitude_ = 0;
  int64_t timelineMicroseconds_ = 0;  // end of the last tone since the last restart
  int64_t samplesWritten_ = 0;        // since the last restart
  // Position within one cycle in units of 1 / sampleRateHz_ of a cycle: exact, so the
  // pitch never wanders either.
  int64_t phase_ = 0;
};

}  // namespace twofold
