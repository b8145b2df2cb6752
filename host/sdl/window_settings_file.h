// The window's settings file of the host's own, $XDG_CONFIG_HOME/twofold/window.conf
// (by default ~/.config/twofold/window.conf). It need not exist.
#pragma once

#include "host/policy/window_options.h"

namespace twofold {

// What the file says; a line it cannot use is named on standard error and left out.
WindowChoices ReadWindowSettingsFile();

}  // namespace twofold
