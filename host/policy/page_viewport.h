// Where the page sits in a window: its rectangle, whole-scaled or sharp-scaled, the
// letterbox, and the way back from a desktop pointer position to a page pixel.
#pragma once

#include "host/policy/window_options.h"

namespace twofold {

struct PageViewport {
  int scale = 1;       // whole scale: page pixels are scale x scale drawable pixels
  bool sharp = false;  // sharp-scaled to width x height instead (scale is then unused)
  int left = 0;        // drawable pixel of the page's top-left corner
  int top = 0;
  int width = 640;  // drawable pixels the page covers
  int height = 480;
};

// Integer: the largest whole scale (at least 1) at which the page fits the drawable,
// centred. Sharp: the same where that fills the largest 4:3 rectangle that fits;
// where a larger one fits, that one, sharp-scaled (each page pixel a solid block, one
// blended pixel at most between two). A drawable smaller than the page shows its
// top-left part.
PageViewport FitPage(int drawableWidth, int drawableHeight, ScaleMode mode = ScaleMode::Integer);

// The drawable column (row) where page column (row) `page` begins, 0 to 640 (480).
int PageColumnStart(const PageViewport& viewport, int pageX);
int PageRowStart(const PageViewport& viewport, int pageY);

struct PagePoint {
  int x = 0;
  int y = 0;
};

// A pointer position in window coordinates, turned into the page pixel under it. The
// drawable may have more pixels than the window has coordinates (a HiDPI display);
// positions on the black bars or outside the window land on the nearest page edge.
PagePoint PagePointFromWindow(int windowX, int windowY, int windowWidth, int windowHeight,
                              int drawableWidth, int drawableHeight,
                              ScaleMode mode = ScaleMode::Integer);

// The window coordinates of a page pixel's centre: where to put the desktop's pointer
// so that it lies over that pixel.
PagePoint WindowPointOfPage(int pageX, int pageY, int windowWidth, int windowHeight,
                            int drawableWidth, int drawableHeight, ScaleMode mode);

}  // namespace twofold
