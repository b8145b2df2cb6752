// The 640 x 480 page of attributes and the pixel operations on it. The operations are
// plain functions over a Page, usable without a machine; corners are inclusive and may
// come in any order, and what falls off the page is clipped. Attributes are taken
// modulo 16, as the four bit planes would.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "host/host.h"

namespace twofold {

enum class SpriteAction : uint8_t { Copy, And, Or, NotCopy, Xor };

struct Page {
  std::array<uint8_t, kPageWidth * kPageHeight> pixels{};
  uint64_t version = 0;  // bumped by every change, so a host presents only new pages
};

void ClearPage(Page& page);
void SetPixel(Page& page, int x, int y, int attribute);
int GetPixel(const Page& page, int x, int y);  // -1 off the page
void DrawLine(Page& page, int x1, int y1, int x2, int y2, int attribute);
void DrawBox(Page& page, int x1, int y1, int x2, int y2, int attribute);
void FillBox(Page& page, int x1, int y1, int x2, int y2, int attribute);
// Paints every pixel reachable from (x, y) by steps left, right, up and down without
// crossing a pixel of the border attribute; nothing when (x, y) is of the border
// attribute or off the page.
void FloodFill(Page& page, int x, int y, int fillAttribute, int borderAttribute);

// Sprite images: width word, height word (little endian), then per row the four plane
// rows of SpriteRowBytes(width) bytes, plane 0 first, leftmost pixel in the top bit.
size_t SpriteRowBytes(int width);
size_t SpriteByteCount(int width, int height);
// False, with nothing drawn, when the image is not wholly on the page or its size
// words describe more bytes than it holds.
[[nodiscard]] bool PutSprite(Page& page, int x, int y, std::span<const uint8_t> image,
                             SpriteAction action);
// False, with nothing written, when the rectangle is not wholly on the page or the
// image has no room for it. Writes only the bytes of the image; padding bits are 0.
[[nodiscard]] bool GetSprite(const Page& page, int x1, int y1, int x2, int y2,
                             std::span<uint8_t> image);

}  // namespace twofold
