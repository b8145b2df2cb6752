/*
 * Judges a captured window picture against a 640 x 480 page and reports the first mismatch as text
 * that a test can print. FindPage works out the whole-number scale and offsets from the window's
 * size, checks bars and blocks, and shrinks the picture back to one pixel per page pixel; the
 * result can then go to CompareImages. Sharp scaling has no such blocks, so there PlacePage
 * computes the rectangle and CompareSharpPage checks the window against the page directly. Ignored
 * rectangles are in page pixels throughout, so one rectangle serves at every scale.
 */
#include "tests/e2e/window_page.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string>

namespace twofold::testing {

namespace {

constexpr int kPageWidth = 640;
constexpr int kPageHeight = 480;
// The host's arrow is 10 x 16 page pixels, hot spot at its top-left.
constexpr int kArrowWidth = 10;
constexpr int kArrowHeight = 16;

// Rows are packed with three bytes a pixel and no padding. Nothing is bounds-checked, so callers
// must keep x and y inside the picture.
const uint8_t* PixelOf(const RgbImage& image, int x, int y) {
  return &image.rgb[(static_cast<size_t>(y) * image.width + x) * 3];
}

bool SameColour(const uint8_t* a, const uint8_t* b) {
  return a[0] == b[0] && a[1] == b[1] && a[2] == b[2];
}

// Numbers in brackets, by appending: GCC 12 at -O3 warns wrongly of a literal plus a
// string.
std::string Bracketed(std::initializer_list<int> numbers, const char* separator) {
  std::string text = "(";
  for (const int number : numbers) {
    // A length above 1 means a number already follows the bracket, so the separator goes only
    // between numbers.
    if (text.size() > 1) text += separator;
    text += std::to_string(number);
  }
  text += ")";
  return text;
}

std::string ColourText(const uint8_t* p) {
  return Bracketed({p[0], p[1], p[2]}, ",");
}

std::string At(int x, int y) {
  return Bracketed({x, y}, ", ");
}

}  // namespace

// Near the right or bottom edge the rectangle reaches past the page, which does no harm because it
// is only asked about pixels that exist.
PixelRect PointerArea(int x, int y) {
  return {x, y, kArrowWidth, kArrowHeight};
}

// On failure `problem` is set and nothing is returned; on success `problem` is left as it was.
std::optional<PageInWindow> FindPage(const RgbImage& window, std::string& problem,
                                     const std::vector<PixelRect>& ignored) {
  PageInWindow found;
  // The tighter direction decides: 1920x1080 gives min(3, 2) = 2, so the page is 1280x960 with
  // left 320 and top 60.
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
      // This must come before the divisions by scale: they round towards zero, so a bar pixel at
      // px = -1 would otherwise count as page column 0.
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
      // A skipped page pixel is never copied and stays zero in the result, so a later comparison
      // needs the same ignored rectangles.
      if (AnyContains(ignored, pageX, pageY)) continue;
      const uint8_t* first = PixelOf(window, found.left + pageX * scale, found.top + pageY * scale);
      if (!SameColour(pixel, first)) {
        problem = "page pixel " + At(pageX, pageY) + " is not one colour: window pixel " +
                  At(x, y) + " is " + ColourText(pixel) + ", its block begins " +
                  ColourText(first) + where;
        return std::nullopt;
      }
      // Only a block's top-left pixel is copied; the others have just been held against it.
      if (px % scale == 0 && py % scale == 0) {
        std::copy_n(pixel, 3,
                    &found.page.rgb[(static_cast<size_t>(pageY) * kPageWidth + pageX) * 3]);
      }
    }
  }
  return found;
}

