// When the window holds the desktop pointer, in the manner of the old PC emulators:
// a click in the window captures it, Ctrl+F10 lets it go, losing focus lets it go, and
// a fullscreen window captures unless the player has just let it go.
#pragma once

#include <cstdint>

namespace twofold {

// What the player last asked for.
enum class CaptureRequest : uint8_t {
  None,     // nothing since the window last gained focus
  Capture,  // clicked in the window
  Release,  // pressed Ctrl+F10
};

struct CaptureInputs {
  bool allowed = true;  // false when capture is switched off for automated runs
  bool focused = false;
  bool fullscreen = false;
  CaptureRequest request = CaptureRequest::None;
};

bool ShouldCapturePointer(const CaptureInputs& inputs);

}  // namespace twofold
