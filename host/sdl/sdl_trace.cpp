/*
 * Turns each noted moment into one line of text, numbered separately per kind, and does nothing
 * when no file is open.
 */
#include "host/sdl/sdl_trace.h"

#include <time.h>

#include <cstdlib>

namespace twofold {

namespace {

// Indexed by Moment's value, so the order must match that enum's.
constexpr const char* kMomentNames[] = {"frame", "repaint", "input-wait", "picture", "idle"};

}  // namespace

SdlTrace::SdlTrace() {
  const char* path = std::getenv("TWOFOLD_TRACE_FILE");
  // Appending keeps an earlier run's lines, though the counts start again at 1.
  if (path != nullptr && *path != '\0') file_.reset(std::fopen(path, "a"));
}

void SdlTrace::Note(Moment moment) {
  if (!file_) return;
  const auto index = static_cast<size_t>(moment);
  const int64_t count = ++counts_[index];
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  const long long microseconds = static_cast<long long>(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
  std::fprintf(file_.get(), "%s %lld %lld\n", kMomentNames[index], static_cast<long long>(count),
               microseconds);
  std::fflush(file_.get());
}

}  // namespace twofold
