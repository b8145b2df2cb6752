// The one contract between the program and the platform it runs on.
//
// A host only feeds raw events in and pushes pixels, samples and file bytes out.
// Everything that is the same for every platform (the mouse driver's arithmetic, the
// keyboard buffer, the stepped clock, pacing of presents, the note timeline) lives in
// screen/, above this header.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace twofold {

inline constexpr int kPageWidth = 640;
inline constexpr int kPageHeight = 480;
inline constexpr int kAttributeCount = 16;

// One DAC register: 6-bit red, green and blue levels.
struct Rgb6 {
  uint8_t red = 0;
  uint8_t green = 0;
  uint8_t blue = 0;
  friend bool operator==(const Rgb6&, const Rgb6&) = default;
};

// Every host and every screenshot widens 6-bit levels the same way, so that a window
// and a replay shot of the same page are pixel-identical.
constexpr uint8_t Level6To8(uint8_t level) {
  const uint8_t six = level & 0x3F;
  return static_cast<uint8_t>((six << 2) | (six >> 4));
}

// What a host shows: the page of attributes seen through the 16 DAC registers, and the
// pointer, which the host draws over the picture and never into the page.
struct Frame {
  std::span<const uint8_t> attributes;  // kPageWidth * kPageHeight, row by row, 0..15
  std::span<const Rgb6> palette;        // kAttributeCount registers
  bool pointerVisible = false;
  int pointerX = 0;  // page pixel under the pointer's hot spot
  int pointerY = 0;
};

enum class MouseButton : uint8_t { Left = 1, Right = 2, Middle = 4 };

struct HostEvent {
  enum class Kind : uint8_t {
    Motion,    // raw relative motion in mickeys (pointer captured)
    Position,  // absolute page pixel (pointer not captured, or scripted)
    ButtonDown,
    ButtonUp,
    Key,           // one key for the keyboard buffer
    Quit,          // the window was closed, or the script has run out
    KeyboardPlay,  // the player switched keyboard play on or off (the web page's switch)
  };
  Kind kind = Kind::Motion;
  int dx = 0;
  int dy = 0;
  int x = 0;
  int y = 0;
  MouseButton button = MouseButton::Left;
  uint8_t character = 0;  // ASCII code; 0 for a special key
  uint8_t scanCode = 0;   // PC scan code, used when character is 0
  bool keyboardPlayOn = false;

  static constexpr HostEvent MotionBy(int dx, int dy) {
    HostEvent event;
    event.kind = Kind::Motion;
    event.dx = dx;
    event.dy = dy;
    return event;
  }
  static constexpr HostEvent PositionAt(int x, int y) {
    HostEvent event;
    event.kind = Kind::Position;
    event.x = x;
    event.y = y;
    return event;
  }
  static constexpr HostEvent ButtonChange(MouseButton button, bool down) {
    HostEvent event;
    event.kind = down ? Kind::ButtonDown : Kind::ButtonUp;
    event.button = button;
    return event;
  }
  static constexpr HostEvent KeyPress(uint8_t character, uint8_t scanCode = 0) {
    HostEvent event;
    event.kind = Kind::Key;
    event.character = character;
    event.scanCode = scanCode;
    return event;
  }
  static constexpr HostEvent KeyboardPlaySwitch(bool on) {
    HostEvent event;
    event.kind = Kind::KeyboardPlay;
    event.keyboardPlayOn = on;
    return event;
  }
  static constexpr HostEvent QuitRequest() {
    HostEvent event;
    event.kind = Kind::Quit;
    return event;
  }
};

enum class FileStatus : uint8_t { Ok, NotFound, AccessError };

struct FileBytes {
  FileStatus status = FileStatus::NotFound;
  std::string bytes;
};

// Why a file could not be replaced, so that the player is sent to the real cause.
enum class WriteStatus : uint8_t { Ok, DiskFull, PathNotFound, PermissionDenied, AccessError };

struct WriteResult {
  WriteStatus status = WriteStatus::Ok;
  // The file at fault when it is not the one replaced: a temporary file of the host's.
  std::string culprit;
};

class Host {
 public:
  virtual ~Host() = default;

  // Time. Microseconds on a monotonic clock that starts near 0 when the host starts,
  // and the local time of day (microseconds since midnight) at that clock's zero.
  virtual int64_t NowMicroseconds() = 0;
  virtual int64_t TimeOfDayAtZeroMicroseconds() = 0;
  // How often the display can show a new frame.
  virtual int64_t RefreshIntervalMicroseconds() = 0;

  // Input. PollEvents never blocks; WaitForEvent returns at the deadline or as soon as
  // an event is pending, whichever comes first.
  virtual void PollEvents(std::vector<HostEvent>& out) = 0;
  virtual void WaitForEvent(int64_t deadlineMicroseconds) = 0;
  // The program is idle: settled in its input wait, it has nothing to do and nothing it
  // shows changes until an event comes. A host whose waiting costs real time may wait
  // for the next event (or until untilMicroseconds) in one piece and return true; the
  // program then goes on from its clock's next step, as if it had woken at every one
  // (the desktop host does). A host whose clock moves only with the program (the
  // headless host) returns false at once, and the program waits step by step as ever.
  virtual bool WaitIdleForEvent(int64_t untilMicroseconds) {
    static_cast<void>(untilMicroseconds);
    return false;
  }
  // The program tells the host whether it now sits in its input wait, settled and
  // ready for a click, at every pass of the wait. Scripted hosts deliver clicks only
  // then. There, with no button held, nothing but the clock changes until an event, so
  // a host may let a wait end with the next event alone (host/policy/idle_wait.h says
  // when; the web host does, to cost nothing while the player thinks).
  virtual void NoteInputWait(bool waiting) = 0;

  // Display.
  virtual void Present(const Frame& frame) = 0;

  // Speaker: queue a square wave (0 Hz is silence) behind what is already queued, and
  // tell when everything queued will have sounded, on the monotonic clock.
  virtual void QueueTone(int frequencyHz, int64_t durationMicroseconds) = 0;
  virtual int64_t SpeakerIdleAtMicroseconds() = 0;

  // Files, by plain name in the working directory. ReadFile reads at most maxBytes.
  // ReplaceFile writes the whole file so that a crash leaves the old file or the new
  // one, never a torn one, and the new one keeps the old one's permissions.
  virtual FileBytes ReadFile(std::string_view name, size_t maxBytes) = 0;
  virtual WriteResult ReplaceFile(std::string_view name, std::string_view bytes) = 0;
  virtual bool FileExists(std::string_view name) = 0;
  virtual bool RemoveFile(std::string_view name) = 0;

  // A line for a player who started the game from a terminal (standard error).
  virtual void ReportProblem(std::string_view text) = 0;
};

}  // namespace twofold
