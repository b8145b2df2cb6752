// Keeps the ALSA library's complaints off the player's terminal. SDL loads the library
// when it looks for a sound device, and without one the library writes ten lines of
// its configuration errors to standard error; the game says once that it plays silently
// instead. The library is loaded here first and given a handler that drops its messages,
// which holds for SDL's loading of it too, as long as this keeps it loaded.
#pragma once

namespace twofold {

class QuietAudioLibrary {
 public:
  QuietAudioLibrary();  // a library that is not there needs no quieting
  ~QuietAudioLibrary();
  QuietAudioLibrary(const QuietAudioLibrary&) = delete;
  QuietAudioLibrary& operator=(const QuietAudioLibrary&) = delete;

 private:
  void* library_ = nullptr;
};

}  // namespace twofold
