#include "host/web/web_speaker.h"

#include <algorithm>

#include "host/web/web_bridge.h"

namespace twofold {

namespace {

// The page's audio runs at this rate, so that no sample of the wave is resampled on
// the way; the level is the desktop's, about a tenth of full scale.
constexpr int kSampleRateHz = 48000;
constexpr int16_t kAmplitude = 3200;

}  // namespace

WebSpeaker::WebSpeaker() : wave_(kSampleRateHz, kAmplitude) {}

void WebSpeaker::QueueTone(int frequencyHz, int64_t durationMicroseconds, int64_t nowMicroseconds) {
  if (durationMicroseconds <= 0) return;
  const bool startsStretch = idleAt_ <= nowMicroseconds;
  if (startsStretch) {
    idleAt_ = nowMicroseconds;
    wave_.Restart();
  }
  idleAt_ += durationMicroseconds;
  samples_.clear();
  wave_.AppendTone(frequencyHz, durationMicroseconds, samples_);
  twofold_play_samples(samples_.data(), static_cast<int>(samples_.size()), startsStretch ? 1 : 0);
}

int64_t WebSpeaker::IdleAtMicroseconds(int64_t nowMicroseconds) const {
  return std::max(idleAt_, nowMicroseconds);
}

}  // namespace twofold
