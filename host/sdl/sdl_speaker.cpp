#include "host/sdl/sdl_speaker.h"

#include <algorithm>

namespace twofold {

namespace {

constexpr int kSampleRateHz = 48000;
// A square wave at full scale is harsh; this is about a tenth of it.
constexpr int16_t kAmplitude = 3200;

SDL_AudioDeviceID OpenDevice() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return 0;
  SDL_AudioSpec wanted{};
  wanted.freq = kSampleRateHz;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 1;
  wanted.samples = 1024;
  // No changes allowed: SDL converts to what the device wants.
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
  if (device == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return 0;
  }
  SDL_PauseAudioDevice(device, 0);
  return device;
}

}  // namespace

SdlSpeaker::SdlSpeaker() : wave_(kSampleRateHz, kAmplitude) {}

SdlSpeaker::~SdlSpeaker() {
  if (opener_.joinable()) opener_.join();
  if (device_ != 0) {
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

void SdlSpeaker::OpenInBackground() {
  if (openStarted_) return;
  openStarted_ = true;
  opener_ = std::thread([this] { device_ = OpenDevice(); });
}

void SdlSpeaker::AwaitDevice() {
  if (!openStarted_) {
    openStarted_ = true;
    device_ = OpenDevice();
  }
  if (opener_.joinable()) opener_.join();
}

void SdlSpeaker::QueueTone(int frequencyHz, int64_t durationMicroseconds, int64_t nowMicroseconds) {
  if (durationMicroseconds <= 0) return;
  if (idleAt_ <= nowMicroseconds) {
    // Everything queued has sounded: the new tone starts a fresh stretch of samples.
    idleAt_ = nowMicroseconds;
    wave_.Restart();
  }
  idleAt_ += durationMicroseconds;
  AwaitDevice();
  if (device_ == 0) return;
  samples_.clear();
  wave_.AppendTone(frequencyHz, durationMicroseconds, samples_);
  if (!samples_.empty()) {
    SDL_QueueAudio(device_, samples_.data(),
                   static_cast<Uint32>(samples_.size() * sizeof(int16_t)));
  }
}

int64_t SdlSpeaker::IdleAtMicroseconds(int64_t nowMicroseconds) const {
  return std::max(idleAt_, nowMicroseconds);
}

}  // namespace twofold
