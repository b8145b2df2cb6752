#include "host/sdl/sdl_host.h"

#include <SDL.h>
#include <langinfo.h>
#include <time.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <climits>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "host/files/working_directory.h"
#include "host/output/page_scaler.h"
#include "host/policy/page_viewport.h"
#include "host/policy/pointer_capture.h"
#include "host/policy/window_scale.h"
#include "host/sdl/late_wakeup_errors.h"
#include "host/sdl/sdl_icon.h"
#include "host/sdl/sdl_keys.h"
#include "host/sdl/sdl_speaker.h"
#include "host/sdl/sdl_trace.h"
#include "host/sdl/stall_watchdog.h"

namespace twofold {

namespace {

constexpr const char* kTitle = "Twofold";
constexpr const char* kCapturedTitle = "Twofold \xE2\x80\x94 Ctrl+F10 releases the mouse";
constexpr int64_t kDefaultRefreshHz = 60;
constexpr int64_t kPreciseWaitMicroseconds = 34000;
// SDL_CreateWindow waits for the window manager to map the window; a window manager
// that answers does so in milliseconds, even on a loaded machine.
constexpr double kWindowShowSeconds = 10;

// SDL hands window titles to the window manager as UTF-8 only when the character type
// is UTF-8; the title's dash needs it. Only the character type is touched: numbers are
// formatted without the locale anyway.
void UseUtf8CharacterType() {
  if (std::setlocale(LC_CTYPE, "") != nullptr && std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0) {
    return;
  }
  std::setlocale(LC_CTYPE, "C.UTF-8");
}

bool NamesNonEmpty(const char* setting) {
  return setting != nullptr && *setting != '\0';
}

int64_t LocalTimeOfDayMicroseconds() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  tm local{};
  localtime_r(&now.tv_sec, &local);
  const int64_t seconds = local.tm_hour * 3600LL + local.tm_min * 60LL + local.tm_sec;
  return std::min<int64_t>(seconds, 86399) * 1000000 + now.tv_nsec / 1000;
}

uint8_t ButtonBit(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT:
      return static_cast<uint8_t>(MouseButton::Left);
    case SDL_BUTTON_RIGHT:
      return static_cast<uint8_t>(MouseButton::Right);
    case SDL_BUTTON_MIDDLE:
      return static_cast<uint8_t>(MouseButton::Middle);
    default:
      return 0;
  }
}

// The last frame the program presented, kept to repaint the window after a resize or
// an expose without asking the program.
struct KeptFrame {
  std::vector<uint8_t> attributes = std::vector<uint8_t>(kPageWidth * kPageHeight, 0);
  std::array<Rgb6, kAttributeCount> palette{};
  bool pointerVisible = false;
  int pointerX = 0;
  int pointerY = 0;
};

// More than one colour on the page: a blank page, cleared to any colour, is no picture.
bool ShowsAPicture(const KeptFrame& frame) {
  const Rgb6 first = frame.palette[frame.attributes[0] & 0x0F];
  return std::any_of(frame.attributes.begin(), frame.attributes.end(),
                     [&](uint8_t attribute) { return frame.palette[attribute & 0x0F] != first; });
}

SDL_Window* OpenWindow(ScaleMode mode);

// SDL itself, shut down after everything else of the host is gone.
struct SdlSession {
  SdlSession() = default;
  SdlSession(const SdlSession&) = delete;
  SdlSession& operator=(const SdlSession&) = delete;
  ~SdlSession() { SDL_Quit(); }
};

struct WindowCloser {
  void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
};

class SdlHost final : public Host {
 public:
  SdlHost(const WindowOptions& options, PlayDirectoryLock lock);
  ~SdlHost() override {
    if (window_ != nullptr) SDL_SetRelativeMouseMode(SDL_FALSE);
  }
  SdlHost(const SdlHost&) = delete;
  SdlHost& operator=(const SdlHost&) = delete;

  int64_t NowMicroseconds() override;
  int64_t TimeOfDayAtZeroMicroseconds() override { return timeOfDayAtZero_; }
  int64_t RefreshIntervalMicroseconds() override { return refreshInterval_; }

