#include "host/sdl/sdl_speaker.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iostream>

namespace twofold {

namespace {

constexpr int kSampleRateHz = 48000;
// A square wave at full scale is harsh; this is about a tenth of it.
constexpr int16_t kAmplitude = 3200;
// Long enough that the sounds of one action (a beep, the shuffle's notes, the
// celebration's phrases) share one opening of the device.
constexpr int64_t kSilenceBeforeClosingMicroseconds = 3000000;

SDL_AudioDeviceID OpenDevice() {
  SDL_AudioSpec wanted{};
  wanted.freq = kSampleRateHz;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 1;
  wanted.samples = 1024;
  // No changes allowed: SDL converts to what the device wants.
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
  if (device != 0) SDL_PauseAudioDevice(device, 0);
  return device;
}

void Queue(SDL_AudioDeviceID device, const std::vector<int16_t>& samples) {
  if (samples.empty()) return;
  SDL_QueueAudio(device, samples.data(), static_cast<Uint32>(samples.size() * sizeof(int16_t)));
}

}  // namespace

SdlSpeaker::SdlSpeaker() : wave_(kSampleRateHz, kAmplitude) {}

SdlSpeaker::~SdlSpeaker() {
  JoinOpener();
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  if (audioStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlSpeaker::OpenInBackground() {
  std::lock_guard lock(mutex_);
  if (device_ != 0 || opening_ || missing_) return;
  StartOpening();
}

// With mutex_ held.
void SdlSpeaker::StartOpening() {
  // An earlier opener has finished (opening_ was false), but may not have been joined.
  JoinOpener();
  opening_ = true;
  opener_ = SDL_CreateThread(
      [](void* speaker) {
        static_cast<SdlSpeaker*>(speaker)->Open();
        return 0;
      },
      "twofold-audio-open", this);
  if (opener_ == nullptr) {
    // No thread to open it on: the game goes on silent, as without a device.
    opening_ = false;
    missing_ = true;
    pending_.clear();
  }
}

void SdlSpeaker::JoinOpener() {
  if (opener_ == nullptr) return;
  SDL_WaitThread(opener_, nullptr);
  opener_ = nullptr;
}

void SdlSpeaker::Open() {
  // Only this thread starts and uses the subsystem's start-up, one opener at a time.
  if (!audioStarted_) audioStarted_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  const SDL_AudioDeviceID device = audioStarted_ ? OpenDevice() : 0;
  // SDL's file-writing driver starts its file anew at each opening; whoever listens to
  // a run through it wants the whole run.
  const char* driver = audioStarted_ ? SDL_GetCurrentAudioDriver() : nullptr;
  if (device == 0 && audioStarted_) {
    // Nothing to play on: no subsystem left running for nothing. Outside the lock, as
    // this waits for SDL's own threads, and the program must not wait with it.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    audioStarted_ = false;
  }
  std::lock_guard lock(mutex_);
  opening_ = false;
  if (device == 0) {
    missing_ = true;  // no more tries
    pending_.clear();
    std::cerr << "twofold: no sound device: playing silently" << std::endl;
    return;
  }
  keepOpen_ = driver != nullptr && std::strcmp(driver, "disk") == 0;
  device_ = device;
  Queue(device_, pending_);
  pending_.clear();
}

void SdlSpeaker::QueueTone(int frequencyHz, int64_t durationMicroseconds, int64_t nowMicroseconds) {
  if (durationMicroseconds <= 0) return;
  if (idleAt_ <= nowMicroseconds) {
    // Everything queued has sounded: the new tone starts a fresh stretch of samples.
    idleAt_ = nowMicroseconds;
    wave_.Restart();
  }
  idleAt_ += durationMicroseconds;
  std::lock_guard lock(mutex_);
  if (missing_) return;
  samples_.clear();
  wave_.AppendTone(frequencyHz, durationMicroseconds, samples_);
  if (device_ != 0) {
    Queue(device_, samples_);
    return;
  }
  pending_.insert(pending_.end(), samples_.begin(), samples_.end());
  if (!opening_) StartOpening();
}

int64_t SdlSpeaker::IdleAtMicroseconds(int64_t nowMicroseconds) const {
  return std::max(idleAt_, nowMicroseconds);
}

int64_t SdlSpeaker::CloseDueAtMicroseconds() {
  std::lock_guard lock(mutex_);
  if (device_ == 0 || keepOpen_) return INT64_MAX;
  return idleAt_ + kSilenceBeforeClosingMicroseconds;
}

void SdlSpeaker::CloseWhenSilent(int64_t nowMicroseconds) {
  SDL_AudioDeviceID device = 0;
  {
    std::lock_guard lock(mutex_);
    if (device_ == 0 || keepOpen_ ||
        nowMicroseconds - idleAt_ < kSilenceBeforeClosingMicroseconds ||
        SDL_GetQueuedAudioSize(device_) != 0) {
      return;
    }
    device = device_;
    device_ = 0;
  }
  // Waits for the device's thread to finish its buffer of silence; the program is idle.
  SDL_CloseAudioDevice(device);
}

}  // namespace twofold
