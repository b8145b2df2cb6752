#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "host/host.h"
#include "host/output/page_scaler.h"
#include "host/output/square_wave.h"
#include "host/policy/page_viewport.h"

namespace twofold::testing {
namespace {

constexpr int kRate = 48000;
constexpr int16_t kAmplitude = 4000;

TEST(SquareWaveTest, ManyShortTonesAddUpToTheExactLength) {
  // 1000 tones of 1/70 s each do not fall on sample boundaries; rounding each one on
  // its own would drift by hundreds of samples.
  SquareWave wave(kRate, kAmplitude);
  std::vector<int16_t> samples;
  constexpr int64_t kToneMicroseconds = 14286;
  for (int i = 0; i < 1000; ++i) wave.AppendTone(440 + i % 7, kToneMicroseconds, samples);
  const int64_t exact = (1000 * kToneMicroseconds * kRate + 500000) / 1000000;
  EXPECT_EQ(static_cast<int64_t>(samples.size()), exact);
  EXPECT_EQ(wave.samplesWritten(), exact);
}

TEST(SquareWaveTest, SquareOfTheRightPeriodWithThePhaseCarriedAcrossTones) {
  SquareWave wave(kRate, kAmplitude);
  std::vector<int16_t> whole;
  wave.AppendTone(1000, 10000, whole);  // 480 samples, 48 per cycle
  SquareWave split(kRate, kAmplitude);
  std::vector<int16_t> pieces;
  split.AppendTone(1000, 3000, pieces);  // cut mid-cycle: 144 samples, 3 cycles
  split.AppendTone(1000, 1010, pieces);
  split.AppendTone(1000, 5990, pieces);
  ASSERT_EQ(whole.size(), 480u);
  EXPECT_EQ(pieces, whole);
  for (size_t i = 0; i < whole.size(); ++i) {
    const bool high = i % 48 < 24;
    ASSERT_EQ(whole[i], high ? kAmplitude : -kAmplitude) << "sample " << i;
  }
}

TEST(SquareWaveTest, SilenceIsZeroAndKeepsTheTimeline) {
  SquareWave wave(kRate, kAmplitude);
  std::vector<int16_t> samples;
  wave.AppendTone(0, 250000, samples);
  wave.AppendTone(500, 250000, samples);
  ASSERT_EQ(samples.size(), 24000u);
  for (size_t i = 0; i < 12000; ++i) ASSERT_EQ(samples[i], 0);
  EXPECT_EQ(samples[12000], kAmplitude);
}

TEST(SquareWaveTest, RestartBeginsANewTimeline) {
  SquareWave wave(kRate, kAmplitude);
  std::vector<int16_t> samples;
  wave.AppendTone(440, 10, samples);  // half a sample: rounds to 0 or 1
  const size_t before = samples.size();
  wave.Restart();
  wave.AppendTone(440, 1000000, samples);
  EXPECT_EQ(samples.size() - before, 48000u);
  EXPECT_EQ(wave.samplesWritten(), 48000);
}

}  // namespace
}  // namespace twofold::testing

namespace twofold::testing {
namespace {

// A 2x page in a 1300 x 970 window surface: bars of 10 pixels left and right, 5 above
// and below.
struct Surface {
  static constexpr int kWidth = 1300;
  static constexpr int kHeight = 970;
  std::vector<uint32_t> pixels = std::vector<uint32_t>(kWidth * kHeight, 0xDEADBEEF);
  PixelTarget target{reinterpret_cast<uint8_t*>(pixels.data()), kWidth * 4, kWidth, kHeight, 4};
  uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * kWidth + x]; }
};

PixelTable Table() {
  PixelTable table{};
  for (int i = 0; i < 16; ++i) table[i] = 0xFF000000u | static_cast<uint32_t>(i * 0x111111);
  return table;
}

