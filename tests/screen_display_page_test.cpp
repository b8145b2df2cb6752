// Lines, boxes, pixels and the flood fill on a bare page.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "screen/page.h"

namespace twofold::testing {
namespace {

using Point = std::pair<int, int>;

// Scans the whole page through GetPixel and gathers the points that hold the attribute, so a test
// can compare everything drawn against an expected shape and catch stray pixels as well as missing
// ones. Asking for attribute 0 yields the untouched pixels.
std::set<Point> PixelsOf(const Page& page, int attribute) {
  std::set<Point> found;
  for (int y = 0; y < kPageHeight; ++y) {
    for (int x = 0; x < kPageWidth; ++x) {
      if (GetPixel(page, x, y) == attribute) found.insert({x, y});
    }
  }
  return found;
}

// Both corners are included, so 5..10 by 5..10 gives 6 x 6 = 36 points. The corners must come in
// ascending order: a reversed pair gives an empty set, unlike the drawing calls under test.
std::set<Point> Rectangle(int left, int top, int right, int bottom) {
  std::set<Point> points;
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) points.insert({x, y});
  }
  return points;
}

class PageTest : public ::testing::Test {
 protected:
  std::unique_ptr<Page> owned_ = std::make_unique<Page>();
  // Bound to the object that owned_ holds, so it must stay declared after owned_; members are
  // initialised in declaration order.
  Page& page = *owned_;
};

TEST_F(PageTest, FillBoxFillsTheSameRectangleWhateverTheCornerOrder) {
  const std::set<Point> expected = Rectangle(5, 5, 10, 10);
  for (const auto& [a, b] : {std::pair{Point{5, 5}, Point{10, 10}},
                             {Point{10, 10}, Point{5, 5}},
                             {Point{10, 5}, Point{5, 10}},
                             {Point{5, 10}, Point{10, 5}}}) {
    // Without this clear, pixels left by the previous corner order would satisfy the checks even
    // if the next call drew nothing.
    ClearPage(page);
    FillBox(page, a.first, a.second, b.first, b.second, 9);
    EXPECT_EQ(PixelsOf(page, 9), expected);
    EXPECT_EQ(PixelsOf(page, 9).size(), 36u);
  }
}

TEST_F(PageTest, DrawingIsClippedAtTheScreenEdge) {
  // Only the part from (0,0) to (3,3) is on the page, 16 pixels out of a 9 x 9 box.
  FillBox(page, -5, -5, 3, 3, 4);
  EXPECT_EQ(PixelsOf(page, 4), Rectangle(0, 0, 3, 3));

  ClearPage(page);
  DrawBox(page, 630, 470, 700, 500, 6);
  // The right edge at x = 700 and the bottom edge at y = 500 are off the page. Clipping must drop
  // them, not pull them in to 639 and 479, so only the top and left edges remain, cut at the
  // page's limits.
  std::set<Point> expected = Rectangle(630, 470, 639, 470);
  for (const Point& p : Rectangle(630, 470, 630, 479)) expected.insert(p);
  EXPECT_EQ(PixelsOf(page, 6), expected);

  // The version counts as a sign of change, so calls that touch no pixel must leave it equal to
  // this value.
  const uint64_t before = page.version;
  FillBox(page, 700, 10, 800, 20, 3);
  SetPixel(page, -1, 5, 3);
  SetPixel(page, 640, 5, 3);
  EXPECT_TRUE(PixelsOf(page, 3).empty());
  EXPECT_EQ(page.version, before) << "nothing drawn, nothing to present";
}

TEST_F(PageTest, GetPixelIsMinusOneOffTheScreen) {
  SetPixel(page, 639, 479, 12);
  SetPixel(page, 0, 0, 7);
  EXPECT_EQ(GetPixel(page, 639, 479), 12);
  EXPECT_EQ(GetPixel(page, 0, 0), 7);
  // Each coordinate needs its own check. Pixels are stored row by row, so (640,0) would otherwise
  // land on the offset of (0,1), and (99999,5) on a pixel far down the page.
  for (const Point& p :
       {Point{640, 0}, Point{-1, 0}, Point{0, 480}, Point{0, -1}, Point{99999, 5}}) {
    EXPECT_EQ(GetPixel(page, p.first, p.second), -1) << p.first << "," << p.second;
  }
}

TEST_F(PageTest, ABoxGivenAsAnOffsetCoversOneMorePixelThanTheOffset) {
  // Corners are inclusive, so an offset of 44 by 31 makes a box 45 pixels wide and 32 high.
  DrawBox(page, 100, 200, 100 + 44, 200 + 31, 8);
  const std::set<Point> edges = PixelsOf(page, 8);
  // The top and bottom rows have 45 pixels each; the two sides add 30 each because their corners
  // are already counted, 150 in all.
  EXPECT_EQ(edges.size(), 2u * 45 + 2u * 30);
  EXPECT_TRUE(edges.count({100, 200}) && edges.count({144, 231}) && edges.count({144, 200}));
  EXPECT_EQ(GetPixel(page, 101, 201), 0) << "the inside stays";
  EXPECT_EQ(GetPixel(page, 145, 200), 0);
}

