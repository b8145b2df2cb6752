// Reading and writing 8-bit RGB and indexed PNG files, for screenshots, picture
// sources and golden images.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace twofold {

struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;  // width * height * 3, row by row
};

// Writes an 8-bit RGB PNG; false when the file could not be written.
bool WritePng(const std::string& path, const RgbImage& image);

// Reads any PNG the library understands, converted to 8-bit RGB.
std::optional<RgbImage> ReadPng(const std::string& path);

}  // namespace twofold
