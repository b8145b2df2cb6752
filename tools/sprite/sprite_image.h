// Pictures as a grid of attributes, and their planar image and file forms: the width
// and height words, then for every row four plane rows (bit values 1, 2, 4, 8), the
// leftmost pixel in the most significant bit; a file puts a 7-byte header before it.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace twofold::sprite {

struct IndexedImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> attributes;  // width * height, row by row, 0..15

  uint8_t At(int x, int y) const { return attributes[static_cast<size_t>(y) * width + x]; }
  void Set(int x, int y, uint8_t attribute) {
    attributes[static_cast<size_t>(y) * width + x] = attribute;
  }
};

IndexedImage BlankImage(int width, int height, uint8_t attribute);

// Bytes a planar image of this size takes: 4 + height * 4 * ceil(width / 8).
size_t PlanarBytes(int width, int height);

std::vector<uint8_t> EncodePlanar(const IndexedImage& image);
// Nothing when the bytes are too few for the size words or the rows they announce.
std::optional<IndexedImage> DecodePlanar(std::span<const uint8_t> bytes);

// A whole picture file: marker FD, segment and offset 0, the length, the image.
std::string SpriteFileBytes(const IndexedImage& image);
// The image of a picture file; nothing when the header or the data is short.
std::optional<IndexedImage> ParseSpriteFile(std::span<const uint8_t> bytes);

}  // namespace twofold::sprite
