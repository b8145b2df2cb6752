// The title animation: the first sweep's four cursors, the pictures each sweep lays,
// the counter carried from pass to pass, and how a key or a button ends it.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/program.h"
#include "menus/settings_file.h"
#include "render/splash_sweeps.h"
#include "render/startup_splash.h"
#include "screen/page_rgb.h"
#include "tests/support/card_table.h"
#include "tests/support/test_host.h"
#include "tools/png/png_file.h"

namespace twofold::testing {
namespace {

// The twelve court pictures in the order the tile cycle names them.
constexpr std::array<SpriteId, 12> kCycle{
    SpriteId::SpadeJack, SpriteId::DiamondQueen, SpriteId::ClubKing,   SpriteId::DiamondJack,
    SpriteId::ClubQueen, SpriteId::HeartKing,    SpriteId::ClubJack,   SpriteId::HeartQueen,
    SpriteId::SpadeKing, SpriteId::HeartJack,    SpriteId::SpadeQueen, SpriteId::DiamondKing,
};
constexpr std::array<SpriteId, 3> kTripleC{SpriteId::HeartQueen, SpriteId::SpadeKing,
                                           SpriteId::ClubJack};
constexpr std::array<SpriteId, 3> kTripleD{SpriteId::SpadeQueen, SpriteId::DiamondKing,
                                           SpriteId::HeartJack};

constexpr int kTileWidth = 19;  // as large as the court pictures
constexpr int kTileHeight = 45;
constexpr int kPassCounterSteps = 2893;

// A solid picture, so that a pixel tells which picture lies on top there.
void SolidPicture(std::span<uint8_t> buffer, int attribute) {
  std::fill(buffer.begin(), buffer.end(), 0);
  buffer[0] = kTileWidth;
  buffer[2] = kTileHeight;
  const size_t rowBytes = SpriteRowBytes(kTileWidth);
  for (int y = 0; y < kTileHeight; ++y) {
    for (int plane = 0; plane < 4; ++plane) {
      if ((attribute & (1 << plane)) == 0) continue;
      for (int x = 0; x < kTileWidth; ++x) {
        buffer[4 + (static_cast<size_t>(y) * 4 + plane) * rowBytes + x / 8] |=
            static_cast<uint8_t>(0x80 >> (x % 8));
      }
    }
  }
}

// The attribute the solid picture of a court card is drawn in: 1 to 12.
int Colour(SpriteId picture) {
  return static_cast<int>(picture) + 1;
}

// Hands the splash one key at the first poll after the tile counter has reached a value.
class StoppingHost : public TestHost {
 public:
  std::function<bool()> stopNow;
  bool keySent = false;
  // A splash that never reaches its stop still ends, and the test then fails.
  int64_t giveUpAt = 2000LL * 1000000;
  void PollEvents(std::vector<HostEvent>& out) override {
    if (!keySent && ((stopNow && stopNow()) || now > giveUpAt)) {
      PressKey('q');
      keySent = true;
    }
    TestHost::PollEvents(out);
  }
};

class StartupSplashTest : public ::testing::Test {
 protected:
  StartupSplashTest() {
    p.machine.SetGraphicsMode();
    for (const SpriteId picture : kCycle) SolidPicture(p.sprites.Buffer(picture), Colour(picture));
  }

  // Runs the splash until a poll finds the counter at the value (a key then ends it).
  void RunUntilCounter(int value) {
    host.stopNow = [this, value] { return p.TileCounter == value; };
    StartupSplash(p.machine, p.sprites, p.TileCounter);
  }

  int Pixel(int x, int y) const { return p.machine.GetPixel(x, y); }

