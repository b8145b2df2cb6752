// The 53 pictures, each loaded once at start-up into a zero-filled buffer of fixed
// capacity. The list below is the load order; tools/sprite builds the files from it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace twofold {

class Machine;

enum class SpriteId : uint8_t {
  HeartKing,
  HeartQueen,
  HeartJack,
  DiamondKing,
  DiamondQueen,
  DiamondJack,
  ClubKing,
  ClubQueen,
  ClubJack,
  SpadeKing,
  SpadeQueen,
  SpadeJack,
  Congratulations,
  DealText,
  DealTextPressed,
  Card,
  CardHighlighted,
  HalfCard,
  HalfCardHighlight,
  Heart,
  Diamond,
  Club,
  Spade,
  HeartInverted,
  DiamondInverted,
  ClubInverted,
  SpadeInverted,
  Black2,
  Black3,
  Black4,
  Black5,
  Black6,
  Black7,
  Black8,
  Black9,
  BlackTen,
  BlackAce,
  BlackJack,
  BlackQueen,
  BlackKing,
  Red2,
  Red3,
  Red4,
  Red5,
  Red6,
  Red7,
  Red8,
  Red9,
  RedTen,
  RedAce,
  RedJack,
  RedQueen,
  RedKing,
};

inline constexpr int kSpriteCount = 53;
static_assert(static_cast<int>(SpriteId::RedKing) + 1 == kSpriteCount);

struct SpriteFile {
  std::string_view name;
  uint16_t capacityBytes = 0;
};

inline constexpr std::array<SpriteFile, kSpriteCount> kSpriteFiles{{
    {"hrtKing.s16", 808},   {"hrtQn.s16", 808},     {"hrtJack.s16", 808},   {"diKing.s16", 808},
    {"diQn.s16", 808},      {"diJack.s16", 808},    {"clKing.s16", 808},    {"clQn.s16", 808},
    {"clJack.s16", 808},    {"spKing.s16", 808},    {"spQn.s16", 808},      {"spJack.s16", 808},
    {"congrts.s16", 16008}, {"dealtext.s16", 1608}, {"dealtxhi.s16", 1608}, {"card.s16", 6408},
    {"cardhi.s16", 6408},   {"halfcard.s16", 1608}, {"halfcdhi.s16", 1608}, {"heart.s16", 968},
    {"diamond.s16", 968},   {"club.s16", 968},      {"spade.s16", 968},     {"heartu.s16", 968},
    {"diamondu.s16", 968},  {"clubu.s16", 968},     {"spadeu.s16", 968},    {"blk2.s16", 968},
    {"blk3.s16", 968},      {"blk4.s16", 968},      {"blk5.s16", 968},      {"blk6.s16", 968},
    {"blk7.s16", 968},      {"blk8.s16", 968},      {"blk9.s16", 968},      {"blkt.s16", 968},
    {"blka.s16", 968},      {"blkj.s16", 968},      {"blkq.s16", 968},      {"blkk.s16", 968},
    {"red2.s16", 968},      {"red3.s16", 968},      {"red4.s16", 968},      {"red5.s16", 968},
    {"red6.s16", 968},      {"red7.s16", 968},      {"red8.s16", 968},      {"red9.s16", 968},
    {"redt.s16", 968},      {"reda.s16", 968},      {"redj.s16", 968},      {"redq.s16", 968},
    {"redk.s16", 968},
}};

inline constexpr int kSpriteHeaderBytes = 7;  // marker, segment, offset, length

constexpr size_t SpriteOffset(int index) {
  size_t offset = 0;
  for (int i = 0; i < index; ++i) offset += kSpriteFiles[i].capacityBytes;
  return offset;
}

inline constexpr size_t kSpriteSetBytes = SpriteOffset(kSpriteCount);

constexpr const SpriteFile& SpriteFileOf(SpriteId id) {
  return kSpriteFiles[static_cast<size_t>(id)];
}

// All buffers live in one block, each at a fixed place, so loading allocates nothing.
struct SpriteSet {
  std::array<uint8_t, kSpriteSetBytes> bytes{};

  std::span<const uint8_t> Image(SpriteId id) const {
    const int index = static_cast<int>(id);
    return {bytes.data() + SpriteOffset(index), kSpriteFiles[index].capacityBytes};
  }
  std::span<uint8_t> Buffer(SpriteId id) {
    const int index = static_cast<int>(id);
    return {bytes.data() + SpriteOffset(index), kSpriteFiles[index].capacityBytes};
  }
  // The save-under of the one screen capture: the buffer "halfcard.s16" is loaded into.
  std::span<uint8_t> StripBuffer() { return Buffer(SpriteId::HalfCard); }
};

// Loads the 53 files in order. A missing file ends the program with "File not found"
// (one that cannot be read with "Path/File access error");
// a file shorter than its header, shorter than its length field says, or longer than
// its buffer ends it with "Bad file mode".
void LoadSpriteSet(Machine& machine, SpriteSet& sprites);

}  // namespace twofold