  void PollEvents(std::vector<HostEvent>& out) override;
  void WaitForEvent(int64_t deadlineMicroseconds) override;
  bool WaitIdleForEvent(int64_t untilMicroseconds) override;
  void NoteInputWait(bool waiting) override {
    if (waiting && !inputWaiting_) trace_.NoteInputWait();
    inputWaiting_ = waiting;
  }

  void Present(const Frame& frame) override;

  void QueueTone(int frequencyHz, int64_t durationMicroseconds) override {
    // The audio subsystem starts after the video one, never beside it.
    EnsureWindow();
    speaker_.QueueTone(frequencyHz, durationMicroseconds, NowMicroseconds());
  }
  int64_t SpeakerIdleAtMicroseconds() override {
    return speaker_.IdleAtMicroseconds(NowMicroseconds());
  }

  FileBytes ReadFile(std::string_view name, size_t maxBytes) override {
    return files_.Read(name, maxBytes);
  }
  WriteResult ReplaceFile(std::string_view name, std::string_view bytes) override {
    return files_.Replace(name, bytes);
  }
  bool FileExists(std::string_view name) override { return files_.Exists(name); }
  bool RemoveFile(std::string_view name) override { return files_.Remove(name); }

  void ReportProblem(std::string_view text) override { std::cerr << text << std::endl; }

 private:
  void EnsureWindow();
  void ShowKeptFrame();
  void Translate(const SDL_Event& event, std::vector<HostEvent>& out);
  void TranslateWindowEvent(const SDL_WindowEvent& event, std::vector<HostEvent>& out);
  void TranslateButton(const SDL_MouseButtonEvent& event, bool down, std::vector<HostEvent>& out);
  void TranslateKey(const SDL_KeyboardEvent& event, std::vector<HostEvent>& out);
  void ReleaseHeldButtons(std::vector<HostEvent>& out);
  void ApplyCapture();
  void ToggleFullscreen();
  void UpdateRefreshInterval();
  void Repaint();
  // The window's surface, or nothing while the window is larger than it may be.
  SDL_Surface* Surface();
  ScaleMode DrawnScaleMode(const SDL_PixelFormat* format) const;

  // Declared first: destroyed last.
  SdlSession session_;
  WindowOptions options_;
  std::unique_ptr<SDL_Window, WindowCloser> windowHandle_;
  SDL_Window* window_ = nullptr;
  uint64_t counterOrigin_ = 0;
  uint64_t counterFrequency_ = 1;
  int64_t timeOfDayAtZero_ = 0;
  int64_t refreshInterval_ = 1000000 / kDefaultRefreshHz;

  CaptureInputs capture_;
  bool captured_ = false;
  uint8_t heldButtons_ = 0;       // as the program has been told
  uint8_t swallowedButtons_ = 0;  // pressed to capture: their release is not passed on
  bool fullscreen_ = false;
  bool maximizedBeforeFullscreen_ = false;

  KeptFrame frame_;
  bool frameKept_ = false;  // the program has presented a frame
  SdlSpeaker speaker_;
  SdlTrace trace_;
  bool pictureShown_ = false;  // the trace has logged the first frame with a picture
  bool inputWaiting_ = false;
  WorkingDirectory files_;
};

SdlHost::SdlHost(const WindowOptions& options, PlayDirectoryLock lock)
    : options_(options),
      counterOrigin_(SDL_GetPerformanceCounter()),
      counterFrequency_(std::max<uint64_t>(1, SDL_GetPerformanceFrequency())),
      timeOfDayAtZero_(LocalTimeOfDayMicroseconds()),
      files_(Durability::Synced, std::move(lock)) {
  capture_.mode = options.pointer;
}

[[noreturn]] void CannotOpenWindow() {
  std::cerr << "twofold: cannot open a window: " << SDL_GetError() << std::endl;
  SDL_Quit();
  // Only the start-up's reading has happened: nothing of the player's is left unwritten.
  std::exit(1);
}

