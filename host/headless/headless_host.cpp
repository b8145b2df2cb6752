/*
 * Runs the program on virtual time: only polls and waits move the clock, and the input driver is
 * asked at the moment just reached. File calls go to the map in memory or to the working
 * directory, as the setup says. Tones and problems are kept in the order they came.
 */
#include "host/headless/headless_host.h"

#include <algorithm>
#include <iostream>
#include <utility>

namespace twofold {

HeadlessHost::HeadlessHost(HeadlessInput& input, int64_t timeOfDayAtZeroMicroseconds,
                           PlayDirectoryLock lock)
    : HeadlessHost(input, HeadlessSetup{timeOfDayAtZeroMicroseconds}, std::move(lock)) {}

// The directory is built, and keeps the lock for the host's lifetime, even when files are in
// memory.
HeadlessHost::HeadlessHost(HeadlessInput& input, const HeadlessSetup& setup, PlayDirectoryLock lock)
    : input_(input), setup_(setup), directory_(Durability::Unsynced, std::move(lock)) {
  clock_.timeOfDayAtZero = setup.timeOfDayAtZeroMicroseconds;
  clock_.pollStepMicroseconds = kPollStepMicroseconds;
}

void HeadlessHost::PollEvents(std::vector<HostEvent>& out) {
  // The step comes first, so a fresh host's first poll asks the driver at 100, not 0.
  clock_.Poll();
  input_.Poll(clock_.now, out);
}

void HeadlessHost::WaitForEvent(int64_t deadlineMicroseconds) {
  // A wake moment already past ends the wait without turning time back: at 500, with deadline 900
  // and wake 300, the clock stays at 500.
  clock_.WaitUntil(std::min(deadlineMicroseconds, input_.WakeAtMicroseconds(clock_.now)));
}

void HeadlessHost::QueueTone(int frequencyHz, int64_t durationMicroseconds) {
  if (durationMicroseconds <= 0) return;
  tones_.push_back({frequencyHz, durationMicroseconds});
  clock_.QueueTone(durationMicroseconds);
}

FileBytes HeadlessHost::ReadFile(std::string_view name, size_t maxBytes) {
  if (setup_.files == HeadlessFiles::InMemory) return memory_.Read(name, maxBytes);
  return directory_.Read(name, maxBytes);
}

WriteResult HeadlessHost::ReplaceFile(std::string_view name, std::string_view bytes) {
  if (setup_.files == HeadlessFiles::InMemory) return memory_.Replace(name, bytes);
  return directory_.Replace(name, bytes);
}

bool HeadlessHost::FileExists(std::string_view name) {
  if (setup_.files == HeadlessFiles::InMemory) return memory_.Exists(name);
  return directory_.Exists(name);
}

bool HeadlessHost::RemoveFile(std::string_view name) {
  if (setup_.files == HeadlessFiles::InMemory) return memory_.Remove(name);
  return directory_.Remove(name);
}

void HeadlessHost::ReportProblem(std::string_view text) {
  problems_.emplace_back(text);
  if (setup_.problemsToStandardError) std::cerr << text << '\n';
}

}  // namespace twofold
