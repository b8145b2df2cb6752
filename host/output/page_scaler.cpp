#include "host/output/page_scaler.h"

#include <algorithm>
#include <cstring>

#include "host/host.h"

namespace twofold {

namespace {

// The arrow, tip at the top-left: 'o' outline, '#' fill.
constexpr int kArrowWidth = 10;
constexpr int kArrowHeight = 16;
constexpr const char* kArrow[kArrowHeight] = {
    "o.........", "oo........", "o#o.......", "o##o......", "o###o.....", "o####o....",
    "o#####o...", "o######o..", "o#######o.", "o####ooooo", "o##o#o....", "o#o.o#o...",
    "oo..o#o...", ".....o#o..", ".....o#o..", "......o...",
};

void StorePixel(uint8_t* at, int bytesPerPixel, uint32_t pixel) {
  switch (bytesPerPixel) {
    case 4:
      std::memcpy(at, &pixel, 4);
      break;
    case 2: {
      const auto narrow = static_cast<uint16_t>(pixel);
      std::memcpy(at, &narrow, 2);
      break;
    }
    default:
      // Three bytes, in the order the pixel value lays them in memory.
      for (int i = 0; i < bytesPerPixel; ++i) {
        at[i] = static_cast<uint8_t>(pixel >> (8 * i));
      }
      break;
  }
}

void FillRect(const PixelTarget& target, int left, int top, int right, int bottom, uint32_t pixel) {
  left = std::max(left, 0);
  top = std::max(top, 0);
  right = std::min(right, target.width);
  bottom = std::min(bottom, target.height);
  if (left >= right) return;
  for (int y = top; y < bottom; ++y) {
    uint8_t* row = target.pixels + static_cast<ptrdiff_t>(y) * target.pitchBytes;
    // Whole rows of one value: the bars of a full-screen window are most of its pixels.
    if (target.bytesPerPixel == 4) {
      std::fill_n(reinterpret_cast<uint32_t*>(row) + left, right - left, pixel);
    } else if (target.bytesPerPixel == 2) {
      std::fill_n(reinterpret_cast<uint16_t*>(row) + left, right - left,
                  static_cast<uint16_t>(pixel));
    } else {
      for (int x = left; x < right; ++x)
        StorePixel(row + x * target.bytesPerPixel, target.bytesPerPixel, pixel);
    }
  }
}

// One page row widened into the first target row it covers.
template <typename Pixel>
void WidenRow(const uint8_t* source, int sourceCount, const PixelTable& table, int scale,
              Pixel* out, int outCount) {
  if (outCount == sourceCount * scale) {
    // The whole row shows: the common case, kept free of clipping tests.
    if (scale == 1) {
      for (int x = 0; x < sourceCount; ++x) out[x] = static_cast<Pixel>(table[source[x] & 0x0F]);
    } else if (scale == 2) {
      for (int x = 0; x < sourceCount; ++x) {
        const auto pixel = static_cast<Pixel>(table[source[x] & 0x0F]);
        out[2 * x] = pixel;
        out[2 * x + 1] = pixel;
      }
    } else {
      for (int x = 0; x < sourceCount; ++x) {
        const auto pixel = static_cast<Pixel>(table[source[x] & 0x0F]);
        for (int i = 0; i < scale; ++i) out[x * scale + i] = pixel;
      }
    }
    return;
  }
  int written = 0;
  for (int x = 0; x < sourceCount && written < outCount; ++x) {
    const auto pixel = static_cast<Pixel>(table[source[x] & 0x0F]);
    const int repeat = std::min(scale, outCount - written);
    for (int i = 0; i < repeat; ++i) out[written + i] = pixel;
    written += repeat;
  }
}

}  // namespace

void ScalePage(std::span<const uint8_t> attributes, const PixelTable& table,
               const PixelTarget& target, const PageViewport& viewport) {
  if (attributes.size() < static_cast<size_t>(kPageWidth) * kPageHeight) return;
  const int scale = viewport.scale;
  const int visibleWidth = std::min(kPageWidth * scale, target.width - viewport.left);
  const int visibleHeight = std::min(kPageHeight * scale, target.height - viewport.top);
  if (visibleWidth <= 0 || visibleHeight <= 0) return;
  const int bpp = target.bytesPerPixel;
  const size_t rowBytes = static_cast<size_t>(visibleWidth) * bpp;
  for (int pageY = 0; pageY * scale < visibleHeight; ++pageY) {
    const uint8_t* source = attributes.data() + static_cast<size_t>(pageY) * kPageWidth;
    const int firstRow = viewport.top + pageY * scale;
    uint8_t* first = target.pixels + static_cast<ptrdiff_t>(firstRow) * target.pitchBytes +
                     static_cast<ptrdiff_t>(viewport.left) * bpp;
    if (bpp == 4) {
      WidenRow(source, kPageWidth, table, scale, reinterpret_cast<uint32_t*>(first), visibleWidth);
    } else if (bpp == 2) {
      WidenRow(source, kPageWidth, table, scale, reinterpret_cast<uint16_t*>(first), visibleWidth);
    } else {
      for (int x = 0; x < visibleWidth; ++x)
        StorePixel(first + x * bpp, bpp, table[source[x / scale] & 0x0F]);
    }
    const int rows = std::min(scale, visibleHeight - pageY * scale);
    for (int i = 1; i < rows; ++i) {
      std::memcpy(first + static_cast<ptrdiff_t>(i) * target.pitchBytes, first, rowBytes);
    }
  }
}

void FillBars(const PixelTarget& target, const PageViewport& viewport, uint32_t pixel) {
  const int pageRight = viewport.left + kPageWidth * viewport.scale;
  const int pageBottom = viewport.top + kPageHeight * viewport.scale;
  FillRect(target, 0, 0, target.width, viewport.top, pixel);
  FillRect(target, 0, pageBottom, target.width, target.height, pixel);
  FillRect(target, 0, viewport.top, viewport.left, pageBottom, pixel);
  FillRect(target, pageRight, viewport.top, target.width, pageBottom, pixel);
}

void DrawPointerArrow(const PixelTarget& target, const PageViewport& viewport, int x, int y,
                      uint32_t outline, uint32_t fill) {
  const int scale = viewport.scale;
  for (int row = 0; row < kArrowHeight; ++row) {
    const int pageY = y + row;
    if (pageY < 0 || pageY >= kPageHeight) continue;
    for (int column = 0; column < kArrowWidth; ++column) {
      const int pageX = x + column;
      const char mark = kArrow[row][column];
      if (mark == '.' || pageX < 0 || pageX >= kPageWidth) continue;
      const int left = viewport.left + pageX * scale;
      const int top = viewport.top + pageY * scale;
      FillRect(target, left, top, left + scale, top + scale, mark == 'o' ? outline : fill);
    }
  }
}

}  // namespace twofold