// The window opens when the program first waits, in the pause of its start-up: SDL's
// video start (tens of milliseconds) then overlaps that pause instead of coming before
// it, and the frame presented just before the pause shows as the window opens. Before
// then the program only reads files and the clock, and no event can come without a
// window.
void SdlHost::EnsureWindow() {
  if (window_ != nullptr) return;
  // Before SDL's X11 driver starts: it chains its own error handler to the one it finds,
  // and puts that one back before it closes its connections at the end, which is when
  // the harmless error shows.
  TolerateLateWakeups();
  SDL_Window* window = nullptr;
  {
    const StallWatchdog watchdog(kWindowShowSeconds,
                                 "twofold: the window did not come up within " +
                                     std::to_string(static_cast<int>(kWindowShowSeconds)) +
                                     " s (the display or its window manager does not answer)");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) CannotOpenWindow();
    window = OpenWindow(options_.scale);
  }
  if (window == nullptr) CannotOpenWindow();
  windowHandle_.reset(window);
  window_ = window;
  SDL_ShowCursor(SDL_DISABLE);
  SDL_StartTextInput();
  capture_.focused = (SDL_GetWindowFlags(window_) & SDL_WINDOW_INPUT_FOCUS) != 0;
  UpdateRefreshInterval();
  if (frameKept_) {
    ShowKeptFrame();
  } else {
    Repaint();
  }
  // The window is up: the sound can come while the first frames are shown.
  speaker_.OpenInBackground();
}

int64_t SdlHost::NowMicroseconds() {
  const uint64_t ticks = SDL_GetPerformanceCounter() - counterOrigin_;
  // Whole seconds and the rest apart, so that the product cannot overflow.
  const uint64_t seconds = ticks / counterFrequency_;
  const uint64_t rest = ticks % counterFrequency_;
  return static_cast<int64_t>(seconds * 1000000 + rest * 1000000 / counterFrequency_);
}

void SdlHost::PollEvents(std::vector<HostEvent>& out) {
  if (window_ == nullptr) return;
  SDL_Event event;
  while (SDL_PollEvent(&event)) Translate(event, out);
}

void SdlHost::WaitForEvent(int64_t deadlineMicroseconds) {
  EnsureWindow();
  speaker_.CloseWhenSilent(NowMicroseconds());
  const int64_t remaining = deadlineMicroseconds - NowMicroseconds();
  if (remaining <= 0) return;
  // SDL waits in whole milliseconds. A wait as short as a refresh or two ends on time,
  // the rest slept here, or every step of an animation paced by the refresh would last
  // up to a millisecond longer; a longer one (to the clock's next step) may end up to a
  // millisecond late, which no reading of the clock can tell, and saves a wake.
  if (remaining > kPreciseWaitMicroseconds) {
    const int64_t milliseconds = std::min<int64_t>((remaining + 999) / 1000, INT_MAX);
    SDL_WaitEventTimeout(nullptr, static_cast<int>(milliseconds));
    return;
  }
  if (remaining >= 1000 && SDL_WaitEventTimeout(nullptr, static_cast<int>(remaining / 1000)) != 0) {
    return;  // an event came
  }
  const int64_t rest = deadlineMicroseconds - NowMicroseconds();
  if (rest > 0) std::this_thread::sleep_for(std::chrono::microseconds(rest));
}

bool SdlHost::WaitIdleForEvent(int64_t untilMicroseconds) {
  EnsureWindow();
  // Everything the program drew is on the screen now: what a test may take a picture of.
  trace_.NoteIdle();
  // One wait until the next event, broken only to close the audio device on time.
  constexpr int64_t kCloseRetryMicroseconds = 100000;
  for (;;) {
    const int64_t now = NowMicroseconds();
    speaker_.CloseWhenSilent(now);
    if (now >= untilMicroseconds) return true;
    int64_t wakeAt = untilMicroseconds;
    const int64_t closeDue = speaker_.CloseDueAtMicroseconds();
    if (closeDue != INT64_MAX)
      wakeAt = std::min(wakeAt, std::max(closeDue, now + kCloseRetryMicroseconds));
    const int64_t milliseconds = std::clamp<int64_t>((wakeAt - now + 999) / 1000, 1, INT_MAX);
    if (SDL_WaitEventTimeout(nullptr, static_cast<int>(milliseconds)) != 0) return true;
  }
}

