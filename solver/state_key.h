// The canonical key of a search state: 24 bytes that name the state exactly, with the
// columns that are interchangeable put in one order.
//
// A column always holds some of its first cards still in their places (the cards it
// started with) and below them a run built down in suit, because cards leave a column
// only from its end and the rules put a card only below its suit's next higher card
// or into an empty column. So a column is named by how many of its first cards stand
// (counted as the longest stretch that equals the start, so that one content has one
// name) and the length of the run below them; the run's cards follow from the card
// above it. A column whose first cards have all gone is a run alone, named by its top
// card and length; such columns are interchangeable, and they are sorted. The dealt
// pile and the stock are the deal sequence's count of turned cards and the set of
// cards not yet played. The foundations are not stored: they hold every card that is
// nowhere else.
//
// The hash mixes the key's words by multiplication. A hash that XORs one number per
// card would be blind here: the two copies of a card have one code, and two equal
// numbers cancel.
#pragma once

#include <array>
#include <cstdint>

namespace twofold::solver {

struct StateKey {
  std::array<uint64_t, 3> words{};  // words[2] has its top bit set in every real key
  friend bool operator==(const StateKey&, const StateKey&) = default;
  bool empty() const { return words[2] == 0; }
};

inline constexpr uint64_t kKeyPresentBit = uint64_t{1} << 63;

constexpr uint64_t MixBits(uint64_t x) {
  x ^= x >> 30;
  x *= 0xbf58476d1ce4e5b9ULL;
  x ^= x >> 27;
  x *= 0x94d049bb133111ebULL;
  x ^= x >> 31;
  return x;
}

constexpr uint64_t HashKey(const StateKey& key) {
  return MixBits(key.words[0] + MixBits(key.words[1] + MixBits(key.words[2])));
}

}  // namespace twofold::solver
