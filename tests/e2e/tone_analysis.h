// What a recording of the speaker holds: the stretches of square wave between the
// silences, each with its length and its frequency counted from its zero crossings.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace twofold::testing {

struct HeardTone {
  int64_t startSample = 0;
  int64_t lengthSamples = 0;
  double frequencyHz = 0;           // 0 when the stretch is too short to hold a whole half cycle
  int64_t silenceAfterSamples = 0;  // up to the next tone or the end of the recording
};

// Samples of exactly 0 are silence; anything else is part of a tone.
std::vector<HeardTone> FindTones(std::span<const int16_t> samples, int sampleRateHz);

}  // namespace twofold::testing
