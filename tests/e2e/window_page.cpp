#include "tests/e2e/window_page.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace twofold::testing {

namespace {

constexpr int kPageWidth = 640;
constexpr int kPageHeight = 480;
// The host's arrow is 10 x 16 page pixels, hot spot at its top-left.
constexpr int kArrowWidth = 10;
constexpr int kArrowHeight = 16;

const uint8_t* PixelOf(const RgbImage& image, int x, int y) {
  return &image.rgb[(static_cast<size_t>(y) * image.width + x) * 3];
}

bool SameColour(const uint8_t* a, const uint8_t* b) {
  return a[0] == b[0] && a[1] == b[1] && a[2] == b[2];
}

std::string ColourText(const uint8_t* p) {
  return "(" + std::to_string(p[0]) + "," + std::to_string(p[1]) + "," + std::to_string(p[2]) + ")";
}

std::string At(int x, int y) {
  return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

}  // namespace

PixelRect PointerArea(int x, int y) {
  return {x, y, kArrowWidth, kArrowHeight};
}

std::optional<PageInWindow> FindPage(const RgbImage& window, std::string& problem,
                                     const std::vector<PixelRect>& ignored) {
  PageInWindow found;
  found.scale = std::min(window.width / kPageWidth, window.height / kPageHeight);
  if (found.scale < 1) {
    problem = "window " + std::to_string(window.width) + "x" + std::to_string(window.height) +
              " is smaller than the page";
    return std::nullopt;
  }
  const int scale = found.scale;
  found.left = (window.width - kPageWidth * scale) / 2;
  found.top = (window.height - kPageHeight * scale) / 2;
  found.page.width = kPageWidth;
  found.page.height = kPageHeight;
  found.page.rgb.resize(static_cast<size_t>(kPageWidth) * kPageHeight * 3);

  const std::string where = " at scale " + std::to_string(scale) + " in a " +
                            std::to_string(window.width) + "x" + std::to_string(window.height) +
                            " window";
  for (int y = 0; y < window.height; ++y) {
    for (int x = 0; x < window.width; ++x) {
      const int px = x - found.left;
      const int py = y - found.top;
      const uint8_t* pixel = PixelOf(window, x, y);
      const bool onPage = px >= 0 && py >= 0 && px < kPageWidth * scale && py < kPageHeight * scale;
      if (!onPage) {
        if (pixel[0] != 0 || pixel[1] != 0 || pixel[2] != 0) {
          problem = "bar pixel " + At(x, y) + " is " + ColourText(pixel) + ", not black" + where;
          return std::nullopt;
        }
        continue;
      }
      const int pageX = px / scale;
      const int pageY = py / scale;
      if (AnyContains(ignored, pageX, pageY)) continue;
      const uint8_t* first = PixelOf(window, found.left + pageX * scale, found.top + pageY * scale);
      if (!SameColour(pixel, first)) {
        problem = "page pixel " + At(pageX, pageY) + " is not one colour: window pixel " +
                  At(x, y) + " is " + ColourText(pixel) + ", its block begins " +
                  ColourText(first) + where;
        return std::nullopt;
      }
      if (px % scale == 0 && py % scale == 0) {
        std::copy_n(pixel, 3,
                    &found.page.rgb[(static_cast<size_t>(pageY) * kPageWidth + pageX) * 3]);
      }
    }
  }
  return found;
}

std::string CompareImages(const RgbImage& actual, const RgbImage& expected,
                          const std::vector<PixelRect>& ignored) {
  if (actual.width != expected.width || actual.height != expected.height) {
    return "sizes differ: " + std::to_string(actual.width) + "x" + std::to_string(actual.height) +
           " against " + std::to_string(expected.width) + "x" + std::to_string(expected.height);
  }
  int differing = 0;
  std::string first;
  for (int y = 0; y < actual.height; ++y) {
    for (int x = 0; x < actual.width; ++x) {
      if (AnyContains(ignored, x, y)) continue;
      const uint8_t* a = PixelOf(actual, x, y);
      const uint8_t* e = PixelOf(expected, x, y);
      if (SameColour(a, e)) continue;
      if (differing++ == 0) {
        first = "first at " + At(x, y) + ": " + ColourText(a) + " instead of " + ColourText(e);
      }
    }
  }
  if (differing == 0) return {};
  return std::to_string(differing) + " pixels differ, " + first;
}

}  // namespace twofold::testing
