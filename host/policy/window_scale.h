// How big the window opens.
#pragma once

namespace twofold {

inline constexpr int kDefaultWindowScale = 2;

// The scale the window opens at, in window coordinates: 2 unless the usable desktop
// (the display less its panels) cannot hold the page that large with room for the
// window's frame, then the largest that fits, and never below 1. A desktop of unknown
// size (0) gets the default. On a HiDPI display window coordinates are larger than
// pixels, and the page's pixel scale follows from the drawable (FitPage).
int DefaultWindowScale(int usableDesktopWidth, int usableDesktopHeight);

}  // namespace twofold
