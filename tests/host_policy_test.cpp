#include <gtest/gtest.h>

#include "host/policy/page_viewport.h"
#include "host/policy/pointer_capture.h"
#include "host/policy/window_scale.h"

namespace twofold::testing {
namespace {

TEST(FitPageTest, LargestIntegerScaleCentredWithBlackBars) {
  struct Case {
    int width, height, scale, left, top;
  };
  const Case cases[] = {
      {640, 480, 1, 0, 0},      {1280, 960, 2, 0, 0},    {1279, 960, 1, 319, 240},
      {1920, 1080, 2, 320, 60}, {2560, 1440, 3, 320, 0}, {3840, 2160, 4, 640, 120},
      {1300, 2000, 2, 10, 520}, {600, 400, 1, 0, 0},     {0, 0, 1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height);
    const PageViewport v = FitPage(c.width, c.height);
    EXPECT_EQ(v.scale, c.scale);
    EXPECT_EQ(v.left, c.left);
    EXPECT_EQ(v.top, c.top);
  }
}

TEST(PagePointFromWindowTest, RemovesScaleAndLetterboxAndClamps) {
  struct Case {
    int windowX, windowY, windowW, windowH, drawableW, drawableH, pageX, pageY;
  };
  const Case cases[] = {
      {0, 0, 640, 480, 640, 480, 0, 0},
      {639, 479, 640, 480, 640, 480, 639, 479},
      {3, 5, 1280, 960, 1280, 960, 1, 2},
      {1279, 959, 1280, 960, 1280, 960, 639, 479},
      // 1920 x 1080 at 2x: the page starts at (320, 60).
      {320, 60, 1920, 1080, 1920, 1080, 0, 0},
      {321, 61, 1920, 1080, 1920, 1080, 0, 0},
      {322, 62, 1920, 1080, 1920, 1080, 1, 1},
      {10, 10, 1920, 1080, 1920, 1080, 0, 0},          // on the left bar
      {1900, 1070, 1920, 1080, 1920, 1080, 639, 479},  // on the right bar
      {-40, -3, 1280, 960, 1280, 960, 0, 0},           // left of the window
      {5000, 5000, 1280, 960, 1280, 960, 639, 479},    // beyond it
      // A HiDPI window: 1280 x 960 coordinates over 2560 x 1920 pixels, page at 4x.
      {2, 2, 1280, 960, 2560, 1920, 1, 1},
      {1279, 959, 1280, 960, 2560, 1920, 639, 479},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << c.windowX << "," << c.windowY << " in " << c.windowW << "x" << c.windowH);
    const PagePoint p =
        PagePointFromWindow(c.windowX, c.windowY, c.windowW, c.windowH, c.drawableW, c.drawableH);
    EXPECT_EQ(p.x, c.pageX);
    EXPECT_EQ(p.y, c.pageY);
  }
}

TEST(DefaultWindowScaleTest, TwiceUnlessTheDesktopIsTooSmall) {
  struct Case {
    int width, height, scale;
  };
  const Case cases[] = {
      {1920, 1040, 2},                 // a panel below: 960 + frame fits
      {3840, 2100, 2},                 // never larger than the default
      {1366, 728, 1},                  // a small laptop: 960 rows do not fit
      {1280, 1024, 1},                 // exactly 1280 wide leaves no room for the frame
      {800, 560, 1},   {320, 200, 1},  // never below 1
      {0, 0, 2},                       // unknown desktop
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height);
    EXPECT_EQ(DefaultWindowScale(c.width, c.height), c.scale);
  }
}

TEST(ShouldCapturePointerTest, FollowsFocusFullscreenAndThePlayersRequest) {
  using R = CaptureRequest;
  struct Case {
    bool allowed, focused, fullscreen;
    R request;
    bool captured;
  };
  const Case cases[] = {
      {true, true, false, R::None, false},     {true, true, false, R::Capture, true},
      {true, true, false, R::Release, false},  {true, true, true, R::None, true},
      {true, true, true, R::Capture, true},    {true, true, true, R::Release, false},
      {true, false, false, R::Capture, false}, {true, false, true, R::None, false},
      {false, true, false, R::Capture, false}, {false, true, true, R::None, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "allowed " << c.allowed << " focused " << c.focused << " fullscreen "
                 << c.fullscreen << " request " << static_cast<int>(c.request));
    EXPECT_EQ(ShouldCapturePointer({c.allowed, c.focused, c.fullscreen, c.request}), c.captured);
  }
}

}  // namespace
}  // namespace twofold::testing
