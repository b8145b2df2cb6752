#include "host/web/web_host.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include <emscripten/emscripten.h>

#include "host/policy/idle_wait.h"
#include "host/web/web_bridge.h"
#include "host/web/web_files.h"
#include "host/web/web_screen.h"
#include "host/web/web_speaker.h"

namespace twofold {

namespace {

constexpr int64_t kMicrosecondsPerDay = 86400LL * 1000000;
// A loop that only polls (none does now) must not freeze the page: past this long
// without a wait, a poll yields to the browser for a moment.
constexpr double kLongestRunWithoutYieldMilliseconds = 100;
constexpr int kEventRecordsPerTake = 64;
constexpr int kEnoughQuietPasses = 1000;

MouseButton ButtonOfBit(int32_t bit) {
  switch (bit) {
    case static_cast<int32_t>(MouseButton::Right):
      return MouseButton::Right;
    case static_cast<int32_t>(MouseButton::Middle):
      return MouseButton::Middle;
    default:
      return MouseButton::Left;
  }
}

HostEvent EventOfRecord(const int32_t* record, const WebScreen& screen) {
  switch (static_cast<WebEventKind>(record[0])) {
    case WebEventKind::Motion:
      return HostEvent::MotionBy(record[1], record[2]);
    case WebEventKind::ButtonDown:
      return HostEvent::ButtonChange(ButtonOfBit(record[1]), true);
    case WebEventKind::ButtonUp:
      return HostEvent::ButtonChange(ButtonOfBit(record[1]), false);
    case WebEventKind::Key:
      return HostEvent::KeyPress(static_cast<uint8_t>(record[1]), static_cast<uint8_t>(record[2]));
    case WebEventKind::KeyboardPlay:
      return HostEvent::KeyboardPlaySwitch(record[1] != 0);
    case WebEventKind::Position:
      break;
  }
  const PagePoint point = screen.PagePointAt(record[1], record[2]);
  return HostEvent::PositionAt(point.x, point.y);
}

// More than one colour: the title animation's first picture, after the black of the
// start.
bool ShowsAPicture(const Frame& frame) {
  if (frame.attributes.empty() || frame.palette.size() < static_cast<size_t>(kAttributeCount)) {
    return false;
  }
  const Rgb6 first = frame.palette[frame.attributes[0] & 15];
  return std::any_of(frame.attributes.begin(), frame.attributes.end(),
                     [&](uint8_t attribute) { return frame.palette[attribute & 15] != first; });
}

class WebHost final : public Host {
 public:
  explicit WebHost(WebFiles files)
      : files_(std::move(files)),
        originMilliseconds_(twofold_now_milliseconds()),
        lastYieldMilliseconds_(originMilliseconds_) {
    // The page's clock started a moment ago: just after midnight, its zero lay in the day
    // before.
    const auto timeOfDay =
        static_cast<int64_t>(twofold_local_time_of_day_milliseconds() * 1000) - NowMicroseconds();
    timeOfDayAtZero_ =
        (timeOfDay % kMicrosecondsPerDay + kMicrosecondsPerDay) % kMicrosecondsPerDay;
    // The page tells the screen its canvas's size at once.
    twofold_register_host(this);
  }
  ~WebHost() override { twofold_register_host(nullptr); }

  WebScreen& screen() { return screen_; }
  const std::string* File(std::string_view name) const { return files_.Held(name); }

  int64_t NowMicroseconds() override {
    return static_cast<int64_t>((twofold_now_milliseconds() - originMilliseconds_) * 1000);
  }
  int64_t TimeOfDayAtZeroMicroseconds() override { return timeOfDayAtZero_; }
  int64_t RefreshIntervalMicroseconds() override {
    return static_cast<int64_t>(twofold_refresh_interval_milliseconds() * 1000);
  }

  void PollEvents(std::vector<HostEvent>& out) override;
  void WaitForEvent(int64_t deadlineMicroseconds) override;
  void NoteInputWait(bool waiting) override {
    settled_ = waiting;
    if (waiting) quietPasses_ = std::min(quietPasses_ + 1, kEnoughQuietPasses);
    twofold_note_input_wait(waiting ? 1 : 0);
  }

  void Present(const Frame& frame) override {
    lastPresentAt_ = NowMicroseconds();
    screen_.Present(frame);
    const bool firstPicture = !pictureShown_ && ShowsAPicture(frame);
    pictureShown_ = pictureShown_ || firstPicture;
    twofold_note_present(firstPicture ? 1 : 0);
  }

