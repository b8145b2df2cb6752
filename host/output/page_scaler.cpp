#include "host/output/page_scaler.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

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
  if (left >= right || top >= bottom) return;
  const int bpp = target.bytesPerPixel;
  uint8_t* first = target.pixels + static_cast<ptrdiff_t>(top) * target.pitchBytes +
                   static_cast<ptrdiff_t>(left) * bpp;
  if (bpp == 4) {
    std::fill_n(reinterpret_cast<uint32_t*>(first), right - left, pixel);
  } else if (bpp == 2) {
    std::fill_n(reinterpret_cast<uint16_t*>(first), right - left, static_cast<uint16_t>(pixel));
  } else {
    for (int x = 0; x < right - left; ++x) StorePixel(first + x * bpp, bpp, pixel);
  }
  // The other rows are copies: the bars of a full-screen window are a third of it.
  const size_t rowBytes = static_cast<size_t>(right - left) * bpp;
  for (int y = top + 1; y < bottom; ++y) {
    std::memcpy(first + static_cast<ptrdiff_t>(y - top) * target.pitchBytes, first, rowBytes);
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

void ScaleWhole(std::span<const uint8_t> attributes, const PixelTable& table,
                const PixelTarget& target, const PageViewport& viewport) {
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

// One axis of sharp scaling: for each target pixel, the page pixel its span begins in
// and that pixel's share of the span in 256ths; 256 where the span lies inside it, less
// where the next page pixel takes the rest. The target is larger than the page along
// the axis, so no span reaches a third page pixel.
struct SharpStep {
  int16_t source = 0;
  uint16_t weight = 256;
};

std::vector<SharpStep> SharpSteps(int pagePixels, int targetPixels) {
  std::vector<SharpStep> steps(static_cast<size_t>(targetPixels));
  for (int i = 0; i < targetPixels; ++i) {
    // In units of 1/targetPixels of a page pixel.
    const int64_t start = int64_t{i} * pagePixels;
    const int64_t end = start + pagePixels;
    const int64_t source = start / targetPixels;
    const int64_t boundary = (source + 1) * targetPixels;
    SharpStep& step = steps[static_cast<size_t>(i)];
    step.source = static_cast<int16_t>(source);
    if (end > boundary && source + 1 < pagePixels) {
      step.weight = static_cast<uint16_t>(((boundary - start) * 256 + pagePixels / 2) / pagePixels);
    }
  }
  return steps;
}

// a weighted by weight/256 against b, each of the four bytes on its own.
uint32_t Blend(uint32_t a, uint32_t b, uint32_t weight) {
  const uint32_t other = 256 - weight;
  const uint32_t evenBytes =
      (((a & 0x00FF00FFu) * weight + (b & 0x00FF00FFu) * other) >> 8) & 0x00FF00FFu;
  const uint32_t oddBytes =
      (((a >> 8) & 0x00FF00FFu) * weight + ((b >> 8) & 0x00FF00FFu) * other) & 0xFF00FF00u;
  return evenBytes | oddBytes;
}

// A seam's mix in sixteenths: finer than any eye tells in one pixel between two blocks,
// and few enough that every mix of two of the 16 colours fits a small table.
constexpr int kMixLevels = 16;

// Every mix of two colours at each level, and at the last level the first colour alone:
// index level * 256 + first * 16 + second.
std::vector<uint32_t> MixTable(const PixelTable& table) {
  std::vector<uint32_t> mixes(static_cast<size_t>(kMixLevels + 1) * 256);
  for (int level = 0; level <= kMixLevels; ++level) {
    const auto weight = static_cast<uint32_t>(level * 256 / kMixLevels);
    for (int pair = 0; pair < 256; ++pair) {
      mixes[static_cast<size_t>(level * 256 + pair)] = Blend(
          table[static_cast<size_t>(pair >> 4)], table[static_cast<size_t>(pair & 0x0F)], weight);
    }
  }
  return mixes;
}

// For each target column: where in the mix table its page pair's entries begin, and
// which page column begins the pair.
struct SharpColumn {
  uint16_t source = 0;
  uint16_t mixBase = kMixLevels * 256;
};

std::vector<SharpColumn> SharpColumns(int targetWidth) {
  const std::vector<SharpStep> steps = SharpSteps(kPageWidth, targetWidth);
  std::vector<SharpColumn> columns(steps.size());
  for (size_t i = 0; i < steps.size(); ++i) {
    const int level = (steps[i].weight * kMixLevels + 128) / 256;
    columns[i].source = static_cast<uint16_t>(steps[i].source);
    columns[i].mixBase = static_cast<uint16_t>(level * 256);
  }
  return columns;
}

// One page row widened to the target's width.
void SharpRow(const uint8_t* source, const std::vector<uint32_t>& mixes,
              const std::vector<SharpColumn>& columns, uint32_t* out) {
  // Each page pixel with its right neighbour, as a mix table index.
  std::array<uint8_t, kPageWidth> pairs{};
  for (int x = 0; x + 1 < kPageWidth; ++x) {
    pairs[static_cast<size_t>(x)] =
        static_cast<uint8_t>(((source[x] & 0x0F) << 4) | (source[x + 1] & 0x0F));
  }
  const int last = source[kPageWidth - 1] & 0x0F;
  pairs[kPageWidth - 1] = static_cast<uint8_t>((last << 4) | last);
  const size_t count = columns.size();
  for (size_t i = 0; i < count; ++i) {
    out[i] = mixes[columns[i].mixBase + pairs[columns[i].source]];
  }
}

// Two rows mixed byte by byte, which the compiler turns into vector arithmetic.
void BlendRows(const uint32_t* upper, const uint32_t* lower, uint32_t weight, int count,
               uint32_t* out) {
  const auto* a = reinterpret_cast<const uint8_t*>(upper);
  const auto* b = reinterpret_cast<const uint8_t*>(lower);
  auto* mixed = reinterpret_cast<uint8_t*>(out);
  const auto other = static_cast<uint16_t>(256 - weight);
  const auto first = static_cast<uint16_t>(weight);
  const size_t bytes = static_cast<size_t>(count) * 4;
  for (size_t i = 0; i < bytes; ++i) {
    mixed[i] = static_cast<uint8_t>((a[i] * first + b[i] * other) >> 8);
  }
}

void ScaleSharp(std::span<const uint8_t> attributes, const PixelTable& table,
                const PixelTarget& target, const PageViewport& viewport) {
  const int width = std::min(viewport.width, target.width - viewport.left);
  const int height = std::min(viewport.height, target.height - viewport.top);
  if (width <= 0 || height <= 0 || target.bytesPerPixel != 4) return;
  const std::vector<SharpColumn> columns = SharpColumns(viewport.width);
  const std::vector<uint32_t> mixes = MixTable(table);
  const std::vector<SharpStep> rows = SharpSteps(kPageHeight, viewport.height);
  // The widened page rows a target row is made from; each page row is widened once.
  std::vector<uint32_t> widened[2] = {std::vector<uint32_t>(static_cast<size_t>(viewport.width)),
                                      std::vector<uint32_t>(static_cast<size_t>(viewport.width))};
  int widenedRow[2] = {-1, -1};
  auto widen = [&](int pageRow) -> const uint32_t* {
    const int slot = pageRow & 1;
    if (widenedRow[slot] != pageRow) {
      SharpRow(attributes.data() + static_cast<size_t>(pageRow) * kPageWidth, mixes, columns,
               widened[slot].data());
      widenedRow[slot] = pageRow;
    }
    return widened[slot].data();
  };
  const size_t rowBytes = static_cast<size_t>(width) * 4;
  for (int y = 0; y < height; ++y) {
    const SharpStep step = rows[static_cast<size_t>(y)];
    auto* out = reinterpret_cast<uint32_t*>(
        target.pixels + static_cast<ptrdiff_t>(viewport.top + y) * target.pitchBytes +
        static_cast<ptrdiff_t>(viewport.left) * 4);
    const uint8_t* page = attributes.data() + static_cast<size_t>(step.source) * kPageWidth;
    // A seam between two rows that are alike (most of a plain background) is no blend.
    if (step.weight == 256 || std::memcmp(page, page + kPageWidth, kPageWidth) == 0) {
      std::memcpy(out, widen(step.source), rowBytes);
    } else {
      const uint32_t* upper = widen(step.source);
      const uint32_t* lower = widen(step.source + 1);
      BlendRows(upper, lower, step.weight, width, out);
    }
  }
}

}  // namespace

void ScalePage(std::span<const uint8_t> attributes, const PixelTable& table,
               const PixelTarget& target, const PageViewport& viewport) {
  if (attributes.size() < static_cast<size_t>(kPageWidth) * kPageHeight) return;
  if (viewport.sharp) {
    ScaleSharp(attributes, table, target, viewport);
  } else {
    ScaleWhole(attributes, table, target, viewport);
  }
}

void FillBars(const PixelTarget& target, const PageViewport& viewport, uint32_t pixel) {
  const int pageRight = viewport.left + viewport.width;
  const int pageBottom = viewport.top + viewport.height;
  FillRect(target, 0, 0, target.width, viewport.top, pixel);
  FillRect(target, 0, pageBottom, target.width, target.height, pixel);
  FillRect(target, 0, viewport.top, viewport.left, pageBottom, pixel);
  FillRect(target, pageRight, viewport.top, target.width, pageBottom, pixel);
}

void DrawPointerArrow(const PixelTarget& target, const PageViewport& viewport, int x, int y,
                      uint32_t outline, uint32_t fill) {
  for (int row = 0; row < kArrowHeight; ++row) {
    const int pageY = y + row;
    if (pageY < 0 || pageY >= kPageHeight) continue;
    const int top = PageRowStart(viewport, pageY);
    const int bottom = PageRowStart(viewport, pageY + 1);
    for (int column = 0; column < kArrowWidth; ++column) {
      const int pageX = x + column;
      const char mark = kArrow[row][column];
      if (mark == '.' || pageX < 0 || pageX >= kPageWidth) continue;
      FillRect(target, PageColumnStart(viewport, pageX), top, PageColumnStart(viewport, pageX + 1),
               bottom, mark == 'o' ? outline : fill);
    }
  }
}

}  // namespace twofold
