#include "host/sdl/late_wakeup_errors.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>

namespace twofold {

namespace {

// Xlib's error handler takes no context: the handler it replaces has to be kept here.
XErrorHandler previousHandler = nullptr;

int HandleError(Display* display, XErrorEvent* error) {
  if (IsLateWakeupError(error->request_code, error->error_code)) return 0;
  return previousHandler != nullptr ? previousHandler(display, error) : 0;
}

}  // namespace

bool IsLateWakeupError(int requestCode, int errorCode) {
  return requestCode == X_SendEvent && errorCode == BadWindow;
}

void TolerateLateWakeups() {
  const XErrorHandler replaced = XSetErrorHandler(HandleError);
  // Called twice, the handler must not come to call itself.
  if (replaced != HandleError) previousHandler = replaced;
}

}  // namespace twofold
