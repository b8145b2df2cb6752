/*
 * Checks the rules a window host follows around a page of 640 by 480: where the page lies in the
 * window, how a window point maps back to it, how large the first window is, when the pointer is
 * captured, and how settings are found, read and combined. The tests are largely tables of inputs
 * and expected results, with a trace naming the failing case. The point mapping depends on the
 * page fit, so both must use the same sizes and scale mode.
 */
#include <gtest/gtest.h>

#include "host/policy/page_viewport.h"
#include "host/policy/pointer_capture.h"
#include "host/policy/text_lines.h"
#include "host/policy/window_options.h"
#include "host/policy/window_scale.h"

namespace twofold::testing {
namespace {

TEST(FitPageTest, LargestIntegerScaleCentredWithBlackBars) {
  struct Case {
    int width, height, scale, left, top;
  };
  // The scale is the smaller of width / 640 and height / 480, rounded down but at least 1, and
  // each margin is half of what is left. For 1279 x 960 the width allows 1, so left is (1279 -
  // 640) / 2 = 319 and top is 240. A window smaller than the page gets margins of 0, not negative
  // ones.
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

TEST(FitPageTest, SharpScalingFillsTheLargestFourByThreeRectangleWhereAWholeScaleDoesNot) {
  struct Case {
    int width, height;
    bool sharp;
    int scale, left, top, pageWidth, pageHeight;
  };
  // A sharp page grows in steps of 4 by 3 pixels, which keeps its shape exact. 1279 x 960 has room
  // for 319 steps across and 320 down, so the page is 1276 x 957, with margins of 3 / 2 = 1 both
  // ways. At 1281 x 961 the 320 steps give 1280 x 960, which is the page at twice its size, so
  // sharp stays false.
  const Case cases[] = {
      {640, 480, false, 1, 0, 0, 640, 480},      {1280, 960, false, 2, 0, 0, 1280, 960},
      {1281, 961, false, 2, 0, 0, 1280, 960},    {2560, 1440, false, 3, 320, 0, 1920, 1440},
      {1279, 960, true, 1, 1, 1, 1276, 957},     {960, 720, true, 1, 0, 0, 960, 720},
      {1920, 1080, true, 2, 240, 0, 1440, 1080}, {1366, 768, true, 1, 171, 0, 1024, 768},
      {1300, 2000, true, 2, 0, 512, 1300, 975},  {600, 400, false, 1, 0, 0, 640, 480},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height);
    const PageViewport v = FitPage(c.width, c.height, ScaleMode::Sharp);
    EXPECT_EQ(v.sharp, c.sharp);
    // The scale is compared where the page is drawn at a whole scale; the size of a sharp page is
    // told by the width and height below.
    if (!c.sharp) {
      EXPECT_EQ(v.scale, c.scale);
    }
    EXPECT_EQ(v.left, c.left);
    EXPECT_EQ(v.top, c.top);
    EXPECT_EQ(v.width, c.pageWidth);
    EXPECT_EQ(v.height, c.pageHeight);
    // Whole scales only: the largest that fits, as it always was.
    const PageViewport whole = FitPage(c.width, c.height, ScaleMode::Integer);
    EXPECT_FALSE(whole.sharp);
    EXPECT_EQ(whole.width, 640 * whole.scale);
  }
}

TEST(PagePointFromWindowTest, RemovesScaleAndLetterboxAndClamps) {
  struct Case {
    int windowX, windowY, windowW, windowH, drawableW, drawableH, pageX, pageY;
  };
  // A window point is first brought to drawable pixels, then the margin is taken off and the rest
  // divided by the scale, rounding down. In the HiDPI window 2 becomes 4 drawable pixels, and 4 /
  // 4 is page pixel 1. Points off the page land on its nearest edge, within 0 to 639 and 0 to 479.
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

TEST(PagePointFromWindowTest, EveryPagePixelsCentreMapsBackToItAtEveryScale) {
  struct Case {
    int width, height;
    ScaleMode mode;
  };
  for (const Case c : {Case{960, 720, ScaleMode::Sharp}, Case{1920, 1080, ScaleMode::Sharp},
                       Case{1279, 960, ScaleMode::Sharp}, Case{1920, 1080, ScaleMode::Integer},
                       Case{3000, 2000, ScaleMode::Sharp}}) {
    SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height);
    for (int x = 0; x < 640; ++x) {
      // Walking the diagonal reaches every column and every row in one loop: y rises by 0 or 1 at
      // each step and ends at 639 * 3 / 4 = 479.
      const int y = x * 3 / 4;
      const PagePoint window =
          WindowPointOfPage(x, y, c.width, c.height, c.width, c.height, c.mode);
      const PagePoint page =
          PagePointFromWindow(window.x, window.y, c.width, c.height, c.width, c.height, c.mode);
      // A failed ASSERT ends the test at the first wrong pixel, so one bad scale does not report
      // hundreds of them.
      ASSERT_EQ(page.x, x);
      ASSERT_EQ(page.y, y);
    }
  }
  // 1.5 times: window pixel 1 lies over page pixel 1 (its span is 2/3 to 4/3), 959 over 639.
  EXPECT_EQ(PagePointFromWindow(1, 0, 960, 720, 960, 720, ScaleMode::Sharp).x, 1);
  // The far corner must stay on the page: the centre of window pixel 959 is 959.5 / 1.5 = 639.67,
  // which rounds down to 639.
  EXPECT_EQ(PagePointFromWindow(959, 719, 960, 720, 960, 720, ScaleMode::Sharp).x, 639);
  EXPECT_EQ(PagePointFromWindow(959, 719, 960, 720, 960, 720, ScaleMode::Sharp).y, 479);
}

TEST(DefaultWindowSizeTest, TwiceUnlessTheDesktopIsTooSmallThenTheLargestThatFits) {
  struct Case {
    int width, height;
    ScaleMode mode;
    int windowWidth, windowHeight;
  };
  constexpr ScaleMode kSharp = ScaleMode::Sharp;
  constexpr ScaleMode kInteger = ScaleMode::Integer;
  // The expected sizes agree with 16 columns and 48 rows set aside for the frame. On 1366 x 728
  // that leaves 680 rows, or 226 steps of 3, hence 904 x 678. On 1280 x 1024 the width decides:
  // 1264 columns are 316 steps of 4, hence 1264 x 948.
  const Case cases[] = {
      {1920, 1040, kSharp, 1280, 960},  // a panel below: 960 + frame fits
      {3840, 2100, kSharp, 1280, 960},  // never larger than the default
      {1366, 768, kSharp, 960, 720},    // a small laptop: 960 rows do not fit
      {1366, 768, kInteger, 640, 480},  // whole scales only: once
      {1366, 728, kSharp, 904, 678},    // the same laptop with a panel
      {1280, 1024, kSharp, 1264, 948},  // exactly 1280 wide leaves no room for the frame
      {800, 560, kSharp, 680, 510},    {656, 528, kSharp, 640, 480},
      {320, 200, kSharp, 640, 480},  // never below the page
      {0, 0, kSharp, 1280, 960},     // unknown desktop
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height);
    const WindowSize size = DefaultWindowSize(c.width, c.height, c.mode);
    EXPECT_EQ(size.width, c.windowWidth);
    EXPECT_EQ(size.height, c.windowHeight);
  }
  // The upper limit takes no desktop size: it is 16 times the page, 10240 x 7680.
  EXPECT_EQ(LargestWindowSize().width, 16 * 640);
  EXPECT_EQ(LargestWindowSize().height, 16 * 480);
}

TEST(ShouldCapturePointerTest, FollowsTheModeFocusFullscreenAndThePlayersRequest) {
  using R = CaptureRequest;
  constexpr PointerMode kOnClick = PointerMode::CaptureOnClick;
  constexpr PointerMode kSeamless = PointerMode::Seamless;
  struct Case {
    PointerMode mode;
    bool focused, fullscreen;
    R request;
    bool captured;
  };
  // Focus comes first: without it the pointer is free, even in fullscreen or after a request to
  // capture. With focus, a release request frees it in both modes, and fullscreen captures it with
  // no request made. In a window, capture takes both the on-click mode and a request.
  const Case cases[] = {
      {kOnClick, true, false, R::None, false},
      {kOnClick, true, false, R::Capture, true},
      {kOnClick, true, false, R::Release, false},
      {kOnClick, true, true, R::None, true},
      {kOnClick, true, true, R::Capture, true},
      {kOnClick, true, true, R::Release, false},
      {kOnClick, false, false, R::Capture, false},
      {kOnClick, false, true, R::None, false},
      // Seamless: a window never holds the pointer; fullscreen does, until Ctrl+F10.
      {kSeamless, true, false, R::None, false},
      {kSeamless, true, false, R::Capture, false},
      {kSeamless, true, true, R::None, true},
      {kSeamless, true, true, R::Release, false},
      {kSeamless, false, true, R::None, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "mode " << static_cast<int>(c.mode) << " focused " << c.focused
                 << " fullscreen " << c.fullscreen << " request " << static_cast<int>(c.request));
    EXPECT_EQ(ShouldCapturePointer({c.mode, c.focused, c.fullscreen, c.request}), c.captured);
  }
}

TEST(WindowOptionsTest, TheCommandLineWinsOverTheFileWhichWinsOverTheDefaults) {
  const WindowOptions defaults = ResolveWindowOptions({}, {});
  EXPECT_EQ(defaults.pointer, PointerMode::Seamless);
  EXPECT_EQ(defaults.scale, ScaleMode::Sharp);
  EXPECT_FALSE(defaults.keyboardPlay);
  EXPECT_TRUE(defaults.keepRecord);
  // Each value differs from its default, so a field that ignored the file would show.
  const WindowChoices file{PointerMode::CaptureOnClick, ScaleMode::Integer, true, false};
  const WindowOptions fromFile = ResolveWindowOptions({}, file);
  EXPECT_EQ(fromFile.pointer, PointerMode::CaptureOnClick);
  EXPECT_EQ(fromFile.scale, ScaleMode::Integer);
  EXPECT_TRUE(fromFile.keyboardPlay);
  EXPECT_FALSE(fromFile.keepRecord);
  // The command line sets the pointer and the keyboard here and leaves the other two unset, so
  // those come from the file. Its explicit false must beat the file's true, which is why unset and
  // false have to stay distinct.
  const WindowOptions overridden =
      ResolveWindowOptions({PointerMode::Seamless, {}, false, {}}, file);
  EXPECT_EQ(overridden.pointer, PointerMode::Seamless);
  EXPECT_EQ(overridden.scale, ScaleMode::Integer);
  EXPECT_FALSE(overridden.keyboardPlay);
  EXPECT_FALSE(overridden.keepRecord);
}

TEST(WindowOptionsTest, TheSettingsFileTakesItsSettingsAndNamesEveryLineItCannotUse) {
  std::vector<std::string> problems;
  const WindowChoices choices = ParseWindowSettings(
      "# the window's own\n"
      "pointer = capture   # a click takes the mouse\n"
      "\n"
      "  scale=integer\r\n"
      "scale = blurry\n"
      "colour = green\n"
      "no equals sign\n"
      "keyboard = on\n"
      "stats = off\n"
      "keyboard = yes\n",
      problems);
  EXPECT_EQ(choices.pointer, PointerMode::CaptureOnClick);
  // A line that cannot be used leaves the earlier value standing: "blurry" does not undo
  // "integer", nor does "keyboard = yes" undo "on".
  EXPECT_EQ(choices.scale, ScaleMode::Integer);
  EXPECT_EQ(choices.keyboardPlay, true);
  EXPECT_EQ(choices.keepRecord, false);
  // ASSERT, because the entries are indexed below and a shorter list would be read past its end.
  ASSERT_EQ(problems.size(), 4u);
  EXPECT_TRUE(problems[0].starts_with("line 5: ")) << problems[0];
  EXPECT_TRUE(problems[1].starts_with("line 6: ")) << problems[1];
  EXPECT_TRUE(problems[2].starts_with("line 7: ")) << problems[2];
  EXPECT_TRUE(problems[3].starts_with("line 10: ")) << problems[3];
  EXPECT_NE(problems[3].find("keyboard = on or off"), std::string::npos) << problems[3];

  problems.clear();
  // The text ends without a line feed, and its last line must still count. Settings it does not
  // name stay without a value, so that ResolveWindowOptions can fall back to the defaults for
  // them.
  const WindowChoices later =
      ParseWindowSettings("pointer = capture\npointer = seamless", problems);
  EXPECT_EQ(later.pointer, PointerMode::Seamless);  // the last line of a name counts
  EXPECT_FALSE(later.scale.has_value());
  EXPECT_FALSE(later.keyboardPlay.has_value());
  EXPECT_FALSE(later.keepRecord.has_value());
  EXPECT_TRUE(problems.empty());
}

TEST(WindowOptionsTest, TheSettingsFileLiesUnderAnAbsoluteConfigHomeElseUnderHome) {
  // A config home counts when it is absolute; otherwise .config under home takes its place. The
  // last case shows that home has to be absolute too.
  EXPECT_EQ(WindowSettingsPath("/x/config", "/home/p"), "/x/config/twofold/window.conf");
  EXPECT_EQ(WindowSettingsPath(nullptr, "/home/p"), "/home/p/.config/twofold/window.conf");
  EXPECT_EQ(WindowSettingsPath("relative", "/home/p"), "/home/p/.config/twofold/window.conf");
  EXPECT_EQ(WindowSettingsPath("", "/home/p"), "/home/p/.config/twofold/window.conf");
  EXPECT_EQ(WindowSettingsPath(nullptr, nullptr), "");
  EXPECT_EQ(WindowSettingsPath("relative", "also-relative"), "");
}

TEST(TextLinesTest, SplitsAtLineFeedsDropsTheCarriageReturnAndKeepsAnUnendedLastLine) {
  struct Case {
    std::string_view text;
    std::vector<std::string_view> lines;
  };
  // One carriage return is dropped at the end of a line, and others are kept: "a\rb\r\r\n" gives
  // "a\rb\r". Spaces stay as they are. A line feed ends a line and does not begin another, so
  // "a\n" is one line and "\n\n" is two.
  const std::vector<Case> cases = {
      {"", {}},
      {"a", {"a"}},
      {"a\n", {"a"}},
      {"a\r\nb", {"a", "b"}},
      {"\n\n", {"", ""}},
      {"a\r", {"a"}},
      {"a\rb\r\r\n c ", {"a\rb\r", " c "}},
  };
  for (const Case& c : cases) {
    // PrintToString writes control characters as escapes, so the trace shows where the line ends
    // are.
    SCOPED_TRACE(::testing::PrintToString(std::string(c.text)));
    TextLines lines(c.text);
    std::vector<std::string_view> read;
    std::string_view line;
    while (lines.Next(line)) {
      // The views are compared after the loop, so each must stay valid through the later calls of
      // Next.
      read.push_back(line);
      // Line numbers start at 1 and belong to the line just read, which by now has been added to
      // the list.
      EXPECT_EQ(lines.lineNumber(), static_cast<int>(read.size()));
    }
    EXPECT_EQ(read, c.lines);
  }
}

}  // namespace
}  // namespace twofold::testing
