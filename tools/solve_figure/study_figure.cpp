/*
 * Draws a study's table as a picture of fixed size, in one of two layouts. StudyFigure shows a
 * sample of deals with its winnability interval; FirstDealsFigure shows a table that runs through
 * the seed values in order, with a map of them. Both paint on one Canvas from back to front, share
 * the TimeBands chart, and hand the image over at the end. Positions are plain pixel numbers, so
 * moving one part means checking its neighbours.
 */
#include "tools/solve_figure/study_figure.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>

#include "screen/font.h"
#include "tools/solve/first_deals.h"

namespace twofold::solve {

namespace {

// The parts below are placed by hand for this size, and some take their right edge from kWidth.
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
// For grid lines and for seed values that have no verdict to show.
constexpr Colour kFaint{225, 225, 225};

// Text is drawn through Fill, and Fill clips, so callers may draw past an edge without writing
// outside the image.
class Canvas {
 public:
  Canvas() {
    image_.width = kWidth;
    image_.height = kHeight;
    // Three bytes a pixel, row by row from the top left, all white to begin with.
    image_.rgb.assign(static_cast<size_t>(kWidth) * kHeight * 3, 255);
  }
  void Fill(int x, int y, int w, int h, Colour colour) {
    // The ranges are cut to the canvas, and a width or height of 0 or less draws nothing.
    for (int row = std::max(0, y); row < std::min(kHeight, y + h); ++row) {
      for (int column = std::max(0, x); column < std::min(kWidth, x + w); ++column) {
        // The pixel at column 2 of row 1 starts at byte (800 + 2) * 3 = 2406.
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
      // char may be signed, and without the cast a byte above 127 would become a negative index.
      const GlyphRows& glyph = kFontGlyphs[static_cast<uint8_t>(text[i])];
      for (int row = 0; row < kGlyphHeight; ++row) {
        for (int bit = 0; bit < kGlyphWidth; ++bit) {
          // The highest bit of a glyph's row is its leftmost pixel. Blank bits are skipped, so
          // what lies behind the text stays.
          if ((glyph[row] & (0x80 >> bit)) == 0) continue;
          Fill(x + (static_cast<int>(i) * kGlyphWidth + bit) * scale, y + row * scale, scale, scale,
               colour);
        }
      }
    }
  }
  // Moves the image out, so this has to be the last call on a canvas.
  RgbImage Take() { return std::move(image_); }

 private:
  RgbImage image_;
};

// Takes a share from 0 to 1: 0.987 gives "98.7 %".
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
  // At least 1, so a table with no deals gives shares of 0 instead of a division by zero.
  const double n = std::max(1, summary.deals);
  const int won = static_cast<int>(std::lround(width * summary.winnable / n));
  const int lost = static_cast<int>(std::lround(width * summary.notWinnable / n));
  canvas.Fill(x, y, won, height, kWinnable);
  // The unknown part takes what the two rounded parts leave, so the bar is filled exactly. With
  // 1000 deals, 700 winnable and 200 not, the widths are 504 and 144, and 72 are left.
  canvas.Fill(x + won, y, width - won - lost, height, kUnknown);
  canvas.Fill(x + width - lost, y, lost, height, kLost);
  const int low = x + static_cast<int>(std::lround(width * summary.winnability.low));
  const int high = x + static_cast<int>(std::lround(width * summary.winnability.high));
  // At least two pixels wide, so a very narrow interval can still be seen.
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
  // Aligned to the right edge by taking off 8 pixels for each character.
  canvas.Text(x + width - 8 * static_cast<int>(lostText.size()), y + height + 8, lostText, kLost);
}

// Deals by the time to their verdict, in bands 1 ms, 10 ms ... wide, stacked by
// verdict; the unknown ones in a band of their own at the bound.
void TimeBands(Canvas& canvas, const std::vector<StudyRow>& rows, double boundSeconds,
               int right = kWidth - 40) {
  // The last band is for unknown deals, so a time can fall in bands 0 to 4. kNames below must keep
  // the same order.
  constexpr int kBands = 6;  // under 1 ms, 1-10 ms, 10-100 ms, 0.1-1 s, 1-10 s, unknown
  std::array<std::array<int, 3>, kBands> counts{};
  for (const StudyRow& row : rows) {
    if (row.NeverDealt()) continue;
    int band = kBands - 1;
    if (row.verdict != solver::Verdict::Unknown) {
      // 0.05 s has a logarithm of about -1.3; adding 3 gives 1.7, the floor is 1, and one more
      // makes band 2, 10-100 ms. Times below 1 ms come out at 0 or less and are held at 0, and
      // long ones are held at band 4. The floor of 1e-6 keeps a time of 0 away from log10, which
      // would give minus infinity.
      band =
          std::clamp(static_cast<int>(std::floor(std::log10(std::max(row.seconds, 1e-6)) + 3)) + 1,
                     0, kBands - 2);
    }
    // The verdict's number is the column here, and the colours below are read by the same number,
    // so a change in the enum's order has to be followed there.
    ++counts[band][static_cast<int>(row.verdict)];
  }
  // Starts at 1 because the heights are divided by it, even for a table with no deals.
  int most = 1;
  for (const auto& band : counts) most = std::max(most, band[0] + band[1] + band[2]);
  const int x = 60;
  const int top = 230;
  const int bottom = 460;
  const int bandWidth = (right - x) / kBands;
  canvas.Text(40, top - 30, "deals by the time to a verdict (one core each)", kInk);
  for (int line = 0; line <= 4; ++line) {
    const int y = bottom - (bottom - top) * line / 4;
    canvas.Fill(x - 4, y, right - x + 8, 1, kFaint);
    // The labels are rounded down to whole deals: a highest band of 10 gives 0, 2, 5, 7 and 10.
    canvas.Text(4, y - 8, std::to_string(most * line / 4), kInk);
  }
  static constexpr std::array<const char*, kBands> kNames{"< 1 ms",  "1-10 ms", "10-100 ms",
                                                          "0.1-1 s", "1-10 s",  "unknown"};
  for (int band = 0; band < kBands; ++band) {
    // Each verdict's block stands on the one before it, so y climbs from the bottom line.
    int y = bottom;
    const std::array<Colour, 3> colours{kWinnable, kLost, kUnknown};
    for (int verdict = 0; verdict < 3; ++verdict) {
      // A band with a few deals still shows.
      const int count = counts[band][verdict];
      // With 1000 deals in the highest band, 3 deals would come to 230 * 3 / 1000 = 0 pixels and
      // are drawn 2 high.
      const int h = count == 0 ? 0 : std::max(2, (bottom - top) * count / most);
      canvas.Fill(x + band * bandWidth + 8, y - h, bandWidth - 16, h, colours[verdict]);
      y -= h;
    }
    char bound[32] = {};
    std::snprintf(bound, sizeof bound, "unknown at %g s", boundSeconds);
    // The bound is named just in the full-width chart; a narrower one has less room under each
    // band.
    const std::string name =
        band == kBands - 1 ? (right < kWidth - 40 ? "unknown" : bound) : kNames[band];
    // A name too long for its band goes on two lines, broken at its blank.
    const size_t fits = static_cast<size_t>((bandWidth - 8) / kGlyphWidth);
    // In the chart that ends at 500 a band is 73 pixels wide and fits 8 characters, so "10-100 ms"
    // becomes "10-100" above "ms".
    const size_t blank = name.rfind(' ');
    if (name.size() > fits && blank != std::string::npos) {
      canvas.Text(x + band * bandWidth + 8, bottom + 8, name.substr(0, blank), kInk);
      canvas.Text(x + band * bandWidth + 8, bottom + 24, name.substr(blank + 1), kInk);
    } else {
      canvas.Text(x + band * bandWidth + 8, bottom + 8, name, kInk);
    }
  }
}

std::string Thousands(int64_t number) {
  std::string digits = std::to_string(number);
  // Works from the right, so a comma put in does not shift the places still to come: 65536 gets
  // its one comma at 2.
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(at, ",");
  return digits;
}

struct FirstDealCounts {
  int winnable = 0;
  int notWinnable = 0;
  int unknown = 0;
  int neverDealt = 0;
  int unsolved = 0;  // seed values the table has no row for yet
};

FirstDealCounts CountFirstDeals(const std::vector<StudyRow>& rows) {
  FirstDealCounts counts;
  for (const StudyRow& row : rows) {
    // Tested first, so a row without a time of day counts as never dealt whatever its verdict
    // says, and each row lands in one count.
    if (row.NeverDealt()) {
      ++counts.neverDealt;
    } else if (row.verdict == solver::Verdict::Winnable) {
      ++counts.winnable;
    } else if (row.verdict == solver::Verdict::NotWinnable) {
      ++counts.notWinnable;
    } else {
      ++counts.unknown;
    }
  }
  // Right for a table with one row a seed value, which is what IsFirstDealTable establishes.
  counts.unsolved = kSeedValues - static_cast<int>(rows.size());
  return counts;
}

// Every first deal along the width: winnable, unknown, not winnable, then the seed
// values not yet solved.
void FirstDealsBar(Canvas& canvas, const FirstDealCounts& counts) {
  const int x = 40;
  const int y = 110;
  const int width = kWidth - 80;
  const int height = 40;
  const double n = kSeedValues;
  const auto part = [&](int count) { return static_cast<int>(std::lround(width * count / n)); };
  int at = x;
  // Each part begins where the last one ended, so there are no gaps. Values never dealt share the
  // faint last part with those not yet solved.
  for (const auto& [count, colour] :
       {std::pair{counts.winnable, kWinnable}, std::pair{counts.unknown, kUnknown},
        std::pair{counts.notWinnable, kLost},
        std::pair{counts.unsolved + counts.neverDealt, kFaint}}) {
    canvas.Fill(at, y, part(count), height, colour);
    at += part(count);
  }
  canvas.Text(x, y + height + 8, Thousands(counts.winnable) + " winnable", kWinnable);
  canvas.Text(x + 200, y + height + 8, Thousands(counts.unknown) + " unknown", kInk);
  canvas.Text(x + 380, y + height + 8, Thousands(counts.notWinnable) + " not winnable", kLost);
  // Once the table has a row for each seed value, this label is left out.
  if (counts.unsolved > 0) {
    const std::string left = Thousands(counts.unsolved) + " not yet solved";
    canvas.Text(x + width - 8 * static_cast<int>(left.size()), y + height + 8, left, kInk);
  }
}

// The seed values as a square, 256 a row from 0 at the top left, each a pixel pair in
// its verdict's colour.
void SeedMap(Canvas& canvas, const std::vector<StudyRow>& rows, int x, int y) {
  canvas.Text(x, y - 30, "each seed value, 256 a row", kInk);
  // The faint ground stays visible where the table has no row yet, while values never dealt are
  // painted over in the paper's colour.
  canvas.Fill(x, y, 256, 256, kFaint);
  for (const StudyRow& row : rows) {
    const Colour colour = row.NeverDealt()                              ? kPaper
                          : row.verdict == solver::Verdict::Winnable    ? kWinnable
                          : row.verdict == solver::Verdict::NotWinnable ? kLost
                                                                        : kUnknown;
    // Seed 1000 lands in column 1000 % 256 = 232 of row 1000 / 256 = 3.
    canvas.Fill(x + row.seed % 256, y + row.seed / 256, 1, 1, colour);
  }
}

}  // namespace

// Row i must hold seed i, so a table that stops early still passes, but one with a gap or another
// order does not. An empty table is refused, as nothing shows which kind it is.
bool IsFirstDealTable(const std::vector<StudyRow>& rows) {
  for (size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].seed != static_cast<int>(i)) return false;
  }
  return !rows.empty();
}