TEST_F(PageTest, LinesIncludeBothEndsAndAreTheSameDrawnEitherWay) {
  struct Line {
    int x1, y1, x2, y2;
  };
  // The cases cover a single point, level, upright and diagonal lines, and shallow and steep
  // slopes. From (3,400) to (13,395) there are ten steps across and five up, so every odd step
  // falls exactly halfway between two rows; rounding that depended on the direction of travel
  // would give different pixels on the way back.
  for (const Line& l : {Line{10, 10, 10, 10}, Line{10, 20, 300, 20}, Line{40, 5, 40, 470},
                        Line{0, 0, 479, 479}, Line{5, 7, 200, 66}, Line{600, 3, 580, 400},
                        Line{3, 400, 13, 395}, Line{100, 100, 103, 101}}) {
    ClearPage(page);
    DrawLine(page, l.x1, l.y1, l.x2, l.y2, 11);
    const std::set<Point> forward = PixelsOf(page, 11);
    ClearPage(page);
    DrawLine(page, l.x2, l.y2, l.x1, l.y1, 11);
    const std::set<Point> backward = PixelsOf(page, 11);
    EXPECT_EQ(forward, backward) << l.x1 << "," << l.y1 << " " << l.x2 << "," << l.y2;
    EXPECT_TRUE(forward.count({l.x1, l.y1}) && forward.count({l.x2, l.y2}));
    // One pixel per step of the longer axis: no gaps, no doubled pixels.
    const size_t steps =
        static_cast<size_t>(std::max(std::abs(l.x2 - l.x1), std::abs(l.y2 - l.y1)));
    // From (5,7) to (200,66) the longer axis has 195 steps, so 196 pixels are expected, both ends
    // included.
    EXPECT_EQ(forward.size(), steps + 1);
  }
}

TEST_F(PageTest, ALineWithFarEndsDrawsOnlyWhatIsOnTheScreen) {
  DrawLine(page, -100000, 240, 100000, 240, 2);
  EXPECT_EQ(PixelsOf(page, 2), Rectangle(0, 240, 639, 240));
  ClearPage(page);
  // Crosses the page corner to corner, from far outside both ways.
  DrawLine(page, -1000, -1000, 2000, 2000, 3);
  // The line keeps x equal to y, so it is on the page from (0,0) to (479,479), which is 480
  // pixels. Clipping must not bend the slope.
  EXPECT_EQ(PixelsOf(page, 3).size(), 480u);
  EXPECT_EQ(GetPixel(page, 479, 479), 3);
}

TEST_F(PageTest, FloodFillStopsAtTheBorderAttribute) {
  FillBox(page, 120, 110, 130, 120, 14);  // other attributes inside are painted over
  DrawBox(page, 100, 100, 200, 150, 5);
  FloodFill(page, 150, 125, 2, 5);
  // The fill covers the 99 x 49 inside, including the block of attribute 14: only the border
  // attribute stops it, not a change of colour.
  EXPECT_EQ(PixelsOf(page, 2), Rectangle(101, 101, 199, 149));
  // The outline must survive whole: two rows of 101 and two sides of 49, 300 pixels.
  EXPECT_EQ(PixelsOf(page, 5).size(), 2u * 101 + 2u * 49);
  EXPECT_EQ(GetPixel(page, 99, 99), 0);
  EXPECT_EQ(GetPixel(page, 201, 125), 0);
}

TEST_F(PageTest, FloodFillFromTheBorderAttributePaintsNothing) {
  DrawBox(page, 100, 100, 200, 150, 5);
  const uint64_t before = page.version;
  // The start (100,120) lies on the left edge of the box, so it already holds the border attribute
  // and the fill has to end before painting.
  FloodFill(page, 100, 120, 2, 5);
  EXPECT_TRUE(PixelsOf(page, 2).empty());
  EXPECT_EQ(page.version, before);
}

TEST_F(PageTest, FloodFillOutsideABoxIsBoundedByTheScreenEdge) {
  DrawBox(page, 100, 100, 200, 150, 5);
  FloodFill(page, 0, 0, 3, 5);
  // The outline and its inside take up 101 x 51 = 5151 of the 307200 pixels; the fill gets the
  // other 302049.
  EXPECT_EQ(PixelsOf(page, 3).size(), 640u * 480 - 101 * 51);
  EXPECT_EQ(PixelsOf(page, 0), Rectangle(101, 101, 199, 149));
}

