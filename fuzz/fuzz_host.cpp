#include "fuzz/fuzz_host.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace twofold {

FuzzHost::FuzzHost(HeadlessInput& input, int64_t longestRunMicroseconds, OnOverrun onOverrun)
    : input_(input), longestRunMicroseconds_(longestRunMicroseconds), onOverrun_(onOverrun) {}

bool FuzzHost::Overran() const {
  if (now_ <= longestRunMicroseconds_) return false;
  if (onOverrun_ == OnOverrun::Quit) return true;
  std::fprintf(stderr, "fuzz host: the program ran past %lld virtual seconds\n",
               static_cast<long long>(longestRunMicroseconds_ / 1000000));
  std::abort();
}

void FuzzHost::PollEvents(std::vector<HostEvent>& out) {
  now_ += HeadlessHost::kPollStepMicroseconds;
  if (Overran()) {
    out.push_back(HostEvent::QuitRequest());
    return;
  }
  input_.Poll(now_, out);
}

void FuzzHost::WaitForEvent(int64_t deadlineMicroseconds) {
  const int64_t until = std::min(deadlineMicroseconds, input_.WakeAtMicroseconds(now_));
  now_ = std::max(now_, std::min(until, longestRunMicroseconds_ + 1));
  Overran();
}

void FuzzHost::QueueTone(int, int64_t durationMicroseconds) {
  if (durationMicroseconds <= 0) return;
  speakerIdleAt_ = std::max(speakerIdleAt_, now_) + durationMicroseconds;
}

int64_t FuzzHost::SpeakerIdleAtMicroseconds() {
  return std::max(speakerIdleAt_, now_);
}

FileBytes FuzzHost::ReadFile(std::string_view name, size_t maxBytes) {
  const auto found = files.find(name);
  if (found == files.end()) return {FileStatus::NotFound, {}};
  return {FileStatus::Ok, found->second.substr(0, maxBytes)};
}

WriteResult FuzzHost::ReplaceFile(std::string_view name, std::string_view bytes) {
  files[std::string(name)] = std::string(bytes);
  return {};
}

bool FuzzHost::FileExists(std::string_view name) {
  return files.find(name) != files.end();
}

bool FuzzHost::RemoveFile(std::string_view name) {
  const auto found = files.find(name);
  if (found == files.end()) return false;
  files.erase(found);
  return true;
}

}  // namespace twofold
