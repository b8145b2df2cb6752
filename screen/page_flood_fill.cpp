// Scanline flood fill with an explicit stack of seeds, so that a fill of the whole page
// needs no deeper call stack than a fill of one pixel. A bit per pixel marks what has
// been painted, so pixels that already hold the fill attribute are passed through
// like any other.
#include <vector>

#include "screen/page.h"

namespace twofold {
namespace {

struct Seed {
  int x = 0;
  int y = 0;
};

class Region {
 public:
  Region(Page& page, uint8_t border) : page_(page), border_(border) {}

  bool Open(int x, int y) const {
    const size_t at = Index(x, y);
    return page_.pixels[at] != border_ && !(painted_[at >> 6] & (uint64_t{1} << (at & 63)));
  }
  void Paint(int x, int y, uint8_t fill) {
    const size_t at = Index(x, y);
    page_.pixels[at] = fill;
    painted_[at >> 6] |= uint64_t{1} << (at & 63);
  }

 private:
  static size_t Index(int x, int y) {
    return static_cast<size_t>(y) * kPageWidth + static_cast<size_t>(x);
  }
  Page& page_;
  uint8_t border_ = 0;
  std::vector<uint64_t> painted_ = std::vector<uint64_t>((kPageWidth * kPageHeight + 63) / 64);
};

// Pushes one seed for every run of open pixels on row y between left and right.
void SeedRow(const Region& region, int left, int right, int y, std::vector<Seed>& seeds) {
  if (y < 0 || y >= kPageHeight) return;
  bool inRun = false;
  for (int x = left; x <= right; ++x) {
    const bool open = region.Open(x, y);
    if (open && !inRun) seeds.push_back({x, y});
    inRun = open;
  }
}

}  // namespace

void FloodFill(Page& page, int x, int y, int fillAttribute, int borderAttribute) {
  if (x < 0 || x >= kPageWidth || y < 0 || y >= kPageHeight) return;
  const auto fill = static_cast<uint8_t>(fillAttribute & 0x0F);
  const auto border = static_cast<uint8_t>(borderAttribute & 0x0F);
  Region region(page, border);
  if (!region.Open(x, y)) return;

  std::vector<Seed> seeds;
  seeds.reserve(1024);
  seeds.push_back({x, y});
  while (!seeds.empty()) {
    const Seed seed = seeds.back();
    seeds.pop_back();
    if (!region.Open(seed.x, seed.y)) continue;
    int left = seed.x;
    while (left > 0 && region.Open(left - 1, seed.y)) --left;
    int right = seed.x;
    while (right < kPageWidth - 1 && region.Open(right + 1, seed.y)) ++right;
    for (int i = left; i <= right; ++i) region.Paint(i, seed.y, fill);
    SeedRow(region, left, right, seed.y - 1, seeds);
    SeedRow(region, left, right, seed.y + 1, seeds);
  }
  ++page.version;
}

}  // namespace twofold