TEST(ScalePageTest, EachPagePixelBecomesABlockInsideTheBars) {
  Surface surface;
  const PageViewport viewport = FitPage(Surface::kWidth, Surface::kHeight);
  ASSERT_EQ(viewport.scale, 2);
  ASSERT_EQ(viewport.left, 10);
  ASSERT_EQ(viewport.top, 5);
  std::vector<uint8_t> page(kPageWidth * kPageHeight, 1);
  page[0] = 7;
  page[kPageWidth * kPageHeight - 1] = 15;
  page[kPageWidth * 100 + 200] = 0x2C;  // stray high bits are ignored: attribute 12
  ScalePage(page, Table(), surface.target, viewport);
  FillBars(surface.target, viewport, 0);
  const PixelTable table = Table();
  for (int dy = 0; dy < 2; ++dy) {
    for (int dx = 0; dx < 2; ++dx) {
      EXPECT_EQ(surface.at(10 + dx, 5 + dy), table[7]);
      EXPECT_EQ(surface.at(10 + 1278 + dx, 5 + 958 + dy), table[15]);
      EXPECT_EQ(surface.at(10 + 400 + dx, 5 + 200 + dy), table[12]);
    }
  }
  EXPECT_EQ(surface.at(12, 5), table[1]);
  EXPECT_EQ(surface.at(9, 5), 0u);     // left bar
  EXPECT_EQ(surface.at(1290, 5), 0u);  // right bar
  EXPECT_EQ(surface.at(10, 4), 0u);    // top bar
  EXPECT_EQ(surface.at(10, 965), 0u);  // bottom bar
  EXPECT_EQ(surface.at(1289, 964), table[15]);
}

TEST(ScalePageTest, ASurfaceSmallerThanThePageIsClippedNotOverrun) {
  // 100 x 50 pixels in a buffer with room to spare: nothing beyond is written.
  std::vector<uint32_t> pixels(200 * 60, 0xDEADBEEF);
  PixelTarget target{reinterpret_cast<uint8_t*>(pixels.data()), 200 * 4, 100, 50, 4};
  std::vector<uint8_t> page(kPageWidth * kPageHeight, 3);
  ScalePage(page, Table(), target, FitPage(100, 50));
  EXPECT_EQ(pixels[49 * 200 + 99], Table()[3]);
  EXPECT_EQ(pixels[49 * 200 + 100], 0xDEADBEEFu);
  EXPECT_EQ(pixels[50 * 200], 0xDEADBEEFu);
}

TEST(DrawPointerArrowTest, TipOnTheHotSpotOutlinedAndClippedToThePage) {
  Surface surface;
  const PageViewport viewport = FitPage(Surface::kWidth, Surface::kHeight);
  std::vector<uint8_t> page(kPageWidth * kPageHeight, 0);
  ScalePage(page, Table(), surface.target, viewport);
  FillBars(surface.target, viewport, 0);
  DrawPointerArrow(surface.target, viewport, 100, 50, 0xFF000000u, 0xFFFFFFFFu);
  auto pagePixel = [&](int x, int y) { return surface.at(10 + 2 * x, 5 + 2 * y); };
  EXPECT_EQ(pagePixel(100, 50), 0xFF000000u);  // the tip: outline
  EXPECT_EQ(pagePixel(101, 52), 0xFFFFFFFFu);  // inside: fill
  EXPECT_EQ(pagePixel(99, 50), Table()[0]);    // left of the tip: untouched
  EXPECT_EQ(pagePixel(101, 50), Table()[0]);
  // At the bottom-right corner only the tip shows; the bars stay black.
  DrawPointerArrow(surface.target, viewport, 639, 479, 0xFF000000u, 0xFFFFFFFFu);
  EXPECT_EQ(pagePixel(639, 479), 0xFF000000u);
  EXPECT_EQ(surface.at(1290, 964), 0u);
  EXPECT_EQ(surface.at(1289, 965), 0u);
}

}  // namespace
}  // namespace twofold::testing
