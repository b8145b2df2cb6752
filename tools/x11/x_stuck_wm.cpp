// twofold-x-stuck-wm
//
// Takes the window manager's part on the display and then never answers: every map
// request of another client is redirected to it and left lying. Tests use it to see
// what the game does under a window manager that never shows its window. Runs until it
// is stopped; exits 2 when it cannot open the display, 1 when another window manager
// runs already.
#include <X11/Xlib.h>

#include <unistd.h>
#include <cstdio>
#include <cstdlib>

namespace {

bool refused = false;

int NoteRefusal(Display*, XErrorEvent*) {
  refused = true;
  return 0;
}

}  // namespace

int main() {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "twofold-x-stuck-wm: cannot open the display\n");
    return 2;
  }
  XSetErrorHandler(NoteRefusal);
  XSelectInput(display, DefaultRootWindow(display), SubstructureRedirectMask);
  XSync(display, False);
  if (refused) {
    std::fprintf(stderr, "twofold-x-stuck-wm: another window manager runs\n");
    return 1;
  }
  std::printf("ready\n");
  std::fflush(stdout);
  for (;;) pause();
}
