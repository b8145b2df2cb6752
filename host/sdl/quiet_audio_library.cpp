/*
 * Installs a silent error handler in the ALSA library for the object's lifetime.
 */
#include "host/sdl/quiet_audio_library.h"

#include <dlfcn.h>

namespace twofold {

namespace {

// The library's own handler type: where, what failed, and a printf format.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int error,
                                  const char* format, ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler handler);

// The variadic arguments are never read, so no va_list is needed.
void DropMessage(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

QuietAudioLibrary::QuietAudioLibrary() : library_(dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL)) {
  if (library_ == nullptr) return;
  const auto setHandler =
      reinterpret_cast<SetAlsaErrorHandler>(dlsym(library_, "snd_lib_error_set_handler"));
  // A library lacking that symbol stays loaded with its handler unchanged.
  if (setHandler != nullptr) setHandler(DropMessage);
}

QuietAudioLibrary::~QuietAudioLibrary() {
  // Drops only this object's reference; another holder's keeps the library loaded.
  if (library_ != nullptr) dlclose(library_);
}

}  // namespace twofold