RgbImage FirstDealsFigure(const std::vector<StudyRow>& rows, double boundSeconds) {
  Canvas canvas;
  canvas.Fill(0, 0, kWidth, kHeight, kPaper);
  const FirstDealCounts counts = CountFirstDeals(rows);
  canvas.Text(40, 16, "Can a Twofold deal be won?", kInk, 2);
  // Seed values that no time of day gives are left out of the total, since no player can meet
  // them.
  const int deals = kSeedValues - counts.neverDealt;
  canvas.Text(40, 52,
              Thousands(counts.winnable) + " of " + Thousands(deals) +
                  " new-game deals can be won by a player who knows",
              kInk);
  // Deals the search gave up on and deals it has not reached are added together here as not yet
  // settled; the bar below shows them apart.
  canvas.Text(
      40, 70,
      "the stock's order (" + Thousands(counts.notWinnable) + " not winnable, " +
          Thousands(counts.unknown + counts.unsolved) + " not yet settled); " +
          (counts.unsolved == 0 ? std::string("every one solved")
                                : Thousands(static_cast<int64_t>(rows.size())) + " solved so far"),
      kInk);
  FirstDealsBar(canvas, counts);
  // The chart ends at 500 and its grid lines at 504, which is where the map begins: 800 - 40 -
  // 256.
  TimeBands(canvas, rows, boundSeconds, 500);
  SeedMap(canvas, rows, kWidth - 40 - 256, 230);
  return canvas.Take();
}

RgbImage StudyFigure(const std::vector<StudyRow>& rows, double boundSeconds) {
  Canvas canvas;
  canvas.Fill(0, 0, kWidth, kHeight, kPaper);
  const StudySummary summary = Summarize(rows, boundSeconds);
  canvas.Text(40, 16, "Can a Twofold deal be won?", kInk, 2);
  char subtitle[160] = {};
  // The bound printed is the one passed in, which also goes to Summarize and to the label of the
  // unknown band. A text too long for the buffer is cut, not overrun.
  std::snprintf(subtitle, sizeof subtitle,
                "%d deals drawn as the game draws them; twofold-solve, %g s a deal; median %.3f s",
                summary.deals, boundSeconds, summary.medianSeconds);
  canvas.Text(40, 52, subtitle, kInk);
  WinnabilityBar(canvas, summary);
  TimeBands(canvas, rows, boundSeconds);
  return canvas.Take();
}

}  // namespace twofold::solve