TEST_F(PageTest, FloodFillReachesEveryPixelOfAFullScreenAndOfAWindingPath) {
  // No pixel holds attribute 15, so the page edges are the only limit.
  FloodFill(page, 320, 240, 9, 15);
  EXPECT_EQ(PixelsOf(page, 9).size(), 640u * 480);

  // A serpentine: walls every other column, with the gap alternately at the bottom
  // and the top, so that the region is one path across the whole page.
  ClearPage(page);
  // Walls stand on the odd columns. At x = 1, 5, 9 the gap is at y = 479, and at x = 3, 7, 11 it
  // is at y = 0, so the fill must run the full height of each even column before it can pass to
  // the next. The last wall, x = 639, leaves (639,0) open as the end of the path.
  for (int x = 1; x < kPageWidth; x += 2) {
    if ((x / 2) % 2 == 0) {
      DrawLine(page, x, 0, x, kPageHeight - 2, 4);
    } else {
      DrawLine(page, x, 1, x, kPageHeight - 1, 4);
    }
  }
  FloodFill(page, 0, 0, 9, 4);
  EXPECT_EQ(GetPixel(page, 638, 100), 9) << "the far end of the path";
  EXPECT_TRUE(PixelsOf(page, 0).empty());
}

TEST_F(PageTest, FloodFillPassesThroughPixelsAlreadyOfTheFillAttribute) {
  DrawBox(page, 10, 10, 60, 60, 5);
  DrawLine(page, 11, 30, 59, 30, 2);  // splits the inside with the fill attribute
  FloodFill(page, 30, 20, 2, 5);
  // The start is above the line at y = 30. A fill that took its own attribute for pixels already
  // visited would stop there and leave rows 31 to 59 empty.
  EXPECT_EQ(PixelsOf(page, 2), Rectangle(11, 11, 59, 59));
}

// The fill written the plain way: a breadth-first walk over the four neighbours.
std::vector<uint8_t> ReferenceFill(const Page& page, int x, int y, int fill, int border) {
  std::vector<uint8_t> pixels(page.pixels.begin(), page.pixels.end());
  // A start on the border returns the page unchanged, as FloodFill must. The start itself is not
  // range-checked, so callers have to pass a point on the page.
  if (pixels[static_cast<size_t>(y * kPageWidth + x)] == border) return pixels;
  std::vector<bool> seen(pixels.size(), false);
  std::deque<Point> queue = {{x, y}};
  // Pixels are marked when queued, not when taken out, so none can enter the queue twice through
  // different neighbours.
  seen[static_cast<size_t>(y * kPageWidth + x)] = true;
  while (!queue.empty()) {
    const auto [px, py] = queue.front();
    queue.pop_front();
    pixels[static_cast<size_t>(py * kPageWidth + px)] = static_cast<uint8_t>(fill);
    for (const auto& [nx, ny] : {Point{px - 1, py}, {px + 1, py}, {px, py - 1}, {px, py + 1}}) {
      if (nx < 0 || nx >= kPageWidth || ny < 0 || ny >= kPageHeight) continue;
      const auto at = static_cast<size_t>(ny * kPageWidth + nx);
      // A pixel that already holds the fill attribute is still walked through; only the border and
      // earlier visits stop the walk.
      if (seen[at] || pixels[at] == border) continue;
      seen[at] = true;
      queue.push_back({nx, ny});
    }
  }
  return pixels;
}

TEST_F(PageTest, FloodFillMatchesAPlainWalkOnNoisyPages) {
  struct Case {
    int borderPercent;
    int fillPercent;  // pixels that hold the fill attribute before the fill
    int x, y;
  };
  // A fixed start value gives the same noise on every run, so a failure can be repeated.
  uint32_t state = 12345;
  const auto next = [&state] {
    // Unsigned arithmetic wraps by definition, which this generator relies on. The result is taken
    // from the upper 16 bits and reduced to 0..99.
    state = state * 1103515245u + 12345u;
    return (state >> 16) % 100;
  };
  for (const Case& c : {Case{5, 0, 320, 240}, Case{35, 0, 0, 0}, Case{45, 10, 639, 479},
                        Case{25, 30, 100, 400}, Case{55, 5, 320, 10}}) {
    for (uint8_t& pixel : page.pixels) {
      const uint32_t roll = next();
      // For the case with 45 and 10, rolls 0-44 become the border attribute 5, 45-54 the fill
      // attribute 2, and 55-99 the neutral 7.
      pixel = roll < static_cast<uint32_t>(c.borderPercent)                   ? 5
              : roll < static_cast<uint32_t>(c.borderPercent + c.fillPercent) ? 2
                                                                              : 7;
    }
    // Noise could have put a border pixel at the start, and then the fill would paint nothing and
    // the case would prove little.
    page.pixels[static_cast<size_t>(c.y * kPageWidth + c.x)] = 7;
    // Must be worked out before FloodFill, which changes the page in place.
    const std::vector<uint8_t> expected = ReferenceFill(page, c.x, c.y, 2, 5);
    FloodFill(page, c.x, c.y, 2, 5);
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), page.pixels.begin()))
        << "border " << c.borderPercent << "%, fill " << c.fillPercent << "%";
  }
}

}  // namespace
}  // namespace twofold::testing
