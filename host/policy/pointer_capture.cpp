/*
 * Decides afresh from its inputs alone, keeping no state.
 */
#include "host/policy/pointer_capture.h"

namespace twofold {

bool ShouldCapturePointer(const CaptureInputs& inputs) {
  if (!inputs.focused) return false;
  switch (inputs.request) {
    case CaptureRequest::Capture:
      // In seamless mode a capture request in a plain window yields false.
      return inputs.mode == PointerMode::CaptureOnClick || inputs.fullscreen;
    case CaptureRequest::Release:
      return false;
    case CaptureRequest::None:
      return inputs.fullscreen;
  }
  return false;
}

}  // namespace twofold
