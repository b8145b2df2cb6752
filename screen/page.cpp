#include "screen/page.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace twofold {
namespace {

// The line's products of two coordinate differences need more than 64 bits; both
// compilers the tree builds with have this type.
__extension__ using Wide = unsigned __int128;

uint8_t Attribute(int attribute) {
  return static_cast<uint8_t>(attribute & 0x0F);
}

bool OnPage(int x, int y) {
  return x >= 0 && x < kPageWidth && y >= 0 && y < kPageHeight;
}

// Fills rows top..bottom, columns left..right, already ordered; clips.
void FillClipped(Page& page, int left, int top, int right, int bottom, uint8_t attribute) {
  left = std::max(left, 0);
  top = std::max(top, 0);
  right = std::min(right, kPageWidth - 1);
  bottom = std::min(bottom, kPageHeight - 1);
  if (left > right || top > bottom) return;
  const auto width = static_cast<size_t>(right - left + 1);
  for (int y = top; y <= bottom; ++y) {
    std::memset(&page.pixels[static_cast<size_t>(y) * kPageWidth + static_cast<size_t>(left)],
                attribute, width);
  }
  ++page.version;
}

}  // namespace

void ClearPage(Page& page) {
  // A clear page cleared again is no change: presenting it anew would only hold the
  // next real change back by a refresh.
  if (std::all_of(page.pixels.begin(), page.pixels.end(), [](uint8_t p) { return p == 0; })) {
    return;
  }
  page.pixels.fill(0);
  ++page.version;
}

void SetPixel(Page& page, int x, int y, int attribute) {
  if (!OnPage(x, y)) return;
  page.pixels[static_cast<size_t>(y) * kPageWidth + static_cast<size_t>(x)] = Attribute(attribute);
  ++page.version;
}

int GetPixel(const Page& page, int x, int y) {
  if (!OnPage(x, y)) return -1;
  return page.pixels[static_cast<size_t>(y) * kPageWidth + static_cast<size_t>(x)];
}

// Always walks the major axis upwards, so that a line and its reverse set the same
// pixels. Only the stretch of the major axis that lies on the page is walked, so a
// line with far-off ends costs no more than one across the page.
void DrawLine(Page& page, int x1, int y1, int x2, int y2, int attribute) {
  const uint8_t value = Attribute(attribute);
  const int64_t dx = int64_t{x2} - x1;
  const int64_t dy = int64_t{y2} - y1;
  const bool xMajor = std::llabs(dx) >= std::llabs(dy);
  // Major coordinate a, minor coordinate b, from the end with the smaller a.
  int64_t a0 = xMajor ? x1 : y1, b0 = xMajor ? y1 : x1;
  int64_t a1 = xMajor ? x2 : y2, b1 = xMajor ? y2 : x2;
  if (a0 > a1) {
    std::swap(a0, a1);
    std::swap(b0, b1);
  }
  const int64_t run = a1 - a0;  // >= 0
  const int64_t rise = b1 - b0;
  const int64_t majorLimit = xMajor ? kPageWidth - 1 : kPageHeight - 1;
  const int64_t first = std::max<int64_t>(a0, 0);
  const int64_t last = std::min<int64_t>(a1, majorLimit);
  if (first > last) return;
  // At step k the minor offset is k * rise / run rounded to the nearest, halves away
  // from the start: floor((2k|rise| + run) / 2run), kept as quotient and remainder.
  const int64_t sign = rise < 0 ? -1 : 1;
  const auto climb = static_cast<Wide>(rise < 0 ? -rise : rise);
  const auto span = static_cast<Wide>(run);
  int64_t offset = 0;
  Wide remainder = 0;
  if (run > 0) {
    const Wide start = 2 * static_cast<Wide>(first - a0) * climb + span;
    offset = static_cast<int64_t>(start / (2 * span));
    remainder = start % (2 * span);
  }
  bool drew = false;
  for (int64_t a = first; a <= last; ++a) {
    const int64_t x = xMajor ? a : b0 + sign * offset;
    const int64_t y = xMajor ? b0 + sign * offset : a;
    if (x >= 0 && x < kPageWidth && y >= 0 && y < kPageHeight) {
      page.pixels[static_cast<size_t>(y) * kPageWidth + static_cast<size_t>(x)] = value;
      drew = true;
    }
    remainder += 2 * climb;
    if (run > 0 && remainder >= 2 * span) {
      remainder -= 2 * span;
      ++offset;
    }
  }
  if (drew) ++page.version;
}

void DrawBox(Page& page, int x1, int y1, int x2, int y2, int attribute) {
  const uint8_t value = Attribute(attribute);
  const int left = std::min(x1, x2), right = std::max(x1, x2);
  const int top = std::min(y1, y2), bottom = std::max(y1, y2);
  FillClipped(page, left, top, right, top, value);
  FillClipped(page, left, bottom, right, bottom, value);
  FillClipped(page, left, top, left, bottom, value);
  FillClipped(page, right, top, right, bottom, value);
}

void FillBox(Page& page, int x1, int y1, int x2, int y2, int attribute) {
  FillClipped(page, std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2),
              Attribute(attribute));
}

}  // namespace twofold
