// When the window holds the desktop pointer. Seamless (the default): in a window the
// desktop pointer simply is the game's, and only a fullscreen window captures it. On
// click, in the manner of the old PC emulators: a click in the window captures it too.
// Either way Ctrl+F10 lets it go, and so does losing the focus.
#pragma once

#include <cstdint>

#include "host/policy/window_options.h"

namespace twofold {

// What the player last asked for.
enum class CaptureRequest : uint8_t {
  None,     // nothing since the window last gained focus
  Capture,  // clicked in the window (capture on click only)
  Release,  // pressed Ctrl+F10
};

struct CaptureInputs {
  PointerMode mode = PointerMode::Seamless;
  bool focused = false;
  bool fullscreen = false;
  CaptureRequest request = CaptureRequest::None;
};

bool ShouldCapturePointer(const CaptureInputs& inputs);

}  // namespace twofold
