/*
 * Converts between clock readings, 16-bit seed values and generator states, and surveys a whole
 * day of readings. A reading is turned into a seed by running the real seeding on a fresh
 * generator, so the two surveys rest on the same SeedValueOf as a single lookup.
 */
#include "tools/solve/first_deals.h"

#include "screen/random_generator.h"

namespace twofold::solve {

namespace {

constexpr int kSeedShift = 8;
// The low 8 bits of the state, 0xFF, which a seed value does not cover.
constexpr uint32_t kUnseededBits = (1u << kSeedShift) - 1;

// Every reading the clock shows in a day, one a step, in order.
template <typename Visit>
void ForEachReading(Visit visit) {
  for (int64_t tick = 0;; ++tick) {
    const ClockReading reading = ClockReadingAtTick(tick);
    if (reading.hours >= 24) return;
    visit(reading);
  }
}

}  // namespace

int SeedValueOf(const ClockReading& reading) {
  RandomGenerator generator;
  SeedRandomFrom(generator, reading);
  return static_cast<int>(generator.state >> kSeedShift);
}

int SeedValueAt(int64_t startMicroseconds) {
  return SeedValueOf(ClockReadingAt(startMicroseconds));
}

uint32_t GeneratorStateOfSeed(int seed) {
  // Seed 0x1234 gives 0x123400 plus the low byte of a fresh generator.
  return (RandomGenerator{}.state & kUnseededBits) | (static_cast<uint32_t>(seed) << kSeedShift);
}

std::optional<int> SeedOfGeneratorState(uint32_t state) {
  if (state > kHighestGeneratorState) return std::nullopt;
  const int seed = static_cast<int>(state >> kSeedShift);
  // Rebuilding the state catches one whose low byte differs from a fresh generator's.
  if (GeneratorStateOfSeed(seed) != state) return std::nullopt;
  return seed;
}

std::vector<std::optional<int64_t>> EarliestStartTimes() {
  std::vector<std::optional<int64_t>> earliest(kSeedValues);
  ForEachReading([&](const ClockReading& reading) {
    std::optional<int64_t>& start = earliest[SeedValueOf(reading)];
    // Readings come in order of time, so the first to reach a seed is the earliest.
    if (!start) start = FirstHundredthShowing(reading);
  });
  return earliest;
}

std::vector<int> ReadingsPerSeed() {
  std::vector<int> readings(kSeedValues);
  ForEachReading([&](const ClockReading& reading) { ++readings[SeedValueOf(reading)]; });
  return readings;
}

}  // namespace twofold::solve
