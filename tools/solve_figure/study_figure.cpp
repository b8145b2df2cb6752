/*
 * Draws a study's results into one 800 x 520 RGB picture: title, subtitle, a bar of the verdicts
 * and a stacked chart of the times. StudyFigure owns a single Canvas and hands it by reference
 * from one drawing step to the next, so whatever is drawn later covers what was there. The bar
 * takes its totals from Summarize, while the chart counts the rows itself. Text is made of small
 * filled rectangles, so all drawing after the first white ends in Canvas::Fill, and Take gives the
 * finished pixels away as the last step.
 */
#include "tools/solve_figure/study_figure.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>

#include "screen/font.h"

namespace twofold::solve {

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 520;

struct Colour {
  uint8_t r = 0;
  uint8_t g = 0;
  uint8_t b = 0;
};

constexpr Colour kPaper{255, 255, 255};
constexpr Colour kInk{20, 20, 20};
constexpr Colour kWinnable{40, 150, 60};
constexpr Colour kLost{190, 50, 40};
constexpr Colour kUnknown{170, 170, 170};
constexpr Colour kFaint{225, 225, 225};

class Canvas {
 public:
  Canvas() {
    image_.width = kWidth;
    image_.height = kHeight;
    // Three bytes a pixel, row by row; Fill's index relies on this layout.
    image_.rgb.assign(static_cast<size_t>(kWidth) * kHeight * 3, 255);
  }
  // The rectangle is cut to the canvas, so callers may pass one that crosses an edge, and a zero
  // or negative width or height draws nothing.
  void Fill(int x, int y, int w, int h, Colour colour) {
    for (int row = std::max(0, y); row < std::min(kHeight, y + h); ++row) {
      for (int column = std::max(0, x); column < std::min(kWidth, x + w); ++column) {
        uint8_t* pixel = &image_.rgb[(static_cast<size_t>(row) * kWidth + column) * 3];
        pixel[0] = colour.r;
        pixel[1] = colour.g;
        pixel[2] = colour.b;
      }
    }
  }
  // Text in the game's 8 x 16 font, each pixel scale times.
  void Text(int x, int y, const std::string& text, Colour colour, int scale = 1) {
    for (size_t i = 0; i < text.size(); ++i) {
      // The cast keeps a character above 127 from becoming a negative index where char is signed.
      const GlyphRows& glyph = kFontGlyphs[static_cast<uint8_t>(text[i])];
      for (int row = 0; row < kGlyphHeight; ++row) {
        for (int bit = 0; bit < kGlyphWidth; ++bit) {
          // The leftmost pixel of a glyph row is its top bit, so bit 0 tests 0x80 and bit 7 tests
          // 0x01.
          if ((glyph[row] & (0x80 >> bit)) == 0) continue;
          Fill(x + (static_cast<int>(i) * kGlyphWidth + bit) * scale, y + row * scale, scale, scale,
               colour);
        }
      }
    }
  }
  // Moves the pixels out, so nothing may be drawn on the canvas afterwards: Fill clips against the
  // constants, not against the buffer's real size.
  RgbImage Take() { return std::move(image_); }