void SdlHost::Translate(const SDL_Event& event, std::vector<HostEvent>& out) {
  switch (event.type) {
    case SDL_QUIT:
      out.push_back(HostEvent::QuitRequest());
      break;
    case SDL_WINDOWEVENT:
      TranslateWindowEvent(event.window, out);
      break;
    case SDL_MOUSEMOTION: {
      if (event.motion.which == SDL_TOUCH_MOUSEID) break;
      if (captured_) {
        out.push_back(HostEvent::MotionBy(event.motion.xrel, event.motion.yrel));
      } else {
        int windowWidth = 0;
        int windowHeight = 0;
        SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
        SDL_Surface* surface = Surface();
        if (surface == nullptr) break;
        const PagePoint point =
            PagePointFromWindow(event.motion.x, event.motion.y, windowWidth, windowHeight,
                                surface->w, surface->h, DrawnScaleMode(surface->format));
        out.push_back(HostEvent::PositionAt(point.x, point.y));
      }
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.which == SDL_TOUCH_MOUSEID) break;
      TranslateButton(event.button, event.type == SDL_MOUSEBUTTONDOWN, out);
      break;
    case SDL_KEYDOWN:
      TranslateKey(event.key, out);
      break;
    case SDL_TEXTINPUT:
      for (const char* c = event.text.text; *c != '\0'; ++c) {
        if (auto key = CharacterKeyEvent(static_cast<unsigned char>(*c))) out.push_back(*key);
      }
      break;
    default:
      break;
  }
}

void SdlHost::TranslateWindowEvent(const SDL_WindowEvent& event, std::vector<HostEvent>& out) {
  switch (event.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      capture_.focused = true;
      capture_.request = CaptureRequest::None;
      ApplyCapture();
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      capture_.focused = false;
      capture_.request = CaptureRequest::None;
      ApplyCapture();
      // A button held while the focus went away would otherwise stay down for ever.
      ReleaseHeldButtons(out);
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_RESTORED:
      Repaint();
      trace_.NoteRepaint();
      break;
    case SDL_WINDOWEVENT_DISPLAY_CHANGED:
      UpdateRefreshInterval();
      break;
    default:
      break;
  }
}

void SdlHost::TranslateButton(const SDL_MouseButtonEvent& event, bool down,
                              std::vector<HostEvent>& out) {
  const uint8_t bit = ButtonBit(event.button);
  if (bit == 0) return;
  if (down && !captured_ && options_.pointer == PointerMode::CaptureOnClick) {
    capture_.focused = true;  // a click in the window means it has the focus
    capture_.request = CaptureRequest::Capture;
    ApplyCapture();
    if (captured_) {
      // This click only took the pointer; the game never sees it.
      swallowedButtons_ |= bit;
      return;
    }
  }
  if (!down && (swallowedButtons_ & bit) != 0) {
    swallowedButtons_ &= static_cast<uint8_t>(~bit);
    return;
  }
  if (down == ((heldButtons_ & bit) != 0)) return;  // already told
  heldButtons_ = down ? (heldButtons_ | bit) : (heldButtons_ & static_cast<uint8_t>(~bit));
  out.push_back(HostEvent::ButtonChange(static_cast<MouseButton>(bit), down));
}

void SdlHost::ReleaseHeldButtons(std::vector<HostEvent>& out) {
  for (MouseButton button : {MouseButton::Left, MouseButton::Right, MouseButton::Middle}) {
    const auto bit = static_cast<uint8_t>(button);
    if ((heldButtons_ & bit) == 0) continue;
    out.push_back(HostEvent::ButtonChange(button, false));
  }
  heldButtons_ = 0;
  swallowedButtons_ = 0;
}

