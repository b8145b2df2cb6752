#include "screen/pacing.h"

#include <cstddef>

namespace twofold {

namespace {

const InputPollMark& MarkOf(const Pacing& pacing, InputPollKind kind) {
  return pacing.lastPolls[static_cast<size_t>(kind)];
}

}  // namespace

bool PresentDue(const Pacing& pacing, const FrameKey& frame) {
  return !pacing.presentedOnce || pacing.presented != frame;
}

int64_t EarliestPresentMicroseconds(const Pacing& pacing, int64_t refreshIntervalMicroseconds) {
  if (!pacing.presentedOnce) return INT64_MIN;
  return pacing.lastPresentMicroseconds + refreshIntervalMicroseconds;
}

void NotePresented(Pacing& pacing, const FrameKey& frame, int64_t nowMicroseconds) {
  pacing.presentedOnce = true;
  pacing.presented = frame;
  pacing.lastPresentMicroseconds = nowMicroseconds;
}

void NoteActivity(Pacing& pacing) {
  ++pacing.activity;
}

bool InputPollIdle(const Pacing& pacing, InputPollKind kind, const FrameKey& frame) {
  const InputPollMark& mark = MarkOf(pacing, kind);
  return mark.activity == pacing.activity && mark.frame == frame;
}

void NoteInputPoll(Pacing& pacing, InputPollKind kind, const FrameKey& frame) {
  pacing.lastPolls[static_cast<size_t>(kind)] = {pacing.activity, frame};
}

}  // namespace twofold
