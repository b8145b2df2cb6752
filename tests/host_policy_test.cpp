#include <gtest/gtest.h>

#include "host/policy/page_viewport.h"
#include "host/policy/pointer_capture.h"
#include "host/policy/window_options.h"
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
  const WindowChoices file{PointerMode::CaptureOnClick, ScaleMode::Integer};
  const WindowOptions fromFile = ResolveWindowOptions({}, file);
  EXPECT_EQ(fromFile.pointer, PointerMode::CaptureOnClick);
  EXPECT_EQ(fromFile.scale, ScaleMode::Integer);
  const WindowOptions overridden = ResolveWindowOptions({PointerMode::Seamless, {}}, file);
  EXPECT_EQ(overridden.pointer, PointerMode::Seamless);
  EXPECT_EQ(overridden.scale, ScaleMode::Integer);
}

TEST(WindowOptionsTest, TheSettingsFileTakesItsTwoSettingsAndNamesEveryLineItCannotUse) {
  std::vector<std::string> problems;
  const WindowChoices choices = ParseWindowSettings(
      "# the window's own\n"
      "pointer = capture   # a click takes the mouse\n"
      "\n"
      "  scale=integer\r\n"
      "scale = blurry\n"
      "colour = green\n"
      "no equals sign\n",
      problems);
  EXPECT_EQ(choices.pointer, PointerMode::CaptureOnClick);
  EXPECT_EQ(choices.scale, ScaleMode::Integer);
  ASSERT_EQ(problems.size(), 3u);
  EXPECT_TRUE(problems[0].starts_with("line 5: ")) << problems[0];
  EXPECT_TRUE(problems[1].starts_with("line 6: ")) << problems[1];
  EXPECT_TRUE(problems[2].starts_with("line 7: ")) << problems[2];

  problems.clear();
  const WindowChoices later =
      ParseWindowSettings("pointer = capture\npointer = seamless", problems);
  EXPECT_EQ(later.pointer, PointerMode::Seamless);  // the last line of a name counts
  EXPECT_FALSE(later.scale.has_value());
  EXPECT_TRUE(problems.empty());
}

TEST(WindowOptionsTest, TheSettingsFileLiesUnderAnAbsoluteConfigHomeElseUnderHome) {
  EXPECT_EQ(WindowSettingsPath("/x/config", "/home/p"), "/x/config/twofold/window.conf");
  EXPECT_EQ(WindowSettingsPath(nullptr, "/home/p"), "/home/p/.config/twofold/window.conf");
  EXPECT_EQ(WindowSettingsPath("relative", "/home/p"), "/home/p/.config/twofold/window.conf");
  EXPECT_EQ(WindowSettingsPath("", "/home/p"), "/home/p/.config/twofold/window.conf");
  EXPECT_EQ(WindowSettingsPath(nullptr, nullptr), "");
  EXPECT_EQ(WindowSettingsPath("relative", "also-relative"), "");
}

TEST(GameCommandLineTest, TakesTheWindowsOptionsHelpAndVersion) {
  using Words = std::vector<std::string_view>;
  const GameCommandLine plain = ParseGameCommandLine(Words{});
  EXPECT_EQ(plain.command, GameCommand::Play);
  EXPECT_FALSE(plain.choices.pointer.has_value());
  EXPECT_FALSE(plain.choices.scale.has_value());

  const GameCommandLine both = ParseGameCommandLine(Words{"--integer-scale", "--capture"});
  EXPECT_EQ(both.command, GameCommand::Play);
  EXPECT_EQ(both.choices.pointer, PointerMode::CaptureOnClick);
  EXPECT_EQ(both.choices.scale, ScaleMode::Integer);

  EXPECT_EQ(ParseGameCommandLine(Words{"--capture", "--help"}).command, GameCommand::ShowHelp);
  EXPECT_EQ(ParseGameCommandLine(Words{"-h"}).command, GameCommand::ShowHelp);
  EXPECT_EQ(ParseGameCommandLine(Words{"--version"}).command, GameCommand::ShowVersion);

  const GameCommandLine unknown = ParseGameCommandLine(Words{"--fast"});
  EXPECT_EQ(unknown.command, GameCommand::BadUsage);
  EXPECT_NE(unknown.problem.find("--fast"), std::string::npos);
  const GameCommandLine word = ParseGameCommandLine(Words{"savegame.dat"});
  EXPECT_EQ(word.command, GameCommand::BadUsage);
  EXPECT_NE(word.problem.find("savegame.dat"), std::string::npos);
}

}  // namespace
}  // namespace twofold::testing
