/*
 * Takes dates from the system's local time and durations from the steady clock, which changes to
 * the date do not move.
 */
#include "stats/system_clock.h"

#include <chrono>
#include <ctime>

namespace twofold {

std::string SystemStatsClock::LocalTimeText() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  // Remains the answer if the conversion fails.
  char text[32] = "1970-01-01T00:00:00";
  if (::localtime_r(&now, &local) != nullptr) {
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
  }
  return text;
}

int64_t SystemStatsClock::MonotonicMicroseconds() {
  return std::chrono::duration_cast<std::chrono::microseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace twofold
