// The page seen through a table of 16 pixel values, scaled into a block of pixels (a
// window surface) by a whole scale or by sharp scaling, with black bars around it and
// the pointer on top.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "host/policy/page_viewport.h"

namespace twofold {

struct PixelTarget {
  uint8_t* pixels = nullptr;
  int pitchBytes = 0;
  int width = 0;  // in pixels
  int height = 0;
  int bytesPerPixel = 4;  // 2, 3 or 4
};

using PixelTable = std::array<uint32_t, 16>;

// Writes every page pixel as a scale x scale block at the viewport's place, clipped to
// the target. A sharp viewport is scaled as if enlarged by the next whole scale with
// nearest pixels and then reduced smoothly (by area) to its size: every page pixel a
// solid block, at most one blended pixel between two (mixed by area, across a column
// seam in sixteenths). Sharp scaling mixes the four bytes of a 32-bit pixel each on
// its own, so it needs a target of 4 bytes a pixel whose channels are whole bytes; it
// draws nothing into any other.
void ScalePage(std::span<const uint8_t> attributes, const PixelTable& table,
               const PixelTarget& target, const PageViewport& viewport);

// Fills what lies outside the page's rectangle.
void FillBars(const PixelTarget& target, const PageViewport& viewport, uint32_t pixel);

// Draws the pointer's arrow with its hot spot on page pixel (x, y), each of its pixels
// covering the page pixel's block, clipped to the page.
void DrawPointerArrow(const PixelTarget& target, const PageViewport& viewport, int x, int y,
                      uint32_t outline, uint32_t fill);

}  // namespace twofold
