// The window's habits as a player meets them: the size it opens at, its title and icon,
// the page kept crisp through resizes and fullscreen (whole scales exact, sharp scaling
// between them, or whole scales only), the window's largest size, the pointer drawn
// where it stands, the pointer's two modes, and the ends of a start that cannot show.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <sstream>
#include <thread>

#include "host/output/page_scaler.h"
#include "tests/e2e/window_test.h"

namespace twofold::testing {
namespace {

// The replay's page with the host's arrow drawn over it, hot spot at (x, y): what the
// window must show while the game waits for a click with the pointer there.
RgbImage WithPointer(RgbImage page, int x, int y) {
  const PixelTarget target{page.rgb.data(), page.width * 3, page.width, page.height, 3};
  DrawPointerArrow(target, PageViewport{}, x, y, 0x000000, 0xFFFFFF);
  return page;
}

// The window icon's pixels as xprop lists them: width, height, then 0xAARRGGBB each.
std::vector<uint32_t> IconNumbers(const std::string& line) {
  std::vector<uint32_t> numbers;
  std::istringstream words(line.substr(line.find('=') + 1));
  std::string word;
  while (std::getline(words, word, ',')) numbers.push_back(std::stoul(word));
  return numbers;
}

bool Eventually(const std::function<bool()>& condition, double seconds = 5) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < end) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return condition();
}

void EndByClosing(GameWindow& window) {
  ASSERT_TRUE(window.RequestClose());
  const auto status = window.WaitForExit(10);
  ASSERT_TRUE(status.has_value()) << window.Report();
  EXPECT_EQ(Describe(*status), "exit status 0") << window.Report();
}

// Failed or not, a window test's pictures of a sharp-scaled page are kept for a
// developer to look at, in build/e2e-shots/TEST/.
void KeepShot(const std::string& name, const RgbImage& picture) {
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string folder = std::string(test->test_suite_name()) + "." + test->name();
  for (char& c : folder) {
    if (c == '/') c = '_';
  }
  const std::filesystem::path kept =
      std::filesystem::path(TWOFOLD_BINARY_DIR) / "e2e-shots" / folder;
  std::filesystem::create_directories(kept);
  WritePng((kept / name).string(), picture);
}

class WindowHabitsTest : public BothPointersTest {
 protected:
  // The game menu as the replay tool draws it.
  RgbImage ExpectedMenu() {
    const CommandResult replay = RunReplay(E2eScriptPath("to_game_menu.script"),
                                           scratch_.path() / "replay", {"--shot-end", "menu.png"});
    EXPECT_TRUE(replay.Succeeded()) << replay.output;
    return ReadPng((scratch_.path() / "replay" / "menu.png").string()).value_or(RgbImage{});
  }

  // A game of the test's pointer mode and the scale mode given, at its game menu.
  std::unique_ptr<GameWindow> StartAtGameMenu(const VirtualDisplay& display, ScaleMode mode) {
    GameLaunch launch = Launch();
    launch.scale = mode;
    pointer_ = PointerArea(320, 440);
    return StartAtGameMenu(display, launch);
  }

  std::unique_ptr<GameWindow> StartAtGameMenu(const VirtualDisplay& display, GameLaunch launch) {
    auto window = std::make_unique<GameWindow>(display, launch, scratch_.path().string());
    std::string problem;
    if (!window->WaitForWindow(problem)) {
      ADD_FAILURE() << problem;
      return nullptr;
    }
    const WindowRun run =
        RunScriptInWindow(*window, Script("to_game_menu.script"), WindowScriptEnd::LeaveRunning);
    for (const std::string& line : run.problems) ADD_FAILURE() << line;
    return run.problems.empty() ? std::move(window) : nullptr;
  }

