/*
 * Places test pictures beside the data directory, under its parent, and cuts enlarged parts out of
 * a page's RGB bytes.
 */
#include "tests/support/screenshots.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace twofold::testing {

std::filesystem::path BuildDirectory() {
  return std::filesystem::path(TWOFOLD_DATA_DIR).parent_path();
}

std::filesystem::path ScreenshotDirectory() {
  return BuildDirectory() / "screenshots";
}

bool KeepScreenshot(const std::string& name, const RgbImage& image) {
  const std::filesystem::path dir = ScreenshotDirectory();
  // Makes the directory on first use; one that already exists is no error.
  std::filesystem::create_directories(dir);
  return WritePng((dir / name).string(), image);
}

RgbImage EnlargedPart(const std::vector<uint8_t>& pageRgb, int left, int top, int width, int height,
                      int scale) {
  RgbImage image{width * scale, height * scale, {}};
  image.rgb.resize(static_cast<size_t>(image.width) * image.height * 3);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      // Integer division repeats each source pixel scale times both ways: with left 10 and scale
      // 4, x from 4 to 7 all read column 11. Scale must be at least 1, and the part must lie
      // within the page.
      const size_t from =
          (static_cast<size_t>(top + y / scale) * kPageWidth + left + x / scale) * 3;
      const size_t to = (static_cast<size_t>(y) * image.width + x) * 3;
      std::copy_n(pageRgb.begin() + static_cast<std::ptrdiff_t>(from), 3,
                  image.rgb.begin() + static_cast<std::ptrdiff_t>(to));
    }
  }
  return image;
}

}  // namespace twofold::testing