  void QueueTone(int frequencyHz, int64_t durationMicroseconds) override {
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

  void ReportProblem(std::string_view text) override {
    twofold_report_problem(std::string(text).c_str());
  }

 private:
  WebFiles files_;
  double originMilliseconds_ = 0;
  double lastYieldMilliseconds_ = 0;
  int64_t timeOfDayAtZero_ = 0;
  bool settled_ = false;     // in the input wait, as the program last said
  int quietPasses_ = 0;      // of the input wait, since the last input event
  uint8_t heldButtons_ = 0;  // as the program has been told them
  int64_t lastPresentAt_ = 0;
  std::array<int32_t, kEventRecordsPerTake * kWebEventRecordSize> records_{};
  WebSpeaker speaker_;
  WebScreen screen_;
  bool pictureShown_ = false;  // a frame of more than one colour has been presented
};

void WebHost::PollEvents(std::vector<HostEvent>& out) {
  if (twofold_now_milliseconds() - lastYieldMilliseconds_ > kLongestRunWithoutYieldMilliseconds) {
    twofold_yield();
    lastYieldMilliseconds_ = twofold_now_milliseconds();
  }
  for (;;) {
    const int count = twofold_take_events(records_.data(), kEventRecordsPerTake);
    if (count > 0) quietPasses_ = 0;
    for (int i = 0; i < count; ++i) {
      const HostEvent event =
          EventOfRecord(records_.data() + static_cast<size_t>(i) * kWebEventRecordSize, screen_);
      const auto bit = static_cast<uint8_t>(event.button);
      if (event.kind == HostEvent::Kind::ButtonDown) heldButtons_ |= bit;
      if (event.kind == HostEvent::Kind::ButtonUp) heldButtons_ &= static_cast<uint8_t>(~bit);
      out.push_back(event);
    }
    if (count < kEventRecordsPerTake) return;
  }
}

void WebHost::WaitForEvent(int64_t deadlineMicroseconds) {
  const int64_t now = NowMicroseconds();
  if (deadlineMicroseconds <= now) return;
  // A page that waits for the player's click wakes for nothing else (host/policy/idle_wait.h),
  // so that it costs what a blank page costs.
  const bool alone = MayWaitForEventAlone(
      {settled_, quietPasses_, heldButtons_, now, lastPresentAt_, RefreshIntervalMicroseconds()});
  twofold_wait_until(alone
                         ? std::numeric_limits<double>::infinity()
                         : originMilliseconds_ + static_cast<double>(deadlineMicroseconds) / 1000);
  lastYieldMilliseconds_ = twofold_now_milliseconds();
}

}  // namespace

std::unique_ptr<Host> MakeWebHost() {
  bool stored = true;
  WebFiles files = OpenPlayDirectory("/shipped", "/stored", stored);
  if (!stored) {
    twofold_report_problem(
        "twofold: the browser did not store the play directory; saved games may not be kept");
  }
  return std::make_unique<WebHost>(std::move(files));
}

void NoteWebProgramEnded(int status) {
  twofold_program_ended(status);
}

}  // namespace twofold

// The page's calls, with the host it was given (twofold_register_host).
extern "C" {

EMSCRIPTEN_KEEPALIVE void twofold_host_resize(void* host, int drawableWidth, int drawableHeight,
                                              int integerScale) {
  static_cast<twofold::WebHost*>(host)->screen().Resize(
      drawableWidth, drawableHeight,
      integerScale != 0 ? twofold::ScaleMode::Integer : twofold::ScaleMode::Sharp);
}

EMSCRIPTEN_KEEPALIVE void twofold_host_show_arrow(void* host, int shown) {
  static_cast<twofold::WebHost*>(host)->screen().ShowArrow(shown != 0);
}

EMSCRIPTEN_KEEPALIVE const uint8_t* twofold_host_page_rgba(void* host) {
  return static_cast<twofold::WebHost*>(host)->screen().PageRgba().data();
}

// A file of the play directory as the program holds it: its bytes (valid until the
// program next changes its files) and their count in *size; null when there is none.
EMSCRIPTEN_KEEPALIVE const char* twofold_host_file(void* host, const char* name, int* size) {
  const std::string* bytes = static_cast<twofold::WebHost*>(host)->File(name);
  *size = bytes ? static_cast<int>(bytes->size()) : 0;
  return bytes ? bytes->data() : nullptr;
}
}