  // The window shows `expected` where `placement` puts it, on black bars, crisp (a
  // whole scale's blocks, or sharp scaling's): first as it is repainted after the
  // change, before the player moves the mouse (the pointer where it was, or where the
  // desktop's pointer now lies over the page), then with the pointer moved, drawn
  // where it now stands.
  void ExpectPageShown(GameWindow& window, const RgbImage& expected, const PagePlacement& placement,
                       WindowSize size) {
    // A quiet moment alone is not the repaint: under load the game may not yet have
    // seen the change when the picture falls still, so wait for the picture itself.
    std::string problem;
    std::optional<RgbImage> picture;
    std::string shown = "no picture";
    Eventually(
        [&] {
          if (!window.WaitForStillPicture()) return false;
          picture = window.Capture(problem);
          if (!picture.has_value()) return false;
          const auto [x, y] = window.PagePixelUnderPointer();
          const std::vector<PixelRect> pointers = {pointer_, PointerArea(x, y)};
          shown = ShownAs(*picture, expected, placement, pointers);
          return shown.empty();
        },
        10);
    ASSERT_TRUE(picture.has_value()) << problem;
    EXPECT_EQ(picture->width, size.width);
    EXPECT_EQ(picture->height, size.height);
    EXPECT_EQ(shown, "") << "as repainted";

    ASSERT_TRUE(window.MovePointerToPage(600, 30));
    pointer_ = PointerArea(600, 30);
    // The pointer's redraw itself, not a quiet moment: a busy machine may let the
    // picture stand still before the game has seen the motion.
    std::string moved = "no picture";
    Eventually(
        [&] {
          picture = window.Capture(problem);
          if (!picture.has_value()) return false;
          moved = ShownAs(*picture, WithPointer(expected, 600, 30), placement);
          return moved.empty();
        },
        10);
    ASSERT_TRUE(picture.has_value()) << problem;
    EXPECT_EQ(moved, "") << "with the pointer moved";
    if (placement.sharp) {
      KeepShot(std::to_string(size.width) + "x" + std::to_string(size.height) + ".png", *picture);
    }
  }

  // Empty when the window's picture shows the page as the placement puts it.
  static std::string ShownAs(const RgbImage& picture, const RgbImage& expected,
                             const PagePlacement& placement,
                             const std::vector<PixelRect>& ignored = {}) {
    if (placement.sharp) return CompareSharpPage(picture, expected, placement, ignored);
    std::string problem;
    const auto found = FindPage(picture, problem, ignored);
    if (!found) return problem;
    if (found->scale != placement.scale) {
      return "the page shows at scale " + std::to_string(found->scale) + ", not " +
             std::to_string(placement.scale);
    }
    return CompareImages(found->page, expected, ignored);
  }

  // Where the game last put its pointer: at first where the script's last click left
  // it, on the help viewer's "game" button.
  PixelRect pointer_ = PointerArea(320, 440);
};

TWOFOLD_IN_BOTH_POINTER_MODES(WindowHabitsTest);

// The tests of one pointer mode each, and of starts that never show a window.
class WindowStartTest : public WindowTest {};

TEST_P(WindowHabitsTest, TheWindowOpensAsLargeAsTheDesktopHoldsWithTheGamesTitleAndIcon) {
  struct Case {
    int screenWidth;
    int screenHeight;
    ScaleMode mode;
    int width;
    int height;
  };
  constexpr ScaleMode kSharp = ScaleMode::Sharp;
  // Twice the page when the desktop holds it with room for a title bar; where only once
  // fits, the largest 4:3 size that does, or once with whole scales only.
  for (const Case c :
       {Case{800, 600, kSharp, 736, 552}, Case{1300, 1000, kSharp, 1268, 951},
        Case{1366, 768, kSharp, 960, 720}, Case{1366, 768, ScaleMode::Integer, 640, 480},
        Case{1400, 1100, kSharp, 1280, 960}, Case{2560, 1600, kSharp, 1280, 960}}) {
    SCOPED_TRACE(std::to_string(c.screenWidth) + "x" + std::to_string(c.screenHeight) +
                 (c.mode == kSharp ? "" : " whole scales only"));
    const VirtualDisplay display(c.screenWidth, c.screenHeight);
    ASSERT_TRUE(display.started()) << display.problem();
    GameLaunch launch = Launch();
    launch.scale = c.mode;
    GameWindow window(display, launch, scratch_.path().string());
    std::string problem;
    ASSERT_TRUE(window.WaitForWindow(problem)) << problem;
    const WindowSize size = window.Size();
    EXPECT_EQ(size.width, c.width);
    EXPECT_EQ(size.height, c.height);
    EXPECT_EQ(window.Title(), kTitle);

    // The icon is the picture the install puts into the desktop's icon theme.
    const auto icon = ReadPng(std::string(TWOFOLD_BINARY_DIR) + "/icons/32x32/twofold.png");
    ASSERT_TRUE(icon.has_value());
    const std::vector<uint32_t> numbers = IconNumbers(window.Property("_NET_WM_ICON", "32c"));
    ASSERT_EQ(numbers.size(), 2u + 32u * 32u);
    EXPECT_EQ(numbers[0], 32u);
    EXPECT_EQ(numbers[1], 32u);
    int shown = 0;
    for (int i = 0; i < 32 * 32; ++i) {
      const uint32_t argb = numbers[2 + i];
      if ((argb >> 24) == 0) continue;
      ++shown;
      const uint8_t* rgb = &icon->rgb[static_cast<size_t>(i) * 3];
      EXPECT_EQ(argb & 0xFFFFFF, (rgb[0] << 16u) | (rgb[1] << 8u) | rgb[2]) << "icon pixel " << i;
    }
    EXPECT_GT(shown, 32 * 32 / 2);
    EndByClosing(window);
  }
}