PagePlacement PlacePage(int windowWidth, int windowHeight, ScaleMode mode) {
  PagePlacement placement;
  // Unlike FindPage, a window smaller than the page still gets scale 1, and the offsets below are
  // held at 0.
  placement.scale = std::max(1, std::min(windowWidth / kPageWidth, windowHeight / kPageHeight));
  placement.width = kPageWidth * placement.scale;
  placement.height = kPageHeight * placement.scale;
  // Counting in whole units of 4 by 3 keeps the ratio exact. For 1920x1080 the unit is 360, giving
  // 1440x1080 against 1280x960, so sharp wins; at 1280x960 both are equal and the whole scale
  // stays.
  const int unit = std::min(windowWidth / 4, windowHeight / 3);
  if (mode == ScaleMode::Sharp && 4 * unit > placement.width) {
    placement.sharp = true;
    placement.width = 4 * unit;
    placement.height = 3 * unit;
  }
  placement.left = std::max(0, (windowWidth - placement.width) / 2);
  placement.top = std::max(0, (windowHeight - placement.height) / 2);
  return placement;
}

std::string CompareSharpPage(const RgbImage& window, const RgbImage& page,
                             const PagePlacement& placement,
                             const std::vector<PixelRect>& ignored) {
  const PagePlacement& p = placement;
  for (int y = 0; y < window.height; ++y) {
    for (int x = 0; x < window.width; ++x) {
      const uint8_t* pixel = PixelOf(window, x, y);
      const int dx = x - p.left;
      const int dy = y - p.top;
      if (dx < 0 || dy < 0 || dx >= p.width || dy >= p.height) {
        if (pixel[0] != 0 || pixel[1] != 0 || pixel[2] != 0) {
          return "bar pixel " + At(x, y) + " is " + ColourText(pixel) + ", not black";
        }
        continue;
      }
      // The page pixels under the window pixel's span.
      const int firstX = dx * kPageWidth / p.width;
      // The -1 leaves out a page pixel that the span merely touches. At width 1440, dx = 2 covers
      // columns 0 to 1, a mix, while dx = 8 ends exactly where column 4 begins and gives 3 to 3.
      // It also keeps the last column at 639.
      const int lastX = ((dx + 1) * kPageWidth - 1) / p.width;
      const int firstY = dy * kPageHeight / p.height;
      const int lastY = ((dy + 1) * kPageHeight - 1) / p.height;
      // One ignored page pixel under the span is enough to skip the window pixel, since the arrow
      // may have coloured part of the mix.
      bool hidden = false;
      for (int py = firstY; py <= lastY; ++py) {
        for (int px = firstX; px <= lastX; ++px) hidden = hidden || AnyContains(ignored, px, py);
      }
      if (hidden) continue;
      for (int channel = 0; channel < 3; ++channel) {
        int low = 255;
        int high = 0;
        for (int py = firstY; py <= lastY; ++py) {
          for (int px = firstX; px <= lastX; ++px) {
            const int value = PixelOf(page, px, py)[channel];
            low = std::min(low, value);
            high = std::max(high, value);
          }
        }
        // A mix may round by one either way; a block pixel is exact.
        const int slack = (firstX == lastX && firstY == lastY) ? 0 : 1;
        // The sums are made in int, so 255 + 1 does not wrap. With no slack, low equals high and
        // this demands the exact value; a mix of 100 and 200 may be 99 to 201.
        if (pixel[channel] + slack < low || pixel[channel] > high + slack) {
          return "window pixel " + At(x, y) + " is " + ColourText(pixel) + ", not the page's " +
                 (slack == 0 ? "pixel " + At(firstX, firstY) + " " +
                                   ColourText(PixelOf(page, firstX, firstY))
                             : "mix of " + At(firstX, firstY) + " to " + At(lastX, lastY)) +
                 " at " + std::to_string(p.width) + "x" + std::to_string(p.height);
        }
      }
    }
  }
  return {};
}

std::string CompareImages(const RgbImage& actual, const RgbImage& expected,
                          const std::vector<PixelRect>& ignored) {
  // One x and y index both pictures below, so unequal sizes must stop here.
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
      // The count goes up for every difference, but only the first, in row order, is described.
      if (differing++ == 0) {
        first = "first at " + At(x, y) + ": " + ColourText(a) + " instead of " + ColourText(e);
      }
    }
  }
  if (differing == 0) return {};
  return std::to_string(differing) + " pixels differ, " + first;
}

}  // namespace twofold::testing
