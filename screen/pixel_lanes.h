// Eight pixels at a time: the bits of one byte of a bit row (most significant bit the
// leftmost pixel) spread into the eight bytes of a 64-bit word, leftmost pixel in the
// lowest address, so that a row of a glyph or a sprite plane is written with one copy.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

namespace twofold {

static_assert(std::endian::native == std::endian::little, "pixel lanes assume little endian");

inline constexpr uint64_t kEveryLane = 0x0101010101010101ULL;

constexpr std::array<uint64_t, 256> MakeBitLanes() {
  std::array<uint64_t, 256> lanes{};
  for (int bits = 0; bits < 256; ++bits) {
    uint64_t word = 0;
    for (int pixel = 0; pixel < 8; ++pixel) {
      if (bits & (0x80 >> pixel)) word |= uint64_t{1} << (8 * pixel);
    }
    lanes[static_cast<size_t>(bits)] = word;
  }
  return lanes;
}

// Each lane 1 where the bit is set, 0 elsewhere.
inline constexpr std::array<uint64_t, 256> kBitLanes = MakeBitLanes();

inline uint64_t LoadLanes(const uint8_t* pixels) {
  uint64_t word = 0;
  std::memcpy(&word, pixels, sizeof word);
  return word;
}

inline void StoreLanes(uint8_t* pixels, uint64_t word) {
  std::memcpy(pixels, &word, sizeof word);
}

}  // namespace twofold
