/*
 * Decodes an XWD dump held in memory into rows of 8-bit RGB. ReadXwd unpacks the big-endian
 * header, checks its fields against each other and against the number of bytes, then works out
 * where the colour table and the pixels begin. Each pixel is put together in the dump's own byte
 * order and turned into a colour by the masks or by a table built beforehand. The helpers check no
 * bounds, so ReadXwd has to refuse a bad size before it calls them.
 */
#include "tests/e2e/xwd_image.h"

#include <array>
#include <bit>
#include <cstdint>
#include <unordered_map>

namespace twofold::testing {

namespace {

constexpr uint32_t kVersion = 7;
constexpr size_t kHeaderWords = 25;
// A 4-byte pixel value, three 2-byte components and 2 bytes the reader skips.
constexpr size_t kColourEntryBytes = 12;
constexpr uint32_t kZPixmap = 2;
constexpr uint32_t kMsbFirst = 1;
constexpr uint32_t kTrueColour = 4;
constexpr uint32_t kDirectColour = 5;
// Far more than any screen a test uses: a bad header must not allocate the world.
constexpr uint32_t kLargestSide = 16384;

// The header's fields, in the order of the file.
enum Field : size_t {
  // The enumerators index the unpacked header, so their order is the format's. The last one is
  // word 19; words 20 to 24 are unpacked but have no name.
  kHeaderSize,
  kFileVersion,
  kPixmapFormat,
  kPixmapDepth,
  kPixmapWidth,
  kPixmapHeight,
  kXOffset,
  kByteOrder,
  kBitmapUnit,
  kBitmapBitOrder,
  kBitmapPad,
  kBitsPerPixel,
  kBytesPerLine,
  kVisualClass,
  kRedMask,
  kGreenMask,
  kBlueMask,
  kBitsPerRgb,
  kColormapEntries,
  kColourCount,
};

uint32_t BigEndian32(std::string_view bytes, size_t at) {
  uint32_t value = 0;
  // The cast keeps a byte such as 0xF8 from being sign-extended where char is signed.
  for (size_t i = 0; i < 4; ++i) value = (value << 8) | static_cast<uint8_t>(bytes[at + i]);
  return value;
}

uint16_t BigEndian16(std::string_view bytes, size_t at) {
  return static_cast<uint16_t>((static_cast<uint8_t>(bytes[at]) << 8) |
                               static_cast<uint8_t>(bytes[at + 1]));
}

uint32_t PixelAt(const uint8_t* at, int bytesPerPixel, bool msbFirst) {
  uint32_t value = 0;
  for (int i = 0; i < bytesPerPixel; ++i) {
    // Takes the most significant byte first in both orders: 00 F8, least significant first, is
    // read backwards and gives 0xF800.
    const uint32_t byte = at[msbFirst ? i : bytesPerPixel - 1 - i];
    value = (value << 8) | byte;
  }
  return value;
}

// The masked component widened or narrowed to 8 bits.
uint8_t Component(uint32_t pixel, uint32_t mask) {
  // Without this, countr_zero would return 32, and shifting a 32-bit value by 32 is undefined.
  if (mask == 0) return 0;
  const int shift = std::countr_zero(mask);
  const int width = std::popcount(mask);
  const uint32_t value = (pixel & mask) >> shift;
  if (width >= 8) return static_cast<uint8_t>(value >> (width - 8));
  // Repeat the bits, so that the largest value becomes 255.
  uint32_t widened = 0;
  int bits = 0;
  // A 5-bit 16 is repeated once to 10 bits, 528, and the shift by 2 leaves 132; a 5-bit 31 becomes
  // 1023 and then 255.
  for (; bits < 8; bits += width) widened = (widened << width) | value;
  return static_cast<uint8_t>(widened >> (bits - 8));
}

}  // namespace

std::variant<RgbImage, XwdError> ReadXwd(std::string_view bytes) {
  if (bytes.size() < kHeaderWords * 4) return XwdError{"shorter than an XWD header"};
  std::array<uint32_t, kHeaderWords> header{};
  for (size_t i = 0; i < kHeaderWords; ++i) header[i] = BigEndian32(bytes, 4 * i);
  if (header[kFileVersion] != kVersion) return XwdError{"not an XWD version 7 file"};
  if (header[kPixmapFormat] != kZPixmap) return XwdError{"not a Z-format dump"};
  const uint32_t width = header[kPixmapWidth];
  const uint32_t height = header[kPixmapHeight];
  if (width == 0 || height == 0 || width > kLargestSide || height > kLargestSide) {
    return XwdError{"picture size out of range"};
  }
  const uint32_t bitsPerPixel = header[kBitsPerPixel];
  if (bitsPerPixel != 8 && bitsPerPixel != 16 && bitsPerPixel != 24 && bitsPerPixel != 32) {
    return XwdError{"unsupported bits per pixel"};
  }
  const int bytesPerPixel = static_cast<int>(bitsPerPixel / 8);
  const uint64_t bytesPerLine = header[kBytesPerLine];
  // Longer lines are fine: they carry padding, which the row step skips.
  if (bytesPerLine < static_cast<uint64_t>(width) * bytesPerPixel) {
    return XwdError{"lines shorter than their pixels"};
  }

  const uint64_t coloursAt = header[kHeaderSize];
  const uint64_t colourCount = header[kColourCount];
  // The header size also counts the window name, so the table need not start at byte 100. The
  // 32-bit fields are widened to 64 bits so that no product or sum here can wrap and pass the
  // check below.
  const uint64_t pixelsAt = coloursAt + colourCount * kColourEntryBytes;
  if (coloursAt < kHeaderWords * 4 || pixelsAt + bytesPerLine * height > bytes.size()) {
    return XwdError{"file shorter than its header says"};
  }

  const uint32_t visualClass = header[kVisualClass];
  const bool byMasks = visualClass == kTrueColour || visualClass == kDirectColour;
  std::unordered_map<uint32_t, std::array<uint8_t, 3>> table;
  if (!byMasks) {
    for (uint64_t i = 0; i < colourCount; ++i) {
      const size_t at = static_cast<size_t>(coloursAt + i * kColourEntryBytes);
      // Keyed by the entry's pixel value, not by its place in the table. The high byte of each
      // 16-bit component is kept: 0x8000 becomes 128.
      table[BigEndian32(bytes, at)] = {static_cast<uint8_t>(BigEndian16(bytes, at + 4) >> 8),
                                       static_cast<uint8_t>(BigEndian16(bytes, at + 6) >> 8),
                                       static_cast<uint8_t>(BigEndian16(bytes, at + 8) >> 8)};
    }
  }

  RgbImage image;
  image.width = static_cast<int>(width);
  image.height = static_cast<int>(height);
  // The checks above bound this to three times the size of the dump, since each pixel takes at
  // least one byte there.
  image.rgb.resize(static_cast<size_t>(width) * height * 3);
  const bool msbFirst = header[kByteOrder] == kMsbFirst;
  const auto* data = reinterpret_cast<const uint8_t*>(bytes.data() + pixelsAt);
  for (uint32_t y = 0; y < height; ++y) {
    const uint8_t* line = data + y * bytesPerLine;
    for (uint32_t x = 0; x < width; ++x) {
      const uint32_t pixel = PixelAt(line + x * bytesPerPixel, bytesPerPixel, msbFirst);
      uint8_t* out = &image.rgb[(static_cast<size_t>(y) * width + x) * 3];
      if (byMasks) {
        out[0] = Component(pixel, header[kRedMask]);
        out[1] = Component(pixel, header[kGreenMask]);
        out[2] = Component(pixel, header[kBlueMask]);
      } else {
        const auto found = table.find(pixel);
        if (found == table.end()) return XwdError{"a pixel missing from the colour table"};
        out[0] = found->second[0];
        out[1] = found->second[1];
        out[2] = found->second[2];
      }
    }
  }
  return image;
}

}  // namespace twofold::testing
