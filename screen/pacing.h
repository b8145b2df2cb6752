// When the machine presents the page and when an input poll may let the host sleep.
// Pure bookkeeping; the machine supplies the times and does the waiting.
#pragma once

#include <array>
#include <cstdint>

namespace twofold {

// Everything that decides what the host shows.
struct FrameKey {
  uint64_t pageVersion = 0;
  uint64_t dacVersion = 0;
  bool pointerVisible = false;
  int pointerX = -1;  // -1 while the pointer is hidden: its position then shows nothing
  int pointerY = -1;
  friend bool operator==(const FrameKey&, const FrameKey&) = default;
};

// The program polls the pointer and the keyboard separately; a loop that polls both
// must not sleep at the second poll just because the first one has just run.
enum class InputPollKind : uint8_t { Pointer, Keyboard };

struct InputPollMark {
  uint64_t activity = UINT64_MAX;  // none yet: the first poll never sleeps
  FrameKey frame;
  bool quiet = false;  // nothing had happened since the poll of this kind before it
};

struct Pacing {
  bool presentedOnce = false;
  FrameKey presented;
  int64_t lastPresentMicroseconds = 0;
  // Counts events, clock-step waits and sounds: anything a poll may have to answer.
  uint64_t activity = 0;
  std::array<InputPollMark, 2> lastPolls{};
};

bool PresentDue(const Pacing& pacing, const FrameKey& frame);
// The earliest time the next present may happen, one refresh after the last.
int64_t EarliestPresentMicroseconds(const Pacing& pacing, int64_t refreshIntervalMicroseconds);
void NotePresented(Pacing& pacing, const FrameKey& frame, int64_t presentedAtMicroseconds);

void NoteActivity(Pacing& pacing);
// Nothing has happened since the last poll of this kind: no activity, same frame.
bool InputPollQuiet(const Pacing& pacing, InputPollKind kind, const FrameKey& frame);
// This poll and the one of its kind before it are both quiet. One quiet poll alone may
// come just after the program drew a step and before it draws the next (a poll of the
// other kind between them), so it does not sleep; a loop that only polls sleeps from
// its second pass on.
bool InputPollIdle(const Pacing& pacing, InputPollKind kind, const FrameKey& frame);
void NoteInputPoll(Pacing& pacing, InputPollKind kind, const FrameKey& frame, bool quiet);

}  // namespace twofold