TEST_P(WindowHabitsTest, AResizedWindowShowsThePageCrispSharpScaledBetweenWholeScales) {
  const RgbImage menu = ExpectedMenu();
  const VirtualDisplay display(2000, 1500);
  ASSERT_TRUE(display.started()) << display.problem();
  for (const ScaleMode mode : {ScaleMode::Sharp, ScaleMode::Integer}) {
    SCOPED_TRACE(mode == ScaleMode::Sharp ? "sharp" : "whole scales only");
    auto window = StartAtGameMenu(display, mode);
    ASSERT_TRUE(window);
    // xwd sees only what lies on the screen: the window goes to its top-left corner.
    ASSERT_TRUE(
        window->RunTool({"xdotool", "windowmove", window->windowId(), "0", "0"}).Succeeded());
    // Twice, 1.5625 times, three times, 2.08 times (bars left and right), once.
    for (const WindowSize size :
         {WindowSize{1280, 960}, WindowSize{1000, 800}, WindowSize{1920, 1450},
          WindowSize{1700, 1000}, WindowSize{640, 480}}) {
      SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
      ASSERT_TRUE(window->Resize(size.width, size.height));
      ASSERT_TRUE(Eventually([&] {
        const WindowSize now = window->Size();
        return now.width == size.width && now.height == size.height;
      }));
      const PagePlacement placement = PlacePage(size.width, size.height, mode);
      EXPECT_EQ(placement.sharp, mode == ScaleMode::Sharp && size.width % 640 != 0);
      ExpectPageShown(*window, menu, placement, size);
    }
    EndByClosing(*window);
  }
}

TEST_P(WindowHabitsTest, AWindowResizedFarBeyondAnyScreenStopsAtSixteenTimesThePage) {
  // Without a window manager nothing holds the window to the largest size it asks for;
  // a surface of 32767 x 32767 would overflow SDL's reckoning.
  const RgbImage menu = ExpectedMenu();
  auto window = StartAtGameMenu(display_, Launch());
  ASSERT_TRUE(window);
  ASSERT_TRUE(window->Resize(32767, 32767));
  EXPECT_TRUE(Eventually([&] {
    const WindowSize now = window->Size();
    return now.width == 16 * 640 && now.height == 16 * 480;
  })) << window->Size().width
      << "x" << window->Size().height;
  ASSERT_TRUE(window->process().Running()) << window->Report();
  // It goes on as before, and shows the page again once it is of a size to look at.
  ASSERT_TRUE(window->RunTool({"xdotool", "windowmove", window->windowId(), "0", "0"}).Succeeded());
  ASSERT_TRUE(window->Resize(1280, 960));
  ASSERT_TRUE(Eventually([&] { return window->Size().width == 1280; }));
  ExpectPageShown(*window, menu, PlacePage(1280, 960, ScaleMode::Sharp), {1280, 960});
  EndByClosing(*window);
}

