// SDL wakes its event wait by sending an event to the window over a second X
// connection; a window closed at once can be gone before the server reads that event.
// The game must still end with its own status, not with Xlib's status 1.
#include <gtest/gtest.h>

#include <cstdlib>

// After GoogleTest: Xlib's macros (None, Bool ...) would break its headers.
#include <X11/Xlib.h>
#include <X11/Xproto.h>

#include "host/sdl/late_wakeup_errors.h"
#include "tests/e2e/virtual_display.h"

namespace twofold::testing {
namespace {

// What happens in the game at the worst moment, made certain: the wakeup waits in the
// second connection's buffer while the first destroys the window and the server has
// seen that; then the wakeup goes out, and the connection is closed as SDL_Quit does.
[[noreturn]] void SendAWakeupToAWindowJustDestroyed(const char* displayName, bool tolerate) {
  Display* game = XOpenDisplay(displayName);
  Display* wakeups = XOpenDisplay(displayName);
  if (game == nullptr || wakeups == nullptr) std::_Exit(3);
  if (tolerate) TolerateLateWakeups();
  const Window window = XCreateSimpleWindow(game, DefaultRootWindow(game), 0, 0, 64, 48, 0, 0, 0);
  XSync(game, False);
  XEvent wakeup{};
  wakeup.xclient.type = ClientMessage;
  wakeup.xclient.window = window;
  wakeup.xclient.format = 32;
  XSendEvent(wakeups, window, False, NoEventMask, &wakeup);
  XDestroyWindow(game, window);
  XSync(game, False);
  XFlush(wakeups);
  XCloseDisplay(wakeups);
  XCloseDisplay(game);
  std::exit(0);
}

class LateWakeupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ASSERT_TRUE(display_.started()) << display_.problem();
  }
  VirtualDisplay display_{320, 240};
};

TEST_F(LateWakeupTest, WithoutTheHandlerXlibEndsTheProcessWithStatusOne) {
  EXPECT_EXIT(SendAWakeupToAWindowJustDestroyed(display_.name().c_str(), false),
              ::testing::ExitedWithCode(1), "BadWindow");
}

TEST_F(LateWakeupTest, WithTheHandlerTheProcessEndsAsItMeantTo) {
  EXPECT_EXIT(SendAWakeupToAWindowJustDestroyed(display_.name().c_str(), true),
              ::testing::ExitedWithCode(0), "");
}

TEST(LateWakeupErrorTest, OnlyABadWindowAnswerToSendEventIsIgnored) {
  EXPECT_TRUE(IsLateWakeupError(X_SendEvent, BadWindow));
  EXPECT_FALSE(IsLateWakeupError(X_SendEvent, BadValue));
  EXPECT_FALSE(IsLateWakeupError(X_ConfigureWindow, BadWindow));
  EXPECT_FALSE(IsLateWakeupError(X_CreateWindow, BadAlloc));
}

}  // namespace
}  // namespace twofold::testing
