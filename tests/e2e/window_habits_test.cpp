// The window's habits as a player meets them: the size it opens at, its title and icon,
// the page kept crisp at an integer scale through resizes and fullscreen, the pointer
// drawn where it stands, and the capture of the pointer with its release.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <sstream>
#include <thread>

#include "host/output/page_scaler.h"
#include "tests/e2e/window_test.h"

namespace twofold::testing {
namespace {

constexpr const char* kTitle = "Twofold";
constexpr const char* kCapturedTitle = "Twofold \xE2\x80\x94 Ctrl+F10 releases the mouse";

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

class WindowHabitsTest : public WindowTest {
 protected:
  // The game menu as the replay tool draws it.
  RgbImage ExpectedMenu() {
    const CommandResult replay = RunReplay(E2eScriptPath("to_game_menu.script"),
                                           scratch_.path() / "replay", {"--shot-end", "menu.png"});
    EXPECT_TRUE(replay.Succeeded()) << replay.output;
    return ReadPng((scratch_.path() / "replay" / "menu.png").string()).value_or(RgbImage{});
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

  // The window shows `expected` at the given scale, centred on black bars, every page
  // pixel one block: first as it is repainted after the change, before the player
  // moves the mouse (the pointer where it was, or where the desktop's pointer now
  // lies over the page), then with the pointer moved, drawn where it now stands.
  void ExpectPageShown(GameWindow& window, const RgbImage& expected, int scale, WindowSize size) {
    ASSERT_TRUE(window.WaitForStillPicture());
    std::string problem;
    auto picture = window.Capture(problem);
    ASSERT_TRUE(picture.has_value()) << problem;
    EXPECT_EQ(picture->width, size.width);
    EXPECT_EQ(picture->height, size.height);
    const auto [x, y] = window.PagePixelUnderPointer();
    const std::vector<PixelRect> pointers = {pointer_, PointerArea(x, y)};
    auto found = FindPage(*picture, problem, pointers);
    ASSERT_TRUE(found.has_value()) << "as repainted: " << problem;
    EXPECT_EQ(found->scale, scale);
    EXPECT_EQ(CompareImages(found->page, expected, pointers), "") << "as repainted";

    ASSERT_TRUE(window.MovePointerToPage(600, 30));
    pointer_ = PointerArea(600, 30);
    ASSERT_TRUE(window.WaitForStillPicture());
    picture = window.Capture(problem);
    ASSERT_TRUE(picture.has_value()) << problem;
    found = FindPage(*picture, problem);
    ASSERT_TRUE(found.has_value()) << "with the pointer moved: " << problem;
    EXPECT_EQ(found->scale, scale);
    EXPECT_EQ(CompareImages(found->page, WithPointer(expected, 600, 30)), "")
        << "with the pointer moved";
  }

  // Where the game last put its pointer: at first where the script's last click left
  // it, on the help viewer's "game" button.
  PixelRect pointer_ = PointerArea(320, 440);

  void EndByClosing(GameWindow& window) {
    ASSERT_TRUE(window.RequestClose());
    const auto status = window.WaitForExit(10);
    ASSERT_TRUE(status.has_value()) << window.Report();
    EXPECT_EQ(Describe(*status), "exit status 0") << window.Report();
  }
};

TEST_F(WindowHabitsTest, TheWindowOpensAsLargeAsTheDesktopHoldsWithTheGamesTitleAndIcon) {
  struct Case {
    int screenWidth;
    int screenHeight;
    int scale;
  };
  // Twice the page when the desktop holds it with room for a title bar, else once.
  for (const Case c :
       {Case{800, 600, 1}, Case{1300, 1000, 1}, Case{1400, 1100, 2}, Case{2560, 1600, 2}}) {
    SCOPED_TRACE(std::to_string(c.screenWidth) + "x" + std::to_string(c.screenHeight));
    const VirtualDisplay display(c.screenWidth, c.screenHeight);
    ASSERT_TRUE(display.started()) << display.problem();
    GameWindow window(display, Launch(), scratch_.path().string());
    std::string problem;
    ASSERT_TRUE(window.WaitForWindow(problem)) << problem;
    const WindowSize size = window.Size();
    EXPECT_EQ(size.width, 640 * c.scale);
    EXPECT_EQ(size.height, 480 * c.scale);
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

TEST_F(WindowHabitsTest, AResizedWindowShowsThePageCrispAtTheLargestIntegerScale) {
  const RgbImage menu = ExpectedMenu();
  const VirtualDisplay display(2000, 1500);
  ASSERT_TRUE(display.started()) << display.problem();
  auto window = StartAtGameMenu(display, Launch());
  ASSERT_TRUE(window);
  // xwd sees only what lies on the screen: the window goes to its top-left corner.
  ASSERT_TRUE(window->RunTool({"xdotool", "windowmove", window->windowId(), "0", "0"}).Succeeded());
  struct Case {
    int width;
    int height;
    int scale;
  };
  for (const Case c : {Case{1280, 960, 2}, Case{1000, 800, 1}, Case{1920, 1450, 3},
                       Case{1700, 1000, 2}, Case{640, 480, 1}}) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    ASSERT_TRUE(window->Resize(c.width, c.height));
    ASSERT_TRUE(Eventually([&] {
      const WindowSize size = window->Size();
      return size.width == c.width && size.height == c.height;
    }));
    ExpectPageShown(*window, menu, c.scale, {c.width, c.height});
  }
  EndByClosing(*window);
}

TEST_F(WindowHabitsTest, ThePointerShowsWhereTheMouseWasMovedWhileCardsWereBeingDrawn) {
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
  ASSERT_TRUE(window->WaitForStillPicture());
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

TEST_F(WindowHabitsTest, FullscreenShowsThePageAtTheScreensIntegerScaleAndComesBack) {
  const RgbImage menu = ExpectedMenu();
  const VirtualDisplay display(1920, 1200);
  ASSERT_TRUE(display.started()) << display.problem();
  const WindowManager manager(display);
  ASSERT_TRUE(manager.ready()) << "openbox did not start (is the openbox package installed?)";
  auto window = StartAtGameMenu(display, Launch());
  ASSERT_TRUE(window);
  const WindowSize windowed = window->Size();
  ASSERT_EQ(windowed.width, 1280);

  ASSERT_TRUE(window->KeyCombination("F11"));
  ASSERT_TRUE(Eventually([&] { return window->Size().width == 1920; }));
  ExpectPageShown(*window, menu, 2, {1920, 1200});
  EXPECT_NE(window->Property("_NET_WM_STATE").find("_NET_WM_STATE_FULLSCREEN"), std::string::npos);

  ASSERT_TRUE(window->KeyCombination("alt+Return"));
  ASSERT_TRUE(Eventually([&] { return window->Size().width == windowed.width; }));
  ExpectPageShown(*window, menu, 2, windowed);
  EndByClosing(*window);
}

TEST_F(WindowHabitsTest, AClickCapturesThePointerCtrlF10AndLosingTheFocusReleaseIt) {
  const VirtualDisplay display(1600, 1200);
  ASSERT_TRUE(display.started()) << display.problem();
  const WindowManager manager(display);
  ASSERT_TRUE(manager.ready()) << "openbox did not start (is the openbox package installed?)";
  GameLaunch launch = Launch();
  launch.captureAllowed = true;
  GameWindow window(display, launch, scratch_.path().string());
  std::string problem;
  ASSERT_TRUE(window.WaitForWindow(problem)) << problem;
  ASSERT_TRUE(
      window.RunTool({"xdotool", "windowactivate", "--sync", window.windowId()}).Succeeded());
  // Past the title, to the help viewer.
  ASSERT_TRUE(window.MovePointerToPage(320, 440));
  ASSERT_TRUE(window.Key(' '));
  ASSERT_TRUE(window.WaitForInputWait(0));
  ASSERT_TRUE(window.WaitForStillPicture());
  EXPECT_EQ(window.Title(), kTitle);

  // The click on the viewer's "game" button only takes the pointer: the viewer stays.
  ASSERT_TRUE(window.Click(PointerButton::Left));
  EXPECT_TRUE(Eventually([&] { return window.Title() == kCapturedTitle; })) << window.Title();
  ASSERT_TRUE(window.WaitForStillPicture(0.5));
  EXPECT_EQ(window.InputWaits(), 1);

  ASSERT_TRUE(window.KeyCombination("ctrl+F10"));
  EXPECT_TRUE(Eventually([&] { return window.Title() == kTitle; })) << window.Title();

  ASSERT_TRUE(window.Click(PointerButton::Left));
  EXPECT_TRUE(Eventually([&] { return window.Title() == kCapturedTitle; })) << window.Title();
  // The focus goes elsewhere (the window is minimised): the pointer is let go.
  ASSERT_TRUE(window.RunTool({"xdotool", "windowminimize", window.windowId()}).Succeeded());
  EXPECT_TRUE(Eventually([&] { return window.Title() == kTitle; })) << window.Title();
  EXPECT_EQ(window.InputWaits(), 1);
  EndByClosing(window);
}

TEST_F(WindowHabitsTest, UnderAWindowManagerThatNeverMapsTheWindowTheGameEndsWithALine) {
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
