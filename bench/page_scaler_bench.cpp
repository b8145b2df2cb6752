// Converting the page through the DAC into window pixels, as the desktop host does for
// every frame it shows: the pixel table from the 16 registers, the page scaled into a
// buffer laid out like a 32-bit window surface, the bars around it and the pointer.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "host/output/page_scaler.h"
#include "host/policy/page_viewport.h"
#include "screen/dac.h"
#include "screen/page.h"

namespace twofold::bench {
namespace {

// XRGB8888, the format of a window surface on a 24-bit X display.
uint32_t MapRgb(uint8_t red, uint8_t green, uint8_t blue) {
  return (uint32_t{red} << 16) | (uint32_t{green} << 8) | blue;
}

Page BusyPage() {
  Page page;
  uint32_t state = 12345;
  for (uint8_t& pixel : page.pixels) {
    state = state * 1103515245u + 12345u;
    pixel = static_cast<uint8_t>((state >> 16) & 0x0F);
  }
  return page;
}

void BM_PageToWindowSurface(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0));
  const int height = static_cast<int>(state.range(1));
  const ScaleMode mode = state.range(2) != 0 ? ScaleMode::Sharp : ScaleMode::Integer;
  const Page page = BusyPage();
  const Dac dac;
  const int pitchBytes = width * 4;
  std::vector<uint8_t> surface(static_cast<size_t>(pitchBytes) * height);
  const PixelTarget target{surface.data(), pitchBytes, width, height, 4};
  for (auto _ : state) {
    PixelTable table{};
    for (int i = 0; i < kAttributeCount; ++i) {
      const Rgb6 level = dac.registers[static_cast<size_t>(i)];
      table[static_cast<size_t>(i)] =
          MapRgb(Level6To8(level.red), Level6To8(level.green), Level6To8(level.blue));
    }
    const PageViewport viewport = FitPage(width, height, mode);
    ScalePage(page.pixels, table, target, viewport);
    FillBars(target, viewport, MapRgb(0, 0, 0));
    DrawPointerArrow(target, viewport, 320, 240, MapRgb(0, 0, 0), MapRgb(255, 255, 255));
    benchmark::DoNotOptimize(surface.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(surface.size()));
}
// Whole scales (the third argument 0): 1x, the default window at 2x, a 1080p full
// screen (2x with bars), 3x. Sharp scaling (1): a 1366 x 768 laptop's window at 1.5x
// and a 1080p full screen at 2.25x. The page is noise, no two rows alike: every seam
// row is a blend, which a real screen's plain rows spare.
BENCHMARK(BM_PageToWindowSurface)
    ->ArgNames({"width", "height", "sharp"})
    ->Args({640, 480, 0})
    ->Args({1280, 960, 0})
    ->Args({1920, 1080, 0})
    ->Args({1920, 1440, 0})
    ->Args({960, 720, 1})
    ->Args({1920, 1080, 1})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace twofold::bench
