// The speaker through an SDL audio queue. With no audio device at all it stays silent
// but keeps its timeline, so the program's timing is the same either way.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "host/output/square_wave.h"

namespace twofold {

class SdlSpeaker {
 public:
  SdlSpeaker();
  ~SdlSpeaker();
  SdlSpeaker(const SdlSpeaker&) = delete;
  SdlSpeaker& operator=(const SdlSpeaker&) = delete;

  void QueueTone(int frequencyHz, int64_t durationMicroseconds, int64_t nowMicroseconds);
  int64_t IdleAtMicroseconds(int64_t nowMicroseconds) const;
  bool audible() const { return device_ != 0; }

 private:
  SDL_AudioDeviceID device_ = 0;
  int sampleRateHz_ = 48000;
  SquareWave wave_;
  int64_t idleAt_ = 0;  // on the host's clock
  std::vector<int16_t> samples_;
};

}  // namespace twofold
