// The speaker through an SDL audio queue. With no audio device at all it stays silent
// but keeps its timeline, so the program's timing is the same either way.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <thread>
#include <vector>

#include "host/output/square_wave.h"

namespace twofold {

class SdlSpeaker {
 public:
  SdlSpeaker();
  ~SdlSpeaker();
  SdlSpeaker(const SdlSpeaker&) = delete;
  SdlSpeaker& operator=(const SdlSpeaker&) = delete;

  // Starts finding and opening the audio device on a thread of its own. That takes from
  // a few milliseconds to a tenth of a second and more (longest with no sound hardware
  // at all), and nothing on the screen need wait for it. Call it once SDL's video is up:
  // SDL must not initialise two subsystems at once.
  void OpenInBackground();
  // Waits until the device is open or known to be missing; opens it here and now when
  // OpenInBackground was never called. Before the first tone, so that the tone's place on
  // the timeline is taken after any wait.
  void AwaitDevice();

  void QueueTone(int frequencyHz, int64_t durationMicroseconds, int64_t nowMicroseconds);
  int64_t IdleAtMicroseconds(int64_t nowMicroseconds) const;

 private:
  std::thread opener_;
  bool openStarted_ = false;
  // Written by the opener thread; read only after it has been joined.
  SDL_AudioDeviceID device_ = 0;
  int sampleRateHz_ = 48000;
  SquareWave wave_;
  int64_t idleAt_ = 0;  // on the host's clock
  std::vector<int16_t> samples_;
};

}  // namespace twofold