  StoppingHost host;
  std::unique_ptr<Program> owned_ = std::make_unique<Program>(host);
  Program& p = *owned_;
};

TEST(FirstSweepTest, FourCursorsCoverEveryCellInOneHundredNinetySixSteps) {
  FirstSweepCursors cursors;
  std::multiset<int> drawn;
  int steps = 0;
  while (FirstSweepGoesOn(cursors) && steps < 1000) {
    for (const int cell : cursors.cells) {
      ASSERT_GE(cell, 1) << "step " << steps;
      ASSERT_LE(cell, kSplashCellCount) << "step " << steps;
      drawn.insert(cell);
    }
    AdvanceFirstSweep(cursors);
    ++steps;
  }
  EXPECT_EQ(steps, 196);
  EXPECT_EQ(drawn.size(), 784u);
  for (int cell = 1; cell <= kSplashCellCount; ++cell) EXPECT_GT(drawn.count(cell), 0u) << cell;
}

TEST(FirstSweepTest, TheFirstStepsStartInTheCornersAndStepInward) {
  FirstSweepCursors cursors;
  EXPECT_EQ(cursors.cells, (std::array<int, 4>{1, 19, 248, 266}));
  AdvanceFirstSweep(cursors);
  // Each base one cell diagonally toward the middle.
  EXPECT_EQ(cursors.cells, (std::array<int, 4>{21, 37, 230, 246}));
  AdvanceFirstSweep(cursors);
  // Back toward the corner, first along the row.
  EXPECT_EQ(cursors.cells, (std::array<int, 4>{2, 18, 249, 265}));
  EXPECT_EQ(FirstSweepTile(1), (SplashTile{13, 4}));
  EXPECT_EQ(FirstSweepTile(19), (SplashTile{607, 4}));
  EXPECT_EQ(FirstSweepTile(248), (SplashTile{13, 433}));
  EXPECT_EQ(FirstSweepTile(266), (SplashTile{607, 433}));
}

TEST_F(StartupSplashTest, AnyButtonAlreadyHeldEndsItAfterTheClearAndBeforeAnyTile) {
  for (const MouseButton button : {MouseButton::Left, MouseButton::Right, MouseButton::Middle}) {
    SCOPED_TRACE(static_cast<int>(button));
    p.machine.FillBox(0, 0, 639, 479, 7);
    host.Button(button, true);
    StartupSplash(p.machine, p.sprites, p.TileCounter);
    EXPECT_EQ(p.TileCounter, 0);
    for (int y = 0; y < kPageHeight; y += 3) {
      for (int x = 0; x < kPageWidth; x += 3) ASSERT_EQ(Pixel(x, y), 0) << x << "," << y;
    }
    host.Button(button, false);
    p.machine.ReadPointerState();
  }
}

TEST_F(StartupSplashTest, AKeyWaitingAtTheStartIsTakenAndNoTileIsDrawn) {
  host.PressKey('a');
  StartupSplash(p.machine, p.sprites, p.TileCounter);
  EXPECT_EQ(p.TileCounter, 0);
  EXPECT_EQ(p.machine.ReadKey(), "");
}

TEST_F(StartupSplashTest, TheFirstStepLaysTheFourCornersWithTheFirstFourPictures) {
  RunUntilCounter(4);
  ASSERT_EQ(p.TileCounter, 4);
  const std::array<SplashTile, 4> corners{{{13, 4}, {607, 4}, {13, 433}, {607, 433}}};
  for (size_t k = 0; k < corners.size(); ++k) {
    const SplashTile& at = corners[k];
    EXPECT_EQ(Pixel(at.x, at.y), Colour(kCycle[k])) << k;
    EXPECT_EQ(Pixel(at.x + kTileWidth - 1, at.y + kTileHeight - 1), Colour(kCycle[k])) << k;
    EXPECT_EQ(Pixel(at.x - 1, at.y), 0) << k;
    EXPECT_EQ(Pixel(at.x + kTileWidth, at.y), 0) << k;
  }
  int covered = 0;
  for (const uint8_t pixel : p.machine.page().pixels) covered += pixel != 0;
  EXPECT_EQ(covered, 4 * kTileWidth * kTileHeight) << "only the four corner tiles";
}

// A key ends the splash within the step it arrives in, wherever the pass is, and the
// splash takes it: the tiles of that step are not drawn and the next reader finds none.
TEST_F(StartupSplashTest, AKeyEndsItAtTheNextStepAndIsTaken) {
  for (const int stopAt : {400, 784, 1000, 1500, 2000, 2400, kPassCounterSteps - 1}) {
    SCOPED_TRACE(stopAt);
    StoppingHost stepHost;
    auto program = std::make_unique<Program>(stepHost);
    program->machine.SetGraphicsMode();
    for (const SpriteId picture : kCycle) {
      SolidPicture(program->sprites.Buffer(picture), Colour(picture));
    }
    Program& q = *program;
    stepHost.stopNow = [&q, stopAt] { return q.TileCounter == stopAt; };
    StartupSplash(q.machine, q.sprites, q.TileCounter);
    EXPECT_TRUE(stepHost.keySent);
    EXPECT_EQ(q.TileCounter, stopAt);
    EXPECT_EQ(q.machine.ReadKey(), "");
  }
}

TEST_F(StartupSplashTest, ThePassEndsWithTheTopRowOfItsEighthSweepAndTheLastRowsOfTheNinth) {
  RunUntilCounter(kPassCounterSteps);
  ASSERT_EQ(p.TileCounter, kPassCounterSteps);
  // The eighth sweep's tiles come from the right edge with their mirrors from the left;
  // whichever of a column's two was drawn later stays, so the left half shows triple D
  // and the right half triple C, in the top row that the ninth sweep leaves alone.
  const int eighthSweepStart = 784 + 6 * 266;
  for (int column = 0; column < kSplashColumns; ++column) {
    const int x = kSplashLeft + kSplashPitch * column;
    const int fromRight = (kSplashRight - x) / kSplashPitch;  // the step its D tile came in
    const int fromLeft = column;                              // its C tile
    const bool leftHalf = fromRight > fromLeft;
    const int counter = eighthSweepStart + kSplashRows * std::max(fromRight, fromLeft);
    const SpriteId expected = leftHalf ? kTripleD[counter % 3] : kTripleC[counter % 3];
    EXPECT_EQ(Pixel(x, kSplashTop), Colour(expected)) << "x " << x;
    EXPECT_EQ(Pixel(x, 32), Colour(expected)) << "x " << x;
  }
  // The ninth sweep's last row, y = 33, right to left: its leftmost tile was the pass's
  // last.
  EXPECT_EQ(Pixel(12, 33), Colour(kCycle[(kPassCounterSteps - 1) % 12]));
  EXPECT_EQ(Pixel(606, 33), Colour(kCycle[(kPassCounterSteps - 19) % 12]));
}

TEST_F(StartupSplashTest, TheSecondPassStartsThePicturesWhereTheFirstStopped) {
  RunUntilCounter(kPassCounterSteps + 4);
  ASSERT_EQ(p.TileCounter, kPassCounterSteps + 4);
  // 2893 mod 12 = 1: the second pass's corners open with "diQn.s16", not "spJack.s16".
  const std::array<SplashTile, 4> corners{{{13, 4}, {607, 4}, {13, 433}, {607, 433}}};
  const std::array<SpriteId, 4> expected{SpriteId::DiamondQueen, SpriteId::ClubKing,
                                         SpriteId::DiamondJack, SpriteId::ClubQueen};
  for (size_t k = 0; k < corners.size(); ++k) {
    EXPECT_EQ(Pixel(corners[k].x, corners[k].y), Colour(expected[k])) << k;
  }
}

TEST_F(StartupSplashTest, TheCounterGoesBackToZeroOnlyAboveTwentyThousandAfterTheFirstSweep) {
  struct Case {
    int start;
    int stopAt;  // the first step of the second sweep
  };
  for (const Case c : {Case{19300, 1}, Case{19000, 19785}}) {
    SCOPED_TRACE(c.start);
    StoppingHost stepHost;
    auto program = std::make_unique<Program>(stepHost);
    program->machine.SetGraphicsMode();
    for (const SpriteId picture : kCycle) {
      SolidPicture(program->sprites.Buffer(picture), Colour(picture));
    }
    Program& q = *program;
    q.TileCounter = c.start;
    const int stopAt = c.stopAt;
    stepHost.stopNow = [&q, stopAt] { return q.TileCounter == stopAt; };
    StartupSplash(q.machine, q.sprites, q.TileCounter);
    EXPECT_EQ(q.TileCounter, c.stopAt);
    // The second sweep's first tile, right column top, took triple A's picture for
    // the counter one below.
    const std::array<SpriteId, 3> tripleA{SpriteId::HeartKing, SpriteId::DiamondJack,
                                          SpriteId::ClubQueen};
    EXPECT_EQ(q.machine.GetPixel(606, 1), Colour(tripleA[(c.stopAt - 1) % 3]));
  }
}

// Screenshots of the real pictures at a few moments, for the eye.
TEST(StartupSplashLook, ScreenshotsOfThePassAtSeveralMoments) {
  StoppingHost host;
  LoadShippedFiles(host);
  auto program = std::make_unique<Program>(host);
  Program& p = *program;
  p.machine.SetGraphicsMode();
  LoadSpriteSet(p.machine, p.sprites);
  LoadSettings(p);
  const std::vector<int> moments{120, 784, 1300, 1800, 2400, kPassCounterSteps + 300};
  size_t next = 0;
  bool written = true;
  host.stopNow = [&] {
    if (next < moments.size() && p.TileCounter >= moments[next]) {
      const std::string name = "splash_" + std::to_string(moments[next]) + ".png";
      written =
          written && KeepScreenshot(name, RgbImage{kPageWidth, kPageHeight,
                                                   PageToRgb(p.machine.page(), p.machine.dac())});
      ++next;
    }
    return next == moments.size();
  };
  StartupSplash(p.machine, p.sprites, p.TileCounter);
  EXPECT_TRUE(written);
  EXPECT_EQ(next, moments.size());
}

}  // namespace
}  // namespace twofold::testing
