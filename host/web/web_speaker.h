// The speaker through the page's Web Audio: the square wave's samples on the same exact
// timeline as the desktop's. Until the player first clicks or presses a key the browser
// allows no sound; the samples are dropped then and the timeline runs on, so a game
// started before that plays on silently with the same timing.
#pragma once

#include <cstdint>
#include <vector>

#include "host/output/square_wave.h"

namespace twofold {

class WebSpeaker {
 public:
  WebSpeaker();

  void QueueTone(int frequencyHz, int64_t durationMicroseconds, int64_t nowMicroseconds);
  int64_t IdleAtMicroseconds(int64_t nowMicroseconds) const;

 private:
  SquareWave wave_;
  int64_t idleAt_ = 0;  // on the host's clock
  std::vector<int16_t> samples_;
};

}  // namespace twofold