void SdlHost::TranslateKey(const SDL_KeyboardEvent& event, std::vector<HostEvent>& out) {
  switch (ShortcutFor(event.keysym)) {
    case HostShortcut::ToggleFullscreen:
      if (event.repeat == 0) ToggleFullscreen();
      return;
    case HostShortcut::ReleasePointer:
      capture_.request = CaptureRequest::Release;
      ApplyCapture();
      return;
    case HostShortcut::None:
      break;
  }
  if (auto key = SpecialKeyEvent(event.keysym)) out.push_back(*key);
}

void SdlHost::ApplyCapture() {
  const bool wanted = ShouldCapturePointer(capture_);
  if (wanted == captured_) return;
  if (SDL_SetRelativeMouseMode(wanted ? SDL_TRUE : SDL_FALSE) != 0 && wanted) return;
  captured_ = wanted;
  SDL_SetWindowTitle(window_, captured_ ? kCapturedTitle : kTitle);
  if (!captured_ && capture_.focused) {
    // Put the desktop pointer where the game's pointer is, so that nothing jumps.
    int windowWidth = 0;
    int windowHeight = 0;
    SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    SDL_Surface* surface = Surface();
    if (surface == nullptr || surface->w <= 0 || surface->h <= 0) return;
    const PagePoint point =
        WindowPointOfPage(frame_.pointerX, frame_.pointerY, windowWidth, windowHeight, surface->w,
                          surface->h, DrawnScaleMode(surface->format));
    SDL_WarpMouseInWindow(window_, point.x, point.y);
  }
}

void SdlHost::ToggleFullscreen() {
  fullscreen_ = !fullscreen_;
  // SDL leaves fullscreen for the window's last plain size: a maximized window is
  // maximized again, as it was.
  if (fullscreen_)
    maximizedBeforeFullscreen_ = (SDL_GetWindowFlags(window_) & SDL_WINDOW_MAXIMIZED) != 0;
  SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  if (!fullscreen_ && maximizedBeforeFullscreen_) SDL_MaximizeWindow(window_);
  capture_.fullscreen = fullscreen_;
  capture_.request = CaptureRequest::None;
  ApplyCapture();
  Repaint();
  trace_.NoteRepaint();
}

void SdlHost::UpdateRefreshInterval() {
  SDL_DisplayMode mode{};
  const int display = SDL_GetWindowDisplayIndex(window_);
  int hz = 0;
  if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0) hz = mode.refresh_rate;
  refreshInterval_ = 1000000 / (hz > 0 ? hz : kDefaultRefreshHz);
}

void SdlHost::Present(const Frame& frame) {
  // At most one frame waits for the window: a second one before any wait opens it now.
  if (frameKept_) EnsureWindow();
  if (frame.attributes.size() >= frame_.attributes.size()) {
    std::memcpy(frame_.attributes.data(), frame.attributes.data(), frame_.attributes.size());
  }
  std::copy_n(frame.palette.begin(), std::min(frame.palette.size(), frame_.palette.size()),
              frame_.palette.begin());
  frame_.pointerVisible = frame.pointerVisible;
  frame_.pointerX = frame.pointerX;
  frame_.pointerY = frame.pointerY;
  frameKept_ = true;
  if (window_ != nullptr) ShowKeptFrame();
}

void SdlHost::ShowKeptFrame() {
  Repaint();
  trace_.NoteFrame();
  if (!pictureShown_ && trace_.enabled() && ShowsAPicture(frame_)) {
    pictureShown_ = true;
    trace_.NotePicture();
  }
}

SDL_Surface* SdlHost::Surface() {
  // A window resized beyond the largest size (no window manager holds it to the size
  // it asked for) is brought back before SDL makes a surface of that size.
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(window_, &width, &height);
  const WindowSize largest = LargestWindowSize();
  if (width > largest.width || height > largest.height) {
    SDL_SetWindowSize(window_, std::min(width, largest.width), std::min(height, largest.height));
    SDL_GetWindowSize(window_, &width, &height);
    if (width > largest.width || height > largest.height) return nullptr;
  }
  return SDL_GetWindowSurface(window_);
}

