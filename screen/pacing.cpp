/*
 * Keeps the records that tell whether a frame needs presenting and whether an input poll found
 * anything new. Presents are tracked by frame key and time, polls by activity count and frame key,
 * with a separate mark for each kind. Judge a poll before noting it: noting overwrites the mark
 * that the judgement reads.
 */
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
  // With no earlier present to count from, any time is late enough.
  if (!pacing.presentedOnce) return INT64_MIN;
  return pacing.lastPresentMicroseconds + refreshIntervalMicroseconds;
}

void NotePresented(Pacing& pacing, const FrameKey& frame, int64_t presentedAtMicroseconds) {
  pacing.presentedOnce = true;
  pacing.presented = frame;
  pacing.lastPresentMicroseconds = presentedAtMicroseconds;
}

void NoteActivity(Pacing& pacing) {
  ++pacing.activity;
}

bool InputPollQuiet(const Pacing& pacing, InputPollKind kind, const FrameKey& frame) {
  const InputPollMark& mark = MarkOf(pacing, kind);
  return mark.activity == pacing.activity && mark.frame == frame;
}

bool InputPollIdle(const Pacing& pacing, InputPollKind kind, const FrameKey& frame) {
  return InputPollQuiet(pacing, kind, frame) && MarkOf(pacing, kind).quiet;
}

void NoteInputPoll(Pacing& pacing, InputPollKind kind, const FrameKey& frame, bool quiet) {
  pacing.lastPolls[static_cast<size_t>(kind)] = {pacing.activity, frame, quiet};
}

}  // namespace twofold
