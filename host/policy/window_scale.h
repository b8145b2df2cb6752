// How big the window opens, and how big it may become.
#pragma once

#include "host/policy/window_options.h"

namespace twofold {

inline constexpr int kDefaultWindowScale = 2;
// No window grows beyond 16 times the page each way: its surface (10240 x 7680, 300 MiB
// at 32 bits) stays far inside what SDL can hold, which a resize to 32767 x 32767 is
// not (4 GiB overflows SDL's int).
inline constexpr int kLargestWindowScale = 16;

struct WindowSize {
  int width = 0;
  int height = 0;
};

// The size the window opens at, in window coordinates: twice the page unless the
// usable desktop (the display less its panels) cannot hold that with room for the
// window's frame; then the largest whole scale that fits, except that where that would
// be 1 on a desktop that holds more and the scaling is sharp, the largest 4:3 size that
// fits. Never below the page, never above twice it. A desktop of unknown size (0) gets
// the default. On a HiDPI display window coordinates are larger than pixels, and the
// page's rectangle follows from the drawable (FitPage).
WindowSize DefaultWindowSize(int usableDesktopWidth, int usableDesktopHeight, ScaleMode mode);

// The largest size the window may have.
WindowSize LargestWindowSize();

}  // namespace twofold
