/*
 * Fits the 4:3 page into a drawable and converts positions in both directions. Both pointer
 * conversions work out the viewport afresh through FitPage, so they match the drawn page only when
 * given the drawable size and mode it was drawn with.
 */
#include "host/policy/page_viewport.h"

#include <algorithm>
#include <cstdint>

#include "host/host.h"

namespace twofold {

namespace {

// The page's aspect, 4:3, in its smallest whole numbers.
constexpr int kAspectWidth = 4;
constexpr int kAspectHeight = 3;

// Window coordinate to drawable pixel and back, by the exact ratio of the two sizes.
int Rescaled(int value, int from, int to) {
  // A source size of zero or less returns the value unchanged, which also avoids a division by
  // zero.
  if (from <= 0 || from == to) return value;
  return static_cast<int>(static_cast<int64_t>(value) * to / from);
}

// Integer division in C++ truncates toward zero; this rounds down, so -1 over 4 gives -1, not 0.
// The denominator must be positive.
int FloorDivide(int64_t numerator, int64_t denominator) {
  const int64_t quotient = numerator / denominator;
  return static_cast<int>((numerator % denominator != 0 && numerator < 0) ? quotient - 1
                                                                          : quotient);
}

}  // namespace

PageViewport FitPage(int drawableWidth, int drawableHeight, ScaleMode mode) {
  PageViewport viewport;
  viewport.scale = std::max(1, std::min(drawableWidth / kPageWidth, drawableHeight / kPageHeight));
  viewport.width = kPageWidth * viewport.scale;
  viewport.height = kPageHeight * viewport.scale;
  if (mode == ScaleMode::Sharp) {
    // The largest rectangle of exactly the page's aspect.
    const int unit = std::min(drawableWidth / kAspectWidth, drawableHeight / kAspectHeight);
    // In 1920 x 1080 the whole scale is 2, for 1280 x 960, while unit is 360, so the sharp page is
    // 1440 x 1080. On a tie the whole scale stays.
    if (unit * kAspectWidth > viewport.width) {
      viewport.sharp = true;
      viewport.width = unit * kAspectWidth;
      viewport.height = unit * kAspectHeight;
    }
  }
  viewport.left = std::max(0, (drawableWidth - viewport.width) / 2);
  viewport.top = std::max(0, (drawableHeight - viewport.height) / 2);
  return viewport;
}

// At width 1440, columns 0 to 4 start at offsets 0, 2, 4, 6 and 9, so blocks are 2 or 3 pixels
// wide. The start of pageX + 1 is the end of pageX, which leaves no gaps between blocks.
int PageColumnStart(const PageViewport& viewport, int pageX) {
  return viewport.left +
         static_cast<int>(static_cast<int64_t>(pageX) * viewport.width / kPageWidth);
}

int PageRowStart(const PageViewport& viewport, int pageY) {
  return viewport.top +
         static_cast<int>(static_cast<int64_t>(pageY) * viewport.height / kPageHeight);
}

PagePoint PagePointFromWindow(int windowX, int windowY, int windowWidth, int windowHeight,
                              int drawableWidth, int drawableHeight, ScaleMode mode) {
  const PageViewport viewport = FitPage(drawableWidth, drawableHeight, mode);
  const int x = Rescaled(windowX, windowWidth, drawableWidth) - viewport.left;
  const int y = Rescaled(windowY, windowHeight, drawableHeight) - viewport.top;
  // The drawable pixel's centre decides which page pixel it shows.
  const int pageX = FloorDivide((2 * int64_t{x} + 1) * kPageWidth, 2 * int64_t{viewport.width});
  const int pageY = FloorDivide((2 * int64_t{y} + 1) * kPageHeight, 2 * int64_t{viewport.height});
  return {std::clamp(pageX, 0, kPageWidth - 1), std::clamp(pageY, 0, kPageHeight - 1)};
}

PagePoint WindowPointOfPage(int pageX, int pageY, int windowWidth, int windowHeight,
                            int drawableWidth, int drawableHeight, ScaleMode mode) {
  const PageViewport viewport = FitPage(drawableWidth, drawableHeight, mode);
  // At scale 2, page column 5 covers offsets 10 and 11, and this gives 11 * 1280 / 1280 = 11,
  // which PagePointFromWindow maps back to column 5.
  const int x = viewport.left +
                static_cast<int>((2 * int64_t{pageX} + 1) * viewport.width / (2 * kPageWidth));
  const int y = viewport.top +
                static_cast<int>((2 * int64_t{pageY} + 1) * viewport.height / (2 * kPageHeight));
  return {Rescaled(x, drawableWidth, windowWidth), Rescaled(y, drawableHeight, windowHeight)};
}

}  // namespace twofold
