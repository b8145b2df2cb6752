// The page operations the program leans on hardest: a flood fill over the whole screen
// and a text row of 80 characters.
#include <benchmark/benchmark.h>

#include <string>

#include "screen/page.h"
#include "screen/text_screen.h"

namespace twofold::bench {
namespace {

// Each pass fills with the other of two attributes, so that every pass paints the whole
// region anew.
void FillAlternately(benchmark::State& state, Page& page) {
  int fill = 1;
  for (auto _ : state) {
    FloodFill(page, 0, 0, fill, 15);
    fill = 3 - fill;
    benchmark::DoNotOptimize(page.pixels.data());
    benchmark::ClobberMemory();
  }
}

void BM_FloodFillEmptyPage(benchmark::State& state) {
  Page page;
  FillAlternately(state, page);
}
BENCHMARK(BM_FloodFillEmptyPage)->Unit(benchmark::kMicrosecond);

// The table's layout in outline: 13 rows of 10 card-sized boxes the fill must go around.
void BM_FloodFillAroundCards(benchmark::State& state) {
  Page page;
  for (int row = 0; row < 13; ++row) {
    for (int column = 0; column < 10; ++column) {
      const int left = 20 + column * 60;
      const int top = 8 + row * 36;
      DrawBox(page, left, top, left + 42, top + 30, 15);
    }
  }
  FillAlternately(state, page);
}
BENCHMARK(BM_FloodFillAroundCards)->Unit(benchmark::kMicrosecond);

void BM_PrintTextRow80(benchmark::State& state) {
  Page page;
  TextScreen text;
  std::string row;
  for (int i = 0; i < kTextColumns; ++i) row.push_back(static_cast<char>('!' + i % 90));
  for (auto _ : state) {
    text.row = 12;
    text.column = 1;
    PrintText(page, text, row, false);
    benchmark::DoNotOptimize(page.pixels.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PrintTextRow80)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace twofold::bench
