#include "host/policy/window_scale.h"

#include <algorithm>

#include "host/host.h"

namespace twofold {

namespace {

// Room left around the window for its title bar and borders.
constexpr int kFrameMarginWidth = 16;
constexpr int kFrameMarginHeight = 48;

WindowSize PageTimes(int scale) {
  return {kPageWidth * scale, kPageHeight * scale};
}

}  // namespace

WindowSize DefaultWindowSize(int usableDesktopWidth, int usableDesktopHeight, ScaleMode mode) {
  if (usableDesktopWidth <= 0 || usableDesktopHeight <= 0) return PageTimes(kDefaultWindowScale);
  const int roomWidth = usableDesktopWidth - kFrameMarginWidth;
  const int roomHeight = usableDesktopHeight - kFrameMarginHeight;
  const int fits = std::min(roomWidth / kPageWidth, roomHeight / kPageHeight);
  if (fits >= kDefaultWindowScale) return PageTimes(kDefaultWindowScale);
  if (fits < 1 || mode == ScaleMode::Integer) return PageTimes(1);
  // Between once and twice the page, in steps that keep its 4:3 exactly.
  const int unit = std::min(roomWidth / 4, roomHeight / 3);
  return {4 * unit, 3 * unit};
}

WindowSize LargestWindowSize() {
  return PageTimes(kLargestWindowScale);
}

}  // namespace twofold
