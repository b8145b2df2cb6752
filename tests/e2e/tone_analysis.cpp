#include "tests/e2e/tone_analysis.h"

namespace twofold::testing {

namespace {

// The frequency of a square wave from the first and last of its sign changes: the
// half cycles between them are whole, whatever phase the tone began in.
double CountedFrequencyHz(std::span<const int16_t> tone, int sampleRateHz) {
  int64_t first = -1;
  int64_t last = -1;
  int64_t changes = 0;
  for (size_t i = 1; i < tone.size(); ++i) {
    if ((tone[i] > 0) == (tone[i - 1] > 0)) continue;
    if (first < 0) first = static_cast<int64_t>(i);
    last = static_cast<int64_t>(i);
    ++changes;
  }
  if (changes < 2 || last == first) return 0;
  const double halfCycles = static_cast<double>(changes - 1);
  return halfCycles * sampleRateHz / (2.0 * static_cast<double>(last - first));
}

}  // namespace

std::vector<HeardTone> FindTones(std::span<const int16_t> samples, int sampleRateHz) {
  std::vector<HeardTone> tones;
  size_t i = 0;
  while (i < samples.size()) {
    if (samples[i] == 0) {
      ++i;
      continue;
    }
    const size_t start = i;
    while (i < samples.size() && samples[i] != 0) ++i;
    HeardTone tone;
    tone.startSample = static_cast<int64_t>(start);
    tone.lengthSamples = static_cast<int64_t>(i - start);
    tone.frequencyHz = CountedFrequencyHz(samples.subspan(start, i - start), sampleRateHz);
    const size_t silenceStart = i;
    while (i < samples.size() && samples[i] == 0) ++i;
    tone.silenceAfterSamples = static_cast<int64_t>(i - silenceStart);
    tones.push_back(tone);
  }
  return tones;
}

}  // namespace twofold::testing
