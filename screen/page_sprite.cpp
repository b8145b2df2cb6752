// Planar sprite images: per image row, four plane rows (plane 0 first) of one bit per
// pixel. Eight pixels are combined and written at a time.
#include <algorithm>

#include "screen/page.h"
#include "screen/pixel_lanes.h"

namespace twofold {
namespace {

constexpr int kPlanes = 4;
// The width word at byte 0 and the height word at byte 2; plane rows follow directly.
constexpr size_t kHeaderBytes = 4;

// The result is 0 to 65535, never negative, so PutSprite checks sizes only against upper limits.
// The caller makes sure that both bytes exist.
int Word(std::span<const uint8_t> image, size_t at) {
  return image[at] | (image[at + 1] << 8);
}

void PutWord(std::span<uint8_t> image, size_t at, int value) {
  image[at] = static_cast<uint8_t>(value & 0xFF);
  image[at + 1] = static_cast<uint8_t>((value >> 8) & 0xFF);
}

// The attributes of eight pixels of a row, one per lane, from the four plane bytes.
inline uint64_t CombinePlanes(const uint8_t* planeBytes, size_t rowBytes) {
  static_assert(kPlanes == 4);
  // The byte of plane p lies p * rowBytes further on, and its lanes of 0 or 1 move up to bit p
  // without reaching the next lane. Plane bytes 0x80, 0, 0x80, 0 give the leftmost pixel 1 + 4 = 5
  // and the others 0.
  return kBitLanes[planeBytes[0]] | (kBitLanes[planeBytes[rowBytes]] << 1) |
         (kBitLanes[planeBytes[2 * rowBytes]] << 2) | (kBitLanes[planeBytes[3 * rowBytes]] << 3);
}

template <SpriteAction action>
uint64_t Apply(uint64_t image, uint64_t screen) {
  if constexpr (action == SpriteAction::Copy) return image;
  if constexpr (action == SpriteAction::And) return image & screen;
  if constexpr (action == SpriteAction::Or) return image | screen;
  // Flips only the low four bits of each lane, so 5 becomes 10; a plain complement would also set
  // the high bits and leave values above 15.
  if constexpr (action == SpriteAction::NotCopy) return image ^ (kEveryLane * 0x0F);
  if constexpr (action == SpriteAction::Xor) return image ^ screen;
}

// One rendering of the rows per action, so that the inner loop has no choice left in
// it: a card is a dozen sprites, and a full table over a thousand.
template <SpriteAction action>
void PutRows(Page& page, int x, int y, int width, int height, const uint8_t* source) {
  // A width of 21 gives 3 bytes per plane row: 2 whole ones and a rest of 5 pixels.
  const size_t rowBytes = SpriteRowBytes(width);
  const size_t wholeBytes = static_cast<size_t>(width) / 8;
  const int rest = width % 8;
  for (int row = 0; row < height; ++row, source += kPlanes * rowBytes) {
    uint8_t* target =
        &page.pixels[static_cast<size_t>(y + row) * kPageWidth + static_cast<size_t>(x)];
    for (size_t column = 0; column < wholeBytes; ++column, target += 8) {
      StoreLanes(target,
                 Apply<action>(CombinePlanes(source + column, rowBytes), LoadLanes(target)));
    }
    if (rest == 0) continue;
    // The last few pixels of the row, without touching the page beyond them.
    uint8_t pixels[8] = {};
    // The lanes beyond the rest start at 0 and may come out nonzero, as under NotCopy, but they
    // are not copied back.
    std::copy_n(target, rest, pixels);
    StoreLanes(pixels,
               Apply<action>(CombinePlanes(source + wholeBytes, rowBytes), LoadLanes(pixels)));
    std::copy_n(pixels, rest, target);
  }
}

}  // namespace

size_t SpriteRowBytes(int width) {
  return (static_cast<size_t>(std::max(width, 0)) + 7) / 8;
}

// The header counts too: 21 by 10 pixels take 4 + 10 * 4 * 3 = 124 bytes. Negative sizes count as
// 0.
size_t SpriteByteCount(int width, int height) {
  return kHeaderBytes + static_cast<size_t>(std::max(height, 0)) * kPlanes * SpriteRowBytes(width);
}

bool PutSprite(Page& page, int x, int y, std::span<const uint8_t> image, SpriteAction action) {
  // Must come first, as the size words are read from these four bytes.
  if (image.size() < kHeaderBytes) return false;
  const int width = Word(image, 0);
  const int height = Word(image, 2);
  if (x < 0 || y < 0 || x > kPageWidth - 1 || y > kPageHeight - 1) return false;
  if (x + width > kPageWidth || y + height > kPageHeight) return false;
  // The size words come from the image itself, so they are held against its real length before a
  // plane byte is read. Spare bytes at the end are allowed.
  if (SpriteByteCount(width, height) > image.size()) return false;
  // An empty image succeeds but changes no pixel, so the version stays as it is.
  if (width == 0 || height == 0) return true;

  const uint8_t* source = image.data() + kHeaderBytes;
  switch (action) {
    case SpriteAction::Copy:
      PutRows<SpriteAction::Copy>(page, x, y, width, height, source);
      break;
    case SpriteAction::And:
      PutRows<SpriteAction::And>(page, x, y, width, height, source);
      break;
    case SpriteAction::Or:
      PutRows<SpriteAction::Or>(page, x, y, width, height, source);
      break;
    case SpriteAction::NotCopy:
      PutRows<SpriteAction::NotCopy>(page, x, y, width, height, source);
      break;
    case SpriteAction::Xor:
      PutRows<SpriteAction::Xor>(page, x, y, width, height, source);
      break;
  }
  ++page.version;
  return true;
}

bool GetSprite(const Page& page, int x1, int y1, int x2, int y2, std::span<uint8_t> image) {
  const int left = std::min(x1, x2), right = std::max(x1, x2);
  const int top = std::min(y1, y2), bottom = std::max(y1, y2);
  if (left < 0 || top < 0 || right > kPageWidth - 1 || bottom > kPageHeight - 1) return false;
  const int width = right - left + 1;
  const int height = bottom - top + 1;
  // The count includes the header, so this covers the two size words as well as the planes.
  if (SpriteByteCount(width, height) > image.size()) return false;

  PutWord(image, 0, width);
  PutWord(image, 2, height);
  const size_t rowBytes = SpriteRowBytes(width);
  uint8_t* target = image.data() + kHeaderBytes;
  for (int row = 0; row < height; ++row, target += kPlanes * rowBytes) {
    const uint8_t* source =
        &page.pixels[static_cast<size_t>(top + row) * kPageWidth + static_cast<size_t>(left)];
    for (size_t column = 0; column < rowBytes; ++column) {
      // The last byte of a row may be partly used: at width 21, column 2 takes min(8, 21 - 16) = 5
      // pixels, and its low three bits stay 0.
      const int count = std::min(8, width - static_cast<int>(column * 8));
      uint8_t bits[kPlanes] = {};
      for (int pixel = 0; pixel < count; ++pixel) {
        const uint8_t attribute = source[column * 8 + static_cast<size_t>(pixel)];
        for (int plane = 0; plane < kPlanes; ++plane) {
          // The reverse of CombinePlanes: attribute 5 at pixel 0 sets 0x80 in planes 0 and 2.
          if (attribute & (1 << plane)) bits[plane] |= static_cast<uint8_t>(0x80 >> pixel);
        }
      }
      for (int plane = 0; plane < kPlanes; ++plane) {
        target[static_cast<size_t>(plane) * rowBytes + column] = bits[plane];
      }
    }
  }
  return true;
}

}  // namespace twofold
