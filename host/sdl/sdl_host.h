// The host for a real desktop: an SDL2 window, audio, mouse, keyboard, wall clock and
// the files of the working directory.
#pragma once

#include <memory>

#include "host/host.h"
#include "host/policy/window_options.h"

namespace twofold {

// The window's options come resolved from the command line and the settings file
// (host/policy/window_options.h, host/sdl/window_settings_file.h). The window opens when the
// program first shows a frame or waits, the audio device on a thread of its own once the window is
// up. When no window can be opened at all, that first frame or wait ends the process
// with status 1 after a line on standard error.
// Nothing (after a line on standard error) when there is no display to open a window
// on, or when another game holds the working directory's lock.
std::unique_ptr<Host> MakeSdlHost(const WindowOptions& options = {});

}  // namespace twofold