ScaleMode SdlHost::DrawnScaleMode(const SDL_PixelFormat* format) const {
  // Sharp scaling blends byte by byte: a surface of other pixels gets whole scales.
  const bool byteChannels = format->BytesPerPixel == 4 && format->Rloss == 0 &&
                            format->Gloss == 0 && format->Bloss == 0 && format->Rshift % 8 == 0 &&
                            format->Gshift % 8 == 0 && format->Bshift % 8 == 0;
  return byteChannels ? options_.scale : ScaleMode::Integer;
}

void SdlHost::Repaint() {
  SDL_Surface* surface = Surface();
  if (surface == nullptr) return;
  const SDL_PixelFormat* format = surface->format;
  PixelTable table{};
  for (int i = 0; i < kAttributeCount; ++i) {
    const Rgb6 level = frame_.palette[static_cast<size_t>(i)];
    table[static_cast<size_t>(i)] =
        SDL_MapRGB(format, Level6To8(level.red), Level6To8(level.green), Level6To8(level.blue));
  }
  if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
  const PixelTarget target{static_cast<uint8_t*>(surface->pixels), surface->pitch, surface->w,
                           surface->h, format->BytesPerPixel};
  const PageViewport viewport = FitPage(surface->w, surface->h, DrawnScaleMode(format));
  ScalePage(frame_.attributes, table, target, viewport);
  FillBars(target, viewport, SDL_MapRGB(format, 0, 0, 0));
  if (frame_.pointerVisible) {
    DrawPointerArrow(target, viewport, frame_.pointerX, frame_.pointerY,
                     SDL_MapRGB(format, 0, 0, 0), SDL_MapRGB(format, 255, 255, 255));
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  SDL_UpdateWindowSurface(window_);
}

SDL_Window* OpenWindow(ScaleMode mode) {
  SDL_Rect usable{};
  const bool known = SDL_GetDisplayUsableBounds(0, &usable) == 0;
  const WindowSize size = DefaultWindowSize(known ? usable.w : 0, known ? usable.h : 0, mode);
  SDL_Window* window =
      SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                       size.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window == nullptr) return nullptr;
  SDL_SetWindowMinimumSize(window, kPageWidth, kPageHeight);
  const WindowSize largest = LargestWindowSize();
  SDL_SetWindowMaximumSize(window, largest.width, largest.height);
  SetWindowIcon(window);
  return window;
}

}  // namespace

std::unique_ptr<Host> MakeSdlHost(const WindowOptions& options) {
  // Where no display is, SDL falls back to drivers that show nothing a player can see
  // (a console's framebuffer, an invisible window), and the game would run unseen. So
  // only the drivers of a desktop, unless the player names one himself.
  if (!NamesNonEmpty(std::getenv("SDL_VIDEODRIVER"))) {
    if (!NamesNonEmpty(std::getenv("DISPLAY")) && !NamesNonEmpty(std::getenv("WAYLAND_DISPLAY"))) {
      std::cerr << "twofold: no display found (is DISPLAY or WAYLAND_DISPLAY set?)" << std::endl;
      return nullptr;
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,wayland");
  }
  // One game per play directory, settled before SDL starts or any file is read.
  PlayDirectoryLock lock = PlayDirectoryLock::Take();
  if (const std::optional<std::string> problem = lock.Problem()) {
    std::cerr << *problem << std::endl;
    return nullptr;
  }
  // Drawing into the window's own surface is the cheapest path for a page this size,
  // and nothing can smooth the pixels on the way.
  UseUtf8CharacterType();
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_APP_NAME, kTitle);
  // The click that gives the window the focus back is the player's first click, as
  // anywhere on the desktop; SDL's X11 driver would drop a press that comes within
  // 10 ms of the focus, which is when a window manager passes that click on.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  // Captured motion comes raw: no desktop acceleration, no scaling, no warping.
  SDL_SetHint(SDL_HINT_MOUSE_RELATIVE_MODE_WARP, "0");
  SDL_SetHint(SDL_HINT_MOUSE_RELATIVE_SCALING, "0");
  SDL_SetHint(SDL_HINT_MOUSE_RELATIVE_SYSTEM_SCALE, "0");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  // A patience waits for the player for as long as it takes; the desktop may blank.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  return std::make_unique<SdlHost>(options, std::move(lock));
}

}  // namespace twofold
