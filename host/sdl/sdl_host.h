// The host for a real desktop: an SDL2 window, audio, mouse, keyboard, wall clock and
// the files of the working directory.
#pragma once

#include <memory>

#include "host/host.h"

namespace twofold {

// The window opens when the program first shows a frame or waits, the audio device on a
// thread of its own once the window is up. When no window can be opened at all, that
// first frame or wait ends the process with status 1 after a line on standard error.
// Nothing (after a line on standard error) when another game holds the working
// directory's lock.
std::unique_ptr<Host> MakeSdlHost();

}  // namespace twofold
