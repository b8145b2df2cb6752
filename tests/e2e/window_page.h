// The page as a window shows it: found at its integer scale inside the window's
// picture, checked for crispness and black bars, and compared with a replay's shot.
#pragma once

#include <optional>
#include <string>
#include <vector>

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

// Where the pointer's arrow may cover the page, its hot spot at (x, y).
PixelRect PointerArea(int x, int y);

}  // namespace twofold::testing
