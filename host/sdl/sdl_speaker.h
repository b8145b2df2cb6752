// The speaker through an SDL audio queue. With no audio device at all it stays silent
// but keeps its timeline, so the program's timing is the same either way.
//
// An open SDL audio device costs CPU even when it only plays silence (its thread wakes
// for every buffer), so the device is closed after a few seconds without sound and
// opened again, on a thread of its own, by the next tone; the tone's samples wait for it.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <mutex>
#include <vector>

#include "host/output/square_wave.h"
#include "host/sdl/quiet_audio_library.h"

namespace twofold {

class SdlSpeaker {
 public:
  SdlSpeaker();
  ~SdlSpeaker();
  SdlSpeaker(const SdlSpeaker&) = delete;
  SdlSpeaker& operator=(const SdlSpeaker&) = delete;

  // Starts looking for the audio device on a thread of its own: that takes from a few
  // milliseconds to a tenth of a second and more (longest with no sound hardware at
  // all), and nothing on the screen need wait for it. Call it once SDL's video is up:
  // SDL must not start two subsystems at once.
  void OpenInBackground();

  void QueueTone(int frequencyHz, int64_t durationMicroseconds, int64_t nowMicroseconds);
  int64_t IdleAtMicroseconds(int64_t nowMicroseconds) const;
  // Closes the device once everything queued has sounded and a few seconds of silence
  // have followed. For the host to call while the program waits.
  void CloseWhenSilent(int64_t nowMicroseconds);
  // When CloseWhenSilent has a device to close; INT64_MAX when it has none.
  int64_t CloseDueAtMicroseconds();

 private:
  void StartOpening();
  void JoinOpener();
  void Open();  // on the opener thread

  // Loaded before SDL's audio starts, unloaded after it has ended.
  QuietAudioLibrary quietAudioLibrary_;
  // An SDL thread, not a std::thread: SDL keeps per-thread data (its error message) that
  // it frees only when a thread of its own ends.
  SDL_Thread* opener_ = nullptr;
  // SDL's audio subsystem is up; touched by the opener thread only, or once it has ended.
  bool audioStarted_ = false;
  std::mutex mutex_;  // guards what follows, shared with the opener thread
  SDL_AudioDeviceID device_ = 0;
  bool opening_ = false;
  bool missing_ = false;          // no device could be opened: silent for the rest of the run
  bool keepOpen_ = false;         // a driver that must not be closed and opened again
  std::vector<int16_t> pending_;  // samples of tones queued while the device opens

  SquareWave wave_;
  int64_t idleAt_ = 0;  // on the host's clock
  std::vector<int16_t> samples_;
};

}  // namespace twofold
