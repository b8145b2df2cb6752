// The host for a real desktop: an SDL2 window, audio, mouse, keyboard, wall clock and
// the files of the working directory.
#pragma once

#include <memory>

#include "host/host.h"

namespace twofold {

// Opens the window and the audio device; returns null (after a line on standard
// error) when no window can be opened at all.
std::unique_ptr<Host> MakeSdlHost();

}  // namespace twofold
