// Pictures the tests keep in build/screenshots/ for the eye.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "host/host.h"
#include "tools/png/png_file.h"

namespace twofold::testing {

std::filesystem::path BuildDirectory();

std::filesystem::path ScreenshotDirectory();

bool KeepScreenshot(const std::string& name, const RgbImage& image);

// A part of a page's RGB picture, each pixel enlarged to scale × scale, to see single
// pixels.
RgbImage EnlargedPart(const std::vector<uint8_t>& pageRgb, int left, int top, int width, int height,
                      int scale);

}  // namespace twofold::testing
