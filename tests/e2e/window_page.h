// The page as a window shows it: found at its integer scale inside the window's
// picture, checked for crispness and black bars, and compared with a replay's shot; or,
// sharp-scaled, checked against the shot pixel by pixel.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "host/policy/window_options.h"
#include "tools/png/png_file.h"

namespace twofold::testing {

struct PageInWindow {
  int scale = 0;
  int left = 0;
  int top = 0;
  RgbImage page;  // 640 x 480
};

struct PixelRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool Contains(int x, int y) const {
    return x >= left && y >= top && x < left + width && y < top + height;
  }
};

inline bool AnyContains(const std::vector<PixelRect>& rects, int x, int y) {
  for (const PixelRect& rect : rects) {
    if (rect.Contains(x, y)) return true;
  }
  return false;
}

// The page at the largest integer scale that fits the window, centred. Fails (with
// what it found) when a page pixel's block is not one colour, or a bar is not black;
// pixels inside any of `ignored` (page pixels, for the pointer) are left out of both
// checks.
std::optional<PageInWindow> FindPage(const RgbImage& window, std::string& problem,
                                     const std::vector<PixelRect>& ignored = {});

// Empty when the pictures are the same outside `ignored`; otherwise the count of
// pixels that differ and the first of them.
std::string CompareImages(const RgbImage& actual, const RgbImage& expected,
                          const std::vector<PixelRect>& ignored = {});

// Where the page lies in a window of the given size: at the largest whole scale that
// fits, centred; sharp-scaled, in the largest 4:3 rectangle that fits instead, when
// that one is larger.
struct PagePlacement {
  bool sharp = false;
  int scale = 1;  // when not sharp
  int left = 0;
  int top = 0;
  int width = 640;
  int height = 480;
};
PagePlacement PlacePage(int windowWidth, int windowHeight, ScaleMode mode);

// Empty when the window shows `page` sharp-scaled at the placement: black bars, every
// window pixel that lies inside one page pixel of that page pixel's colour, and every
// pixel across a seam a mix, each channel between those of the page pixels it covers.
// Page pixels inside `ignored` (the pointer) are left out.
std::string CompareSharpPage(const RgbImage& window, const RgbImage& page,
                             const PagePlacement& placement,
                             const std::vector<PixelRect>& ignored = {});

// Where the pointer's arrow may cover the page, its hot spot at (x, y).
PixelRect PointerArea(int x, int y);

}  // namespace twofold::testing