 private:
  RgbImage image_;
};

std::string Percent(double share) {
  char text[16] = {};
  std::snprintf(text, sizeof text, "%.1f %%", 100 * share);
  return text;
}

// The verdicts as a bar across the width, the interval as a bracket above it.
void WinnabilityBar(Canvas& canvas, const StudySummary& summary) {
  const int x = 40;
  const int y = 110;
  const int width = kWidth - 80;
  const int height = 40;
  // At least 1, so that a study without deals does not divide by zero; a double, so that the
  // shares below keep their fractions.
  const double n = std::max(1, summary.deals);
  // The bar is 720 pixels wide: 1 winnable deal of 3 gives 240. Only the two outer parts are
  // rounded and the unknown part takes what is left, so the bar is filled without a gap.
  const int won = static_cast<int>(std::lround(width * summary.winnable / n));
  const int lost = static_cast<int>(std::lround(width * summary.notWinnable / n));
  canvas.Fill(x, y, won, height, kWinnable);
  canvas.Fill(x + won, y, width - won - lost, height, kUnknown);
  canvas.Fill(x + width - lost, y, lost, height, kLost);
  const int low = x + static_cast<int>(std::lround(width * summary.winnability.low));
  const int high = x + static_cast<int>(std::lround(width * summary.winnability.high));
  // At least 2 pixels wide, so that a very narrow interval can still be seen.
  canvas.Fill(low, y - 14, std::max(2, high - low), 2, kInk);
  canvas.Fill(low, y - 14, 2, 10, kInk);
  canvas.Fill(high - 2, y - 14, 2, 10, kInk);
  canvas.Text(x, y - 40,
              "winnable " + Percent(summary.winnable / n) + ", 95 % interval " +
                  Percent(summary.winnability.low) + " to " + Percent(summary.winnability.high) +
                  " (Wilson, unknown deals counted both ways)",
              kInk);
  canvas.Text(x, y + height + 8, std::to_string(summary.winnable) + " winnable", kWinnable);
  canvas.Text(x + 260, y + height + 8, std::to_string(summary.unknown) + " unknown", kInk);
  const std::string lostText = std::to_string(summary.notWinnable) + " not winnable";
  // Right-aligned with the bar: a character is 8 pixels wide at scale 1.
  canvas.Text(x + width - 8 * static_cast<int>(lostText.size()), y + height + 8, lostText, kLost);
}

// Deals by the time to their verdict, in bands 1 ms, 10 ms ... wide, stacked by
// verdict; the unknown ones in a band of their own at the bound.
void TimeBands(Canvas& canvas, const std::vector<StudyRow>& rows, double boundSeconds) {
  constexpr int kBands = 6;  // under 1 ms, 1-10 ms, 10-100 ms, 0.1-1 s, 1-10 s, unknown
  std::array<std::array<int, 3>, kBands> counts{};
  for (const StudyRow& row : rows) {
    int band = kBands - 1;
    if (row.verdict != solver::Verdict::Unknown) {
      // The exponent picks the band: 0.05 s has log10 -1.3, plus 3 is 1.7, floored 1, plus 1 gives
      // band 2, 10-100 ms. The 1e-6 keeps a time of zero away from log10, and the clamp puts 10 s
      // and more into the 1-10 s band, leaving the last one to unknown deals.
      band =
          std::clamp(static_cast<int>(std::floor(std::log10(std::max(row.seconds, 1e-6)) + 3)) + 1,
                     0, kBands - 2);
    }
    // The verdict's number is the index here, so it must stay below 3 and agree with the order of
    // the colours further down.
    ++counts[band][static_cast<int>(row.verdict)];
  }
  // Starts at 1 because the bar heights are divided by it, even when there are no rows.
  int most = 1;
  for (const auto& band : counts) most = std::max(most, band[0] + band[1] + band[2]);
  const int x = 60;
  const int top = 230;
  const int bottom = 460;
  const int bandWidth = (kWidth - 100) / kBands;
  canvas.Text(40, top - 30, "deals by the time to a verdict (one core each)", kInk);
  for (int line = 0; line <= 4; ++line) {
    const int y = bottom - (bottom - top) * line / 4;
    canvas.Fill(x - 4, y, kWidth - 100 + 8, 1, kFaint);
    // Whole deals, rounded down: with 10 deals in the fullest band the labels read 0, 2, 5, 7, 10.
    canvas.Text(4, y - 8, std::to_string(most * line / 4), kInk);
  }
  static constexpr std::array<const char*, kBands> kNames{"< 1 ms",  "1-10 ms", "10-100 ms",
                                                          "0.1-1 s", "1-10 s",  "unknown"};
  for (int band = 0; band < kBands; ++band) {
    int y = bottom;
    const std::array<Colour, 3> colours{kWinnable, kLost, kUnknown};
    for (int verdict = 0; verdict < 3; ++verdict) {
      // A band with a few deals still shows.
      const int count = counts[band][verdict];
      // The fullest band is 230 pixels high. One deal of 500 would come to 0 by integer division
      // and is raised to 2.
      const int h = count == 0 ? 0 : std::max(2, (bottom - top) * count / most);
      canvas.Fill(x + band * bandWidth + 8, y - h, bandWidth - 16, h, colours[verdict]);
      // The next verdict stands on top of this one.
      y -= h;
    }
    const std::string name =
        band == kBands - 1 ? "unknown at " + std::to_string(static_cast<int>(boundSeconds)) + " s"
                           : kNames[band];
    canvas.Text(x + band * bandWidth + 8, bottom + 8, name, kInk);
  }
}

}  // namespace

RgbImage StudyFigure(const std::vector<StudyRow>& rows, double boundSeconds) {
  Canvas canvas;
  canvas.Fill(0, 0, kWidth, kHeight, kPaper);
  const StudySummary summary = Summarize(rows, boundSeconds);
  canvas.Text(40, 16, "Can a Twofold deal be won?", kInk, 2);
  char subtitle[160] = {};
  std::snprintf(subtitle, sizeof subtitle,
                "%d deals drawn as the game draws them; twofold-solve, %g s a deal; median %.3f s",
                summary.deals, boundSeconds, summary.medianSeconds);
  canvas.Text(40, 52, subtitle, kInk);
  WinnabilityBar(canvas, summary);
  TimeBands(canvas, rows, boundSeconds);
  return canvas.Take();
}

}  // namespace twofold::solve
