#include "host/policy/page_viewport.h"

#include <algorithm>
#include <cstdint>

#include "host/host.h"

namespace twofold {

PageViewport FitPage(int drawableWidth, int drawableHeight) {
  PageViewport viewport;
  viewport.scale = std::max(1, std::min(drawableWidth / kPageWidth, drawableHeight / kPageHeight));
  viewport.left = std::max(0, (drawableWidth - kPageWidth * viewport.scale) / 2);
  viewport.top = std::max(0, (drawableHeight - kPageHeight * viewport.scale) / 2);
  return viewport;
}

namespace {

// Window coordinate to drawable pixel, by the exact ratio of the two sizes.
int ToDrawable(int window, int windowSize, int drawableSize) {
  if (windowSize <= 0 || windowSize == drawableSize) return window;
  return static_cast<int>(static_cast<int64_t>(window) * drawableSize / windowSize);
}

int FloorDivide(int numerator, int denominator) {
  const int quotient = numerator / denominator;
  return (numerator % denominator != 0 && numerator < 0) ? quotient - 1 : quotient;
}

}  // namespace

PagePoint PagePointFromWindow(int windowX, int windowY, int windowWidth, int windowHeight,
                              int drawableWidth, int drawableHeight) {
  const PageViewport viewport = FitPage(drawableWidth, drawableHeight);
  const int x = ToDrawable(windowX, windowWidth, drawableWidth) - viewport.left;
  const int y = ToDrawable(windowY, windowHeight, drawableHeight) - viewport.top;
  return {std::clamp(FloorDivide(x, viewport.scale), 0, kPageWidth - 1),
          std::clamp(FloorDivide(y, viewport.scale), 0, kPageHeight - 1)};
}

}  // namespace twofold
