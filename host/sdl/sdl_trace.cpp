#include "host/sdl/sdl_trace.h"

#include <time.h>

#include <cstdlib>
#include <cstring>

namespace twofold {

SdlTrace::SdlTrace() {
  const char* path = std::getenv("TWOFOLD_TRACE_FILE");
  if (path != nullptr && *path != '\0') file_.reset(std::fopen(path, "a"));
}

void SdlTrace::Note(const char* what) {
  if (!file_) return;
  int64_t& count = std::strcmp(what, "frame") == 0 ? frames_ : inputWaits_;
  ++count;
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  const long long microseconds = static_cast<long long>(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
  std::fprintf(file_.get(), "%s %lld %lld\n", what, static_cast<long long>(count), microseconds);
  std::fflush(file_.get());
}

}  // namespace twofold
