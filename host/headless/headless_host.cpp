#include "host/headless/headless_host.h"

#include <algorithm>
#include <iostream>

#include "host/files/working_directory.h"

namespace twofold {

HeadlessHost::HeadlessHost(HeadlessInput& input, int64_t timeOfDayAtZeroMicroseconds)
    : input_(input), timeOfDayAtZero_(timeOfDayAtZeroMicroseconds) {}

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
  return ReadWorkingFile(name, maxBytes);
}

bool HeadlessHost::ReplaceFile(std::string_view name, std::string_view bytes) {
  return ReplaceWorkingFile(name, bytes, Durability::Unsynced);
}

bool HeadlessHost::FileExists(std::string_view name) {
  return WorkingFileExists(name);
}

bool HeadlessHost::RemoveFile(std::string_view name) {
  return RemoveWorkingFile(name);
}

void HeadlessHost::ReportProblem(std::string_view text) {
  std::cerr << text << '\n';
}

}  // namespace twofold
