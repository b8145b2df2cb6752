/*
 * Converts between a grid of attributes and its planar bytes, with or without the 7-byte file
 * header. Encoding and decoding walk the rows, planes and pixels in the same order and share
 * PlanarBytes and RowBytes, so a change to the layout has to reach both directions. The file
 * functions only add or strip the header and leave the image itself to the planar pair.
 */
#include "tools/sprite/sprite_image.h"

namespace twofold::sprite {

namespace {

// Rounds up to whole bytes: 33 pixels need 5.
int RowBytes(int width) {
  return (width + 7) / 8;
}

}  // namespace

IndexedImage BlankImage(int width, int height, uint8_t attribute) {
  IndexedImage image;
  image.width = width;
  image.height = height;
  image.attributes.assign(static_cast<size_t>(width) * height, attribute);
  return image;
}

// A 33 x 47 picture takes 4 + 47 * 4 * 5 = 944 bytes.
size_t PlanarBytes(int width, int height) {
  return 4 + static_cast<size_t>(height) * 4 * RowBytes(width);
}

std::vector<uint8_t> EncodePlanar(const IndexedImage& image) {
  // Zeroed first, since the loop below only ever sets bits.
  std::vector<uint8_t> bytes(PlanarBytes(image.width, image.height), 0);
  // Both words go low byte first, so width and height must each fit in 16 bits.
  bytes[0] = static_cast<uint8_t>(image.width & 0xFF);
  bytes[1] = static_cast<uint8_t>(image.width >> 8);
  bytes[2] = static_cast<uint8_t>(image.height & 0xFF);
  bytes[3] = static_cast<uint8_t>(image.height >> 8);
  const int rowBytes = RowBytes(image.width);
  for (int y = 0; y < image.height; ++y) {
    for (int plane = 0; plane < 4; ++plane) {
      uint8_t* planeRow = &bytes[4 + (static_cast<size_t>(y) * 4 + plane) * rowBytes];
      for (int x = 0; x < image.width; ++x) {
        if (image.At(x, y) & (1 << plane)) planeRow[x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
      }
    }
  }
  return bytes;
}

std::optional<IndexedImage> DecodePlanar(std::span<const uint8_t> bytes) {
  if (bytes.size() < 4) return std::nullopt;
  const int width = bytes[0] | (bytes[1] << 8);
  const int height = bytes[2] | (bytes[3] << 8);
  // Tested before any row is read; bytes beyond the announced rows are ignored.
  if (bytes.size() < PlanarBytes(width, height)) return std::nullopt;
  IndexedImage image = BlankImage(width, height, 0);
  const int rowBytes = RowBytes(width);
  for (int y = 0; y < height; ++y) {
    for (int plane = 0; plane < 4; ++plane) {
      const uint8_t* planeRow = &bytes[4 + (static_cast<size_t>(y) * 4 + plane) * rowBytes];
      for (int x = 0; x < width; ++x) {
        if (planeRow[x / 8] & (0x80 >> (x % 8))) {
          // Each plane adds its own bit: a pixel set in planes 0 and 3 ends as 1 + 8 = 9.
          image.Set(x, y, static_cast<uint8_t>(image.At(x, y) | (1 << plane)));
        }
      }
    }
  }
  return image;
}

std::string SpriteFileBytes(const IndexedImage& image) {
  const std::vector<uint8_t> data = EncodePlanar(image);
  std::string file(7, '\0');
  file[0] = static_cast<char>(0xFD);
  // The length has 16 bits, so the planar data must stay below 65536 bytes.
  file[5] = static_cast<char>(data.size() & 0xFF);
  file[6] = static_cast<char>(data.size() >> 8);
  file.append(data.begin(), data.end());
  return file;
}

std::optional<IndexedImage> ParseSpriteFile(std::span<const uint8_t> bytes) {
  if (bytes.size() < 7) return std::nullopt;
  const size_t length = bytes[5] | (static_cast<size_t>(bytes[6]) << 8);
  // The subtraction cannot wrap, as fewer than 7 bytes were turned away above.
  if (bytes.size() - 7 < length) return std::nullopt;
  return DecodePlanar(bytes.subspan(7, length));
}

}  // namespace twofold::sprite
