#include <gtest/gtest.h>

#include <algorithm>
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

// A table whose colours differ in every channel, so that a blend shows in each.
PixelTable ColourfulTable() {
  PixelTable table{};
  for (uint32_t i = 0; i < 16; ++i) {
    table[i] = 0xFF000000u | ((i * 17) << 16) | (((15 - i) * 17) << 8) | ((i * 5 % 16) * 17);
  }
  return table;
}

uint32_t Channel(uint32_t pixel, int shift) {
  return (pixel >> shift) & 0xFF;
}

// The sharp-scaling contract, checked pixel by pixel against the page: a target pixel
// whose span lies inside one page pixel shows it exactly; a pixel across a seam is a
// mix, each channel between the channels of the (two or four) page pixels it covers;
// the bars are black. Returns how many pixels were seams.
int ExpectSharp(const std::vector<uint8_t>& page, const PixelTable& table,
                const std::vector<uint32_t>& pixels, int width, int height, const PageViewport& v) {
  int seams = 0;
  int failures = 0;
  for (int y = 0; y < height && failures < 5; ++y) {
    for (int x = 0; x < width && failures < 5; ++x) {
      const uint32_t shown = pixels[static_cast<size_t>(y) * width + x];
      const int dx = x - v.left;
      const int dy = y - v.top;
      if (dx < 0 || dy < 0 || dx >= v.width || dy >= v.height) {
        if (shown != 0) ++failures, ADD_FAILURE() << "bar pixel " << x << "," << y;
        continue;
      }
      // Page pixels under the span [dx, dx + 1) of the target.
      const int firstX = dx * 640 / v.width;
      const int lastX = ((dx + 1) * 640 - 1) / v.width;
      const int firstY = dy * 480 / v.height;
      const int lastY = ((dy + 1) * 480 - 1) / v.height;
      EXPECT_LE(lastX - firstX, 1);
      EXPECT_LE(lastY - firstY, 1);
      if (firstX == lastX && firstY == lastY) {
        if (shown != table[page[static_cast<size_t>(firstY) * 640 + firstX]]) {
          ++failures;
          ADD_FAILURE() << "block pixel " << x << "," << y << " is not its page pixel's colour";
        }
        continue;
      }
      ++seams;
      for (const int shift : {0, 8, 16}) {
        uint32_t low = 255;
        uint32_t high = 0;
        for (int py = firstY; py <= lastY; ++py) {
          for (int px = firstX; px <= lastX; ++px) {
            const uint32_t c = Channel(table[page[static_cast<size_t>(py) * 640 + px]], shift);
            low = std::min(low, c);
            high = std::max(high, c);
          }
        }
        const uint32_t c = Channel(shown, shift);
        if (c + 1 < low || c > high + 1) {
          ++failures;
          ADD_FAILURE() << "seam pixel " << x << "," << y << " channel " << shift << " is " << c
                        << ", not between " << low << " and " << high;
        }
      }
    }
  }
  return seams;
}

TEST(ScalePageTest, SharpScalingKeepsEveryPagePixelASolidBlockWithOneBlendedPixelAtMost) {
  std::vector<uint8_t> page(kPageWidth * kPageHeight);
  uint32_t state = 99;
  for (uint8_t& pixel : page) {
    state = state * 1103515245u + 12345u;
    pixel = static_cast<uint8_t>((state >> 16) & 0x0F);
  }
  const PixelTable table = ColourfulTable();
  struct Case {
    int width, height;
  };
  // 1.5 times, 1920 x 1080 (2.25 times, bars left and right), just short of twice, and
  // a window taller than 4:3.
  for (const Case c : {Case{960, 720}, Case{1920, 1080}, Case{1279, 960}, Case{1000, 1200}}) {
    SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height);
    const PageViewport viewport = FitPage(c.width, c.height, ScaleMode::Sharp);
    ASSERT_TRUE(viewport.sharp);
    std::vector<uint32_t> pixels(static_cast<size_t>(c.width) * c.height, 0xDEADBEEF);
    const PixelTarget target{reinterpret_cast<uint8_t*>(pixels.data()), c.width * 4, c.width,
                             c.height, 4};
    ScalePage(page, table, target, viewport);
    FillBars(target, viewport, 0);
    const int seams = ExpectSharp(page, table, pixels, c.width, c.height, viewport);
    EXPECT_GT(seams, 0);
  }
}

