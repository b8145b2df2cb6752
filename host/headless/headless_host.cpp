#include "host/headless/headless_host.h"

#include <algorithm>
#include <iostream>

namespace twofold {

HeadlessHost::HeadlessHost(HeadlessInput& input, int64_t timeOfDayAtZeroMicroseconds,
                           PlayDirectoryLock lock)
    : input_(input),
      timeOfDayAtZero_(timeOfDayAtZeroMicroseconds),
      files_(Durability::Unsynced, std::move(lock)) {}

void HeadlessHost::PollEvents(std::vector<HostEvent>& out) {
  now_ += kPollStepMicroseconds;
  input_.Poll(now_, out);
}

void HeadlessHost::WaitForEvent(int64_t deadlineMicroseconds) {
  const int64_t until = std::min(deadlineMicroseconds, input_.WakeAtMicroseconds(now_));
  now_ = std::max(now_, until);
}

void HeadlessHost::QueueTone(int frequencyHz, int64_t durationMicroseconds) {
  if (durationMicroseconds <= 0) return;
  tones_.push_back({frequencyHz, durationMicroseconds});
  speakerIdleAt_ = std::max(speakerIdleAt_, now_) + durationMicroseconds;
}

int64_t HeadlessHost::SpeakerIdleAtMicroseconds() {
  return std::max(speakerIdleAt_, now_);
}

FileBytes HeadlessHost::ReadFile(std::string_view name, size_t maxBytes) {
  return files_.Read(name, maxBytes);
}

WriteResult HeadlessHost::ReplaceFile(std::string_view name, std::string_view bytes) {
  return files_.Replace(name, bytes);
}

bool HeadlessHost::FileExists(std::string_view name) {
  return files_.Exists(name);
}

bool HeadlessHost::RemoveFile(std::string_view name) {
  return files_.Remove(name);
}

void HeadlessHost::ReportProblem(std::string_view text) {
  std::cerr << text << '\n';
}

}  // namespace twofold
