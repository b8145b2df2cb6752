// The first deal of a run of the game: seeding from the clock puts a 16-bit value into
// the generator, and a new game chosen the shortest way shuffles from there, so there
// are 65,536 first deals, each named by its seed value and by the earliest time of day
// whose clock reading gives that value.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "screen/dos_clock.h"

namespace twofold::solve {

inline constexpr int kSeedValues = 65536;
inline constexpr uint32_t kHighestGeneratorState = 0xFFFFFF;

// The 16-bit value seeding takes from this clock reading.
int SeedValueOf(const ClockReading& reading);

// The seed value of a game started at this time of day.
int SeedValueAt(int64_t startMicroseconds);

// The generator's state when the first new game shuffles, for a seed value.
uint32_t GeneratorStateOfSeed(int seed);

// The seed value behind a generator state, when seeding alone can leave it (the bits
// seeding does not set hold what they held at start-up).
std::optional<int> SeedOfGeneratorState(uint32_t state);

// For each seed value, the earliest whole hundredth of the day (in microseconds since
// midnight) at which a game started then reads a clock reading that gives it, or
// nothing where no reading the stepped clock can show gives it.
std::vector<std::optional<int64_t>> EarliestStartTimes();

// How many of the clock's readings in a day give each seed value: how often a game
// started at a random time of day gets that first deal.
std::vector<int> ReadingsPerSeed();

}  // namespace twofold::solve
