#include "host/headless/headless_host.h"

#include <algorithm>
#include <iostream>

#include "host/files/working_directory.h"

namespace twofold {

HeadlessHost::HeadlessHost(HeadlessInput& input, int64_t timeOfDayAtZeroMicroseconds)
    : HeadlessHost(input, HeadlessSetup{timeOfDayAtZeroMicroseconds}) {}

HeadlessHost::HeadlessHost(HeadlessInput& input, const HeadlessSetup& setup)
    : input_(input), setup_(setup) {
  clock_.timeOfDayAtZero = setup.timeOfDayAtZeroMicroseconds;
  clock_.pollStepMicroseconds = kPollStepMicroseconds;
}

void HeadlessHost::PollEvents(std::vector<HostEvent>& out) {
  clock_.Poll();
  input_.Poll(clock_.now, out);
}

void HeadlessHost::WaitForEvent(int64_t deadlineMicroseconds) {
  clock_.WaitUntil(std::min(deadlineMicroseconds, input_.WakeAtMicroseconds(clock_.now)));
}

void HeadlessHost::QueueTone(int frequencyHz, int64_t durationMicroseconds) {
  if (durationMicroseconds <= 0) return;
  tones_.push_back({frequencyHz, durationMicroseconds});
  clock_.QueueTone(durationMicroseconds);
}

FileBytes HeadlessHost::ReadFile(std::string_view name, size_t maxBytes) {
  if (setup_.files == HeadlessFiles::InMemory) return memory_.Read(name, maxBytes);
  return ReadWorkingFile(name, maxBytes);
}

bool HeadlessHost::ReplaceFile(std::string_view name, std::string_view bytes) {
  if (setup_.files == HeadlessFiles::InMemory) return memory_.Replace(name, bytes);
  return ReplaceWorkingFile(name, bytes, Durability::Unsynced);
}

bool HeadlessHost::FileExists(std::string_view name) {
  if (setup_.files == HeadlessFiles::InMemory) return memory_.Exists(name);
  return WorkingFileExists(name);
}

bool HeadlessHost::RemoveFile(std::string_view name) {
  if (setup_.files == HeadlessFiles::InMemory) return memory_.Remove(name);
  return RemoveWorkingFile(name);
}

void HeadlessHost::ReportProblem(std::string_view text) {
  problems_.emplace_back(text);
  if (setup_.problemsToStandardError) std::cerr << text << '\n';
}

}  // namespace twofold
