// Scanline flood fill with an explicit stack of seeds, so that a fill of the whole page
// needs no deeper call stack than a fill of one pixel. A bit per pixel marks what has
// been painted, so pixels that already hold the fill attribute are passed through
// like any other; it is only looked at for pixels of the fill attribute.
#include <algorithm>
#include <vector>

#include "screen/page.h"
#include "screen/pixel_lanes.h"

namespace twofold {
namespace {

// A pixel to fill from, and the span of the row it was found from, which is painted
// already and need not be searched again.
struct Seed {
  int x = 0;
  int y = 0;
  int fromY = -1;
  int fromLeft = 0;
  int fromRight = -1;
};

class Region {
 public:
  Region(Page& page, uint8_t fill, uint8_t border) : page_(page), fill_(fill), border_(border) {}

  bool Open(int x, int y) const {
    const size_t at = Index(x, y);
    const uint8_t value = page_.pixels[at];
    if (value == border_) return false;
    return value != fill_ || !(painted_[at >> 6] & (uint64_t{1} << (at & 63)));
  }

  // True when the eight pixels from (x, y) on are all open and none holds the fill
  // attribute, so that none needs its painted bit looked at. x + 7 must be on the row.
  bool OpenWord(int x, int y) const {
    const uint64_t word = LoadLanes(&page_.pixels[Index(x, y)]);
    return !HasByte(word, border_) && !HasByte(word, fill_);
  }

  void PaintSpan(int left, int right, int y) {
    const size_t first = Index(left, y);
    const size_t last = Index(right, y);
    for (size_t at = first; at <= last; ++at) page_.pixels[at] = fill_;
    for (size_t at = first; at <= last;) {
      const size_t bit = at & 63;
      const size_t count = std::min<size_t>(64 - bit, last - at + 1);
      const uint64_t bits = count == 64 ? ~uint64_t{0} : ((uint64_t{1} << count) - 1) << bit;
      painted_[at >> 6] |= bits;
      at += count;
    }
  }

 private:
  static bool HasByte(uint64_t word, uint8_t value) {
    const uint64_t zeroWhereEqual = word ^ (kEveryLane * value);
    return ((zeroWhereEqual - kEveryLane) & ~zeroWhereEqual & (kEveryLane * 0x80)) != 0;
  }
  static size_t Index(int x, int y) {
    return static_cast<size_t>(y) * kPageWidth + static_cast<size_t>(x);
  }
  Page& page_;
  uint8_t fill_ = 0;
  uint8_t border_ = 0;
  std::vector<uint64_t> painted_ = std::vector<uint64_t>((kPageWidth * kPageHeight + 63) / 64);
};

// Pushes one seed for every run of open pixels on row y between left and right.
void SeedRow(const Region& region, int left, int right, int y, int fromY, int fromLeft,
             int fromRight, std::vector<Seed>& seeds) {
  if (y < 0 || y >= kPageHeight) return;
  bool inRun = false;
  for (int x = left; x <= right;) {
    if (x + 7 <= right && region.OpenWord(x, y)) {
      if (!inRun) seeds.push_back({x, y, fromY, fromLeft, fromRight});
      inRun = true;
      x += 8;
      continue;
    }
    const bool open = region.Open(x, y);
    if (open && !inRun) seeds.push_back({x, y, fromY, fromLeft, fromRight});
    inRun = open;
    ++x;
  }
}

}  // namespace

void FloodFill(Page& page, int x, int y, int fillAttribute, int borderAttribute) {
  if (x < 0 || x >= kPageWidth || y < 0 || y >= kPageHeight) return;
  const auto fill = static_cast<uint8_t>(fillAttribute & 0x0F);
  const auto border = static_cast<uint8_t>(borderAttribute & 0x0F);
  Region region(page, fill, border);
  if (!region.Open(x, y)) return;

  std::vector<Seed> seeds;
  seeds.reserve(256);
  seeds.push_back({x, y});
  while (!seeds.empty()) {
    const Seed seed = seeds.back();
    seeds.pop_back();
    if (!region.Open(seed.x, seed.y)) continue;
    int left = seed.x;
    while (left >= 8 && region.OpenWord(left - 8, seed.y)) left -= 8;
    while (left > 0 && region.Open(left - 1, seed.y)) --left;
    int right = seed.x;
    while (right + 8 <= kPageWidth - 1 && region.OpenWord(right + 1, seed.y)) right += 8;
    while (right < kPageWidth - 1 && region.Open(right + 1, seed.y)) ++right;
    region.PaintSpan(left, right, seed.y);
    for (const int next : {seed.y - 1, seed.y + 1}) {
      if (next != seed.fromY) {
        SeedRow(region, left, right, next, seed.y, left, right, seeds);
        continue;
      }
      // The row the seed came from is painted where its span lay; only the stretches
      // of this span beyond it can lead anywhere new.
      SeedRow(region, left, std::min(right, seed.fromLeft - 1), next, seed.y, left, right, seeds);
      SeedRow(region, std::max(left, seed.fromRight + 1), right, next, seed.y, left, right, seeds);
    }
  }
  ++page.version;
}

}  // namespace twofold