TEST_P(WindowHabitsTest, OnALaptopsScreenTheTableIsSharpScaledAtOneAndAHalfTimes) {
  const CommandResult replay = RunReplay(E2eScriptPath("unshuffled_table.script"),
                                         scratch_.path() / "replay", {"--shot-end", "table.png"});
  ASSERT_TRUE(replay.Succeeded()) << replay.output;
  const auto table = ReadPng((scratch_.path() / "replay" / "table.png").string());
  ASSERT_TRUE(table.has_value());
  const VirtualDisplay laptop(1366, 768);
  ASSERT_TRUE(laptop.started()) << laptop.problem();
  GameWindow window(laptop, Launch(), scratch_.path().string());
  std::string problem;
  ASSERT_TRUE(window.WaitForWindow(problem)) << problem;
  const WindowRun run =
      RunScriptInWindow(window, Script("unshuffled_table.script"), WindowScriptEnd::LeaveRunning);
  for (const std::string& line : run.problems) ADD_FAILURE() << line;
  ASSERT_TRUE(run.problems.empty());
  ASSERT_TRUE(window.RunTool({"xdotool", "windowmove", window.windowId(), "0", "0"}).Succeeded());
  ASSERT_TRUE(window.MovePointerToPage(600, 30));
  // The pointer's redraw itself is waited for, as above.
  std::optional<RgbImage> picture;
  std::string shown = "no picture";
  Eventually(
      [&] {
        picture = window.Capture(problem);
        if (!picture.has_value() || picture->width != 960 || picture->height != 720) return false;
        shown = CompareSharpPage(*picture, WithPointer(*table, 600, 30),
                                 PlacePage(960, 720, ScaleMode::Sharp));
        return shown.empty();
      },
      10);
  ASSERT_TRUE(picture.has_value()) << problem;
  ASSERT_EQ(picture->width, 960);
  ASSERT_EQ(picture->height, 720);
  KeepShot("table-960x720.png", *picture);
  EXPECT_EQ(shown, "");
  EndByClosing(window);
}

TEST_P(WindowHabitsTest, ThePointerShowsWhereTheMouseWasMovedWhileCardsWereBeingDrawn) {
  const CommandResult replay = RunReplay(E2eScriptPath("unshuffled_table.script"),
                                         scratch_.path() / "replay", {"--shot-end", "table.png"});
  ASSERT_TRUE(replay.Succeeded()) << replay.output;
  const auto table = ReadPng((scratch_.path() / "replay" / "table.png").string());
  ASSERT_TRUE(table.has_value());

  auto window = StartAtGameMenu(display_, Launch());
  ASSERT_TRUE(window);
  const int menuWaits = window->InputWaits();
  // Esc, then "new game": the unshuffled deck is laid out card by card, each paced.
  ASSERT_TRUE(window->Key(27));
  ASSERT_TRUE(window->MovePointerToPage(320, 264));
  ASSERT_TRUE(window->Click(PointerButton::Left));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  ASSERT_TRUE(window->MovePointerToPage(500, 300));
  EXPECT_EQ(window->InputWaits(), menuWaits) << "the layout was over before the mouse moved";

  // Once the game waits for a click the pointer stands where the mouse went.
  ASSERT_TRUE(window->WaitForInputWait(menuWaits));
  ASSERT_TRUE(window->WaitForSettledPicture());
  std::string problem;
  const auto picture = window->Capture(problem);
  ASSERT_TRUE(picture.has_value()) << problem;
  const auto found = FindPage(*picture, problem);
  ASSERT_TRUE(found.has_value()) << problem;
  EXPECT_EQ(CompareImages(found->page, WithPointer(*table, 500, 300)), "");
  EndByClosing(*window);
}

// Whether a window mapped now is shown within the time given: what SDL waits for when
// it opens the game's window.
bool MapsWindows(const VirtualDisplay& display, double seconds) {
  LaunchOptions probe;
  probe.argv = {XToolPath("twofold-x-map-probe"), std::to_string(seconds)};
  probe.environment = {{"DISPLAY", display.name()}};
  return RunCommand(probe, seconds + 10).Succeeded();
}

// A window manager of Debian's, for what only a window manager does: fullscreen and
// taking the focus away.
class WindowManager {
 public:
  explicit WindowManager(const VirtualDisplay& display) {
    LaunchOptions options;
    options.argv = {"openbox", "--sm-disable"};
    options.environment = {{"DISPLAY", display.name()}};
    process_ = std::make_unique<ChildProcess>(options);
    // It is ready once it has laid out its desktop, the last of its start, and then
    // maps a new window: a window mapped earlier may never be managed, and SDL would wait
    // for its mapping until the game gives up. Probing sooner is no good either: a
    // window that comes and goes while openbox starts can keep it from ever finishing.
    LaunchOptions query;
    query.argv = {"xprop", "-root", "_NET_WORKAREA", "_NET_CLIENT_LIST"};
    query.environment = options.environment;
    ready_ = Eventually(
                 [&] {
                   const std::string properties = RunCommand(query, 5).output;
                   return properties.find("_NET_WORKAREA(CARDINAL)") != std::string::npos &&
                          properties.find("_NET_CLIENT_LIST(WINDOW)") != std::string::npos;
                 },
                 30) &&
             Eventually([&] { return MapsWindows(display, 2); }, 30);
  }
  bool ready() const { return ready_; }

