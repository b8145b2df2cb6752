/*
 * Steps a 24-bit linear congruential generator and reseeds it from a time of day, both by
 * replacing the one stored state.
 */
#include "screen/random_generator.h"

#include <bit>

namespace twofold {

namespace {

constexpr uint32_t kStateMask = 0xFFFFFF;

}  // namespace

float NextRandomFraction(RandomGenerator& generator) {
  const uint64_t next = uint64_t{generator.state} * 214013 + 2531011;
  generator.state = static_cast<uint32_t>(next & kStateMask);
  // A float holds 24 bits exactly, so the fraction can be 0 but never rounds up to 1.
  return static_cast<float>(generator.state) / 16777216.0f;
}

void SeedRandomFrom(RandomGenerator& generator, const ClockReading& reading) {
  const int wholeSeconds = reading.hours * 3600 + reading.minutes * 60 + reading.seconds;
  const float seconds =
      static_cast<float>(wholeSeconds) + static_cast<float>(reading.hundredths) / 100.0f;
  const auto bits = std::bit_cast<uint64_t>(static_cast<double>(seconds));
  const auto topWord = static_cast<uint32_t>(bits >> 48) & 0xFFFF;
  const auto nextWord = static_cast<uint32_t>(bits >> 32) & 0xFFFF;
  // The low byte survives, so equal clock readings can still start different sequences.
  generator.state = (generator.state & 0xFF) | ((topWord ^ nextWord) << 8);
}

}  // namespace twofold
