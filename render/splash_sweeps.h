// The geometry of the title animation: its 19 x 14 tile grid, the numbered cells of the
// first sweep and the four cursors that fill them from the corners inward.
#pragma once

#include <array>

namespace twofold {

inline constexpr int kSplashColumns = 19;
inline constexpr int kSplashRows = 14;
inline constexpr int kSplashCellCount = kSplashColumns * kSplashRows;  // 266
inline constexpr int kSplashPitch = 33;
inline constexpr int kSplashLeft = 12;  // x of the first column, 606 the last
inline constexpr int kSplashTop = 1;    // y of the first row, 430 the last
inline constexpr int kSplashRight = kSplashLeft + kSplashPitch * (kSplashColumns - 1);
inline constexpr int kSplashBottom = kSplashTop + kSplashPitch * (kSplashRows - 1);

struct SplashTile {
  int x = 0;
  int y = 0;
  friend bool operator==(const SplashTile&, const SplashTile&) = default;
};

// Cell 1-266 of the first sweep, numbered row by row; it sits one pixel right of and
// three below the grid the other sweeps use.
SplashTile FirstSweepTile(int cell);

// The four cursors of the first sweep: 1 top left, 2 top right, 3 bottom left, 4 bottom
// right. Each moves its base one cell diagonally inward and then walks back along the
// edges of a growing square; the direction is one value shared by all four.
struct FirstSweepCursors {
  int direction = 1;
  int stepLength = 2;
  std::array<int, 4> counts{1, 1, 1, 1};
  std::array<int, 4> bases{1, 19, 248, 266};
  std::array<int, 4> cells{1, 19, 248, 266};  // where each cursor draws next
};

// The sweep goes on while the top right cursor stands on the grid.
bool FirstSweepGoesOn(const FirstSweepCursors& cursors);
// Moves the four cursors past the cells they have just drawn, in their order.
void AdvanceFirstSweep(FirstSweepCursors& cursors);

}  // namespace twofold