 private:
  std::unique_ptr<ChildProcess> process_;
  bool ready_ = false;
};

// The game on a desktop of 1600 x 1200 that openbox manages, its window up.
class ManagedDesktopTest : public WindowStartTest {
 protected:
  std::unique_ptr<GameWindow> StartManagedGame() {
    if (!managedDisplay_.started()) {
      ADD_FAILURE() << managedDisplay_.problem();
      return nullptr;
    }
    manager_ = std::make_unique<WindowManager>(managedDisplay_);
    if (!manager_->ready()) {
      ADD_FAILURE() << "openbox did not start (is the openbox package installed?)";
      return nullptr;
    }
    auto window = std::make_unique<GameWindow>(managedDisplay_, Launch(), scratch_.path().string());
    std::string problem;
    if (!window->WaitForWindow(problem)) {
      ADD_FAILURE() << problem;
      return nullptr;
    }
    return window;
  }

  VirtualDisplay managedDisplay_{1600, 1200};
  std::unique_ptr<WindowManager> manager_;
};

TEST_P(WindowHabitsTest, FullscreenShowsThePageAsLargeAsTheScreenHoldsAndComesBack) {
  const RgbImage menu = ExpectedMenu();
  const VirtualDisplay display(1920, 1080);
  ASSERT_TRUE(display.started()) << display.problem();
  const WindowManager manager(display);
  ASSERT_TRUE(manager.ready()) << "openbox did not start (is the openbox package installed?)";
  for (const ScaleMode mode : {ScaleMode::Sharp, ScaleMode::Integer}) {
    SCOPED_TRACE(mode == ScaleMode::Sharp ? "sharp" : "whole scales only");
    auto window = StartAtGameMenu(display, mode);
    ASSERT_TRUE(window);
    const WindowSize windowed = window->Size();
    ASSERT_EQ(windowed.width, 1280);

    // 2.25 times sharp-scaled, or twice on wider bars; the pointer is held meanwhile.
    ASSERT_TRUE(window->KeyCombination("F11"));
    ASSERT_TRUE(Eventually([&] { return window->Size().width == 1920; }));
    ExpectPageShown(*window, menu, PlacePage(1920, 1080, mode), {1920, 1080});
    EXPECT_NE(window->Property("_NET_WM_STATE").find("_NET_WM_STATE_FULLSCREEN"),
              std::string::npos);
    EXPECT_EQ(window->Title(), kHeldPointerTitle);

    ASSERT_TRUE(window->KeyCombination("alt+Return"));
    ASSERT_TRUE(Eventually([&] { return window->Size().width == windowed.width; }));
    ExpectPageShown(*window, menu, PlacePage(windowed.width, windowed.height, mode), windowed);
    EndByClosing(*window);
  }
}

TEST_F(ManagedDesktopTest, LeavingFullscreenReturnsToTheWindowAsItWasMaximizedIncluded) {
  const auto started = StartManagedGame();
  ASSERT_TRUE(started);
  GameWindow& window = *started;
  const auto maximized = [&] {
    const std::string state = window.Property("_NET_WM_STATE");
    return state.find("_NET_WM_STATE_MAXIMIZED_VERT") != std::string::npos &&
           state.find("_NET_WM_STATE_MAXIMIZED_HORZ") != std::string::npos;
  };
  const auto fullscreen = [&] {
    return window.Property("_NET_WM_STATE").find("_NET_WM_STATE_FULLSCREEN") != std::string::npos;
  };
  const WindowSize opened = window.Size();
  ASSERT_TRUE(window.RunTool({XToolPath("twofold-x-maximize"), window.windowId()}).Succeeded());
  ASSERT_TRUE(Eventually(maximized)) << window.Property("_NET_WM_STATE");
  ASSERT_TRUE(Eventually([&] { return window.Size().width > opened.width; }));
  const WindowSize large = window.Size();

  ASSERT_TRUE(window.KeyCombination("F11"));
  ASSERT_TRUE(Eventually(fullscreen)) << window.Property("_NET_WM_STATE");
  ASSERT_TRUE(Eventually([&] { return window.Size().height == 1200; }));
  ASSERT_TRUE(window.KeyCombination("F11"));
  ASSERT_TRUE(Eventually([&] { return !fullscreen(); })) << window.Property("_NET_WM_STATE");
  EXPECT_TRUE(Eventually(maximized)) << window.Property("_NET_WM_STATE");
  EXPECT_TRUE(Eventually([&] {
    const WindowSize now = window.Size();
    return now.width == large.width && now.height == large.height;
  })) << window.Size().width
      << " x " << window.Size().height << ", maximized " << large.width << " x " << large.height;
  EndByClosing(window);
}

