#include "host/policy/window_scale.h"

#include <algorithm>

#include "host/host.h"

namespace twofold {

namespace {

// Room left around the window for its title bar and borders.
constexpr int kFrameMarginWidth = 16;
constexpr int kFrameMarginHeight = 48;

}  // namespace

int DefaultWindowScale(int usableDesktopWidth, int usableDesktopHeight) {
  if (usableDesktopWidth <= 0 || usableDesktopHeight <= 0) return kDefaultWindowScale;
  const int fits = std::min((usableDesktopWidth - kFrameMarginWidth) / kPageWidth,
                            (usableDesktopHeight - kFrameMarginHeight) / kPageHeight);
  return std::clamp(fits, 1, kDefaultWindowScale);
}

}  // namespace twofold
