// Where the page sits in a window: the integer scale, the letterbox, and the way back
// from a desktop pointer position to a page pixel.
#pragma once

namespace twofold {

struct PageViewport {
  int scale = 1;  // page pixels are scale x scale drawable pixels
  int left = 0;   // drawable pixel of the page's top-left corner
  int top = 0;
};

// The largest integer scale (at least 1) at which the page fits the drawable, centred.
// A drawable smaller than the page shows its top-left part.
PageViewport FitPage(int drawableWidth, int drawableHeight);

struct PagePoint {
  int x = 0;
  int y = 0;
};

// A pointer position in window coordinates, turned into the page pixel under it. The
// drawable may have more pixels than the window has coordinates (a HiDPI display);
// positions on the black bars or outside the window land on the nearest page edge.
PagePoint PagePointFromWindow(int windowX, int windowY, int windowWidth, int windowHeight,
                              int drawableWidth, int drawableHeight);

}  // namespace twofold