TEST_F(WindowStartTest, AClickCapturesThePointerCtrlF10AndLosingTheFocusReleaseIt) {
  const VirtualDisplay display(1600, 1200);
  ASSERT_TRUE(display.started()) << display.problem();
  const WindowManager manager(display);
  ASSERT_TRUE(manager.ready()) << "openbox did not start (is the openbox package installed?)";
  GameLaunch launch = Launch();
  launch.pointer = PointerMode::CaptureOnClick;
  GameWindow window(display, launch, scratch_.path().string());
  std::string problem;
  ASSERT_TRUE(window.WaitForWindow(problem)) << problem;
  ASSERT_TRUE(
      window.RunTool({"xdotool", "windowactivate", "--sync", window.windowId()}).Succeeded());
  // Past the title, to the help viewer.
  ASSERT_TRUE(window.MovePointerToPage(320, 440));
  ASSERT_TRUE(window.Key(' '));
  ASSERT_TRUE(window.WaitForInputWait(0));
  ASSERT_TRUE(window.WaitForSettledPicture());
  EXPECT_EQ(window.Title(), kTitle);

  // The click on the viewer's "game" button only takes the pointer: the viewer stays.
  ASSERT_TRUE(window.RunTool({"xdotool", "click", "1"}).Succeeded());
  EXPECT_TRUE(Eventually([&] { return window.Title() == kHeldPointerTitle; })) << window.Title();
  ASSERT_TRUE(window.WaitForStillPicture(0.5));
  EXPECT_EQ(window.InputWaits(), 1);

  ASSERT_TRUE(window.KeyCombination("ctrl+F10"));
  EXPECT_TRUE(Eventually([&] { return window.Title() == kTitle; })) << window.Title();

  ASSERT_TRUE(window.RunTool({"xdotool", "click", "1"}).Succeeded());
  EXPECT_TRUE(Eventually([&] { return window.Title() == kHeldPointerTitle; })) << window.Title();
  // The focus goes elsewhere (the window is minimised): the pointer is let go.
  ASSERT_TRUE(window.RunTool({"xdotool", "windowminimize", window.windowId()}).Succeeded());
  EXPECT_TRUE(Eventually([&] { return window.Title() == kTitle; })) << window.Title();
  EXPECT_EQ(window.InputWaits(), 1);
  EndByClosing(window);
}

// Past the title to the help viewer, with the pointer on its "game" button.
bool ToHelpViewer(GameWindow& window) {
  return window.MovePointerToPage(320, 440) && window.Key(' ') && window.WaitForInputWait(0) &&
         window.WaitForSettledPicture();
}

TEST_F(WindowStartTest, InAWindowTheDesktopsPointerIsTheGamesAndAClickCountsAtOnce) {
  GameWindow window(display_, Launch(), scratch_.path().string());
  std::string problem;
  ASSERT_TRUE(window.WaitForWindow(problem)) << problem;
  ASSERT_TRUE(ToHelpViewer(window));
  EXPECT_EQ(window.PagePixelUnderPointer(), std::make_pair(320, 440));
  // The first click is the player's: "game" leaves the viewer for the game menu.
  ASSERT_TRUE(window.RunTool({"xdotool", "click", "1"}).Succeeded());
  EXPECT_TRUE(window.WaitForInputWait(1));
  EXPECT_EQ(window.Title(), kTitle);
  EndByClosing(window);
}