TEST(ScalePageTest, ASeamIsTheMixOfWhatItCoversByArea) {
  // Black and white columns at 1.5 times: target column 1 covers a third of page column
  // 0 and a third of column 1, half of each: mid grey. Target column 2 lies inside page
  // column 1, target column 3 inside page column 2.
  std::vector<uint8_t> page(kPageWidth * kPageHeight, 0);
  for (int y = 0; y < kPageHeight; ++y) page[static_cast<size_t>(y) * kPageWidth + 1] = 15;
  PixelTable table{};
  table[15] = 0xFFFFFF;
  const PageViewport viewport = FitPage(960, 720, ScaleMode::Sharp);
  std::vector<uint32_t> pixels(960 * 720, 0);
  ScalePage(page, table, {reinterpret_cast<uint8_t*>(pixels.data()), 960 * 4, 960, 720, 4},
            viewport);
  EXPECT_EQ(pixels[0], 0u);
  EXPECT_NEAR(static_cast<int>(Channel(pixels[1], 8)), 128, 1);
  EXPECT_EQ(pixels[2], 0xFFFFFFu);
  EXPECT_EQ(pixels[3], 0u);  // inside column 2
}

TEST(ScalePageTest, AtAWholeScaleSharpScalingDrawsExactlyWhatTheWholeScaleDoes) {
  // Twice the page with bars above and below: the largest 4:3 rectangle is 1280 x 960.
  constexpr int kWidth = 1280;
  constexpr int kHeight = 1000;
  std::vector<uint8_t> page(kPageWidth * kPageHeight);
  for (size_t i = 0; i < page.size(); ++i) page[i] = static_cast<uint8_t>(i * 7 % 16);
  std::vector<uint32_t> sharp(kWidth * kHeight, 1);
  std::vector<uint32_t> whole(kWidth * kHeight, 1);
  ASSERT_FALSE(FitPage(kWidth, kHeight, ScaleMode::Sharp).sharp);
  for (auto* pixels : {&sharp, &whole}) {
    const PixelTarget target{reinterpret_cast<uint8_t*>(pixels->data()), kWidth * 4, kWidth,
                             kHeight, 4};
    const PageViewport viewport =
        FitPage(kWidth, kHeight, pixels == &sharp ? ScaleMode::Sharp : ScaleMode::Integer);
    ScalePage(page, ColourfulTable(), target, viewport);
    FillBars(target, viewport, 0);
  }
  EXPECT_EQ(sharp, whole);
}

TEST(DrawPointerArrowTest, SharpScaledTheArrowsPixelsCoverTheirPagePixelsBlocks) {
  const PageViewport viewport = FitPage(960, 720, ScaleMode::Sharp);
  std::vector<uint32_t> pixels(960 * 720, 7);
  const PixelTarget target{reinterpret_cast<uint8_t*>(pixels.data()), 960 * 4, 960, 720, 4};
  DrawPointerArrow(target, viewport, 100, 50, 1, 2);
  auto at = [&](int x, int y) { return pixels[static_cast<size_t>(y) * 960 + x]; };
  // Page pixel (100, 50) begins at (150, 75); (101, 52) at (151, 78) and is 2 wide.
  EXPECT_EQ(at(150, 75), 1u);
  EXPECT_EQ(at(151, 75), 7u);  // page pixel 101 in row 50 is outside the arrow
  EXPECT_EQ(at(151, 78), 2u);
  EXPECT_EQ(at(152, 79), 2u);
  EXPECT_EQ(at(149, 75), 7u);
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
