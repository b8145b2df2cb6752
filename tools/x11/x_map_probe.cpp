// twofold-x-map-probe [SECONDS]
//
// Maps a small window of its own and waits until the server says it is mapped, as SDL
// waits for a new window: under a window manager, that happens only once the manager
// handles map requests, which is later than it announces itself. Exits 0 when the
// window was mapped within SECONDS (5 by default), 1 when not, 2 without a display.
#include <X11/Xlib.h>
#include <poll.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  const double limitSeconds = argc > 1 ? std::atof(argv[1]) : 5;
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "twofold-x-map-probe: cannot open the display\n");
    return 2;
  }
  const Window window =
      XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 16, 16, 0, 0, 0);
  XSelectInput(display, window, StructureNotifyMask);
  XMapWindow(display, window);
  XFlush(display);
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::duration<double>(limitSeconds);
  bool mapped = false;
  while (!mapped) {
    XEvent event;
    if (XCheckTypedWindowEvent(display, window, MapNotify, &event)) {
      mapped = true;
      break;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    poll(&connection, 1, static_cast<int>(left.count()));
  }
  XDestroyWindow(display, window);
  XCloseDisplay(display);
  return mapped ? 0 : 1;
}