TEST_F(ManagedDesktopTest, TheClickThatBringsTheFocusBackCounts) {
  const auto started = StartManagedGame();
  ASSERT_TRUE(started);
  GameWindow& window = *started;
  ASSERT_TRUE(
      window.RunTool({"xdotool", "windowactivate", "--sync", window.windowId()}).Succeeded());
  ASSERT_TRUE(ToHelpViewer(window));
  // Another window takes the focus, as a window manager gives it to a new one.
  LaunchOptions other;
  other.argv = {"xlogo", "-geometry", "100x100+1450+1050"};
  other.environment = {{"DISPLAY", managedDisplay_.name()}};
  ChildProcess logo(other);
  const auto focused = [&] {
    const CommandResult focus = window.RunTool({"xdotool", "getwindowfocus"});
    return focus.Succeeded() && std::stoul(focus.output) != std::stoul(window.windowId());
  };
  ASSERT_TRUE(Eventually(focused, 20)) << "the other window never took the focus";
  // The player clicks "game" in the help viewer: the window manager gives the game the
  // focus back and passes the click on, a moment after.
  ASSERT_TRUE(window.MovePointerToPage(320, 440));
  ASSERT_TRUE(window.RunTool({"xdotool", "click", "1"}).Succeeded());
  EXPECT_TRUE(window.WaitForInputWait(1, 10)) << "the click that brought the focus was lost";
  logo.Stop();
  EndByClosing(window);
}

TEST_F(WindowStartTest, TheWindowsSettingsFileCanAskForCaptureOnClickAndNamesWhatItCannotUse) {
  const std::filesystem::path config = scratch_.path() / "config" / "twofold";
  std::filesystem::create_directories(config);
  WriteFileBytes(config / "window.conf", "pointer = capture\nscale = blurry\n");
  GameWindow window(display_, Launch(), scratch_.path().string());
  std::string problem;
  ASSERT_TRUE(window.WaitForWindow(problem)) << problem;
  ASSERT_TRUE(ToHelpViewer(window));
  ASSERT_TRUE(window.RunTool({"xdotool", "click", "1"}).Succeeded());
  EXPECT_TRUE(Eventually([&] { return window.Title() == kHeldPointerTitle; })) << window.Title();
  ASSERT_TRUE(window.WaitForStillPicture(0.5));
  EXPECT_EQ(window.InputWaits(), 1) << "the click that took the pointer reached the game";
  EndByClosing(window);
  EXPECT_EQ(window.Output(), "twofold: " + (config / "window.conf").string() +
                                 ": line 2: not a setting (pointer = seamless or capture, scale "
                                 "= sharp or integer, keyboard = on or off, stats = on or off); "
                                 "left out\n");
}

TEST_F(WindowStartTest, WithNoDisplayAtAllTheGameEndsAtOnceWithOneLineAndWritesNothing) {
  // As over ssh: no display named, and no video driver chosen by the player.
  LaunchOptions options;
  options.argv = {TWOFOLD_GAME_BINARY};
  options.workingDirectory = (scratch_.path() / "window").string();
  options.unsetEnvironment = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
  const auto before = FilesIn(scratch_.path() / "window");
  const CommandResult run = RunCommand(options, 10);
  ASSERT_TRUE(run.status.has_value()) << "the game did not end";
  EXPECT_EQ(Describe(*run.status), "exit status 1");
  EXPECT_EQ(run.output, "twofold: no display found (is DISPLAY or WAYLAND_DISPLAY set?)\n");
  EXPECT_EQ(CompareFiles(FilesIn(scratch_.path() / "window"), before), "");
}

TEST_F(WindowStartTest, UnderAWindowManagerThatNeverMapsTheWindowTheGameEndsWithALine) {
  const VirtualDisplay display(1600, 1200);
  ASSERT_TRUE(display.started()) << display.problem();
  LaunchOptions options;
  options.argv = {XToolPath("twofold-x-stuck-wm")};
  options.environment = {{"DISPLAY", display.name()}};
  const ChildProcess manager(options);
  ASSERT_TRUE(Eventually([&] { return !MapsWindows(display, 0.5); }, 10))
      << "the stuck window manager did not take the display";

  GameWindow window(display, Launch(), scratch_.path().string());
  const auto status = window.WaitForExit(30);
  ASSERT_TRUE(status.has_value()) << "the game hung waiting for its window to be shown";
  EXPECT_EQ(Describe(*status), "exit status 1");
  EXPECT_NE(window.Report().find("twofold: the window did not come up within 10 s"),
            std::string::npos)
      << window.Report();
}

}  // namespace
}  // namespace twofold::testing
