#include "render/splash_sweeps.h"

#include <cstddef>

namespace twofold {

SplashTile FirstSweepTile(int cell) {
  return {kSplashPitch * ((cell - 1) % kSplashColumns) + kSplashLeft + 1,
          kSplashPitch * ((cell - 1) / kSplashColumns) + kSplashTop + 3};
}

bool FirstSweepGoesOn(const FirstSweepCursors& cursors) {
  return cursors.cells[1] >= 1 && cursors.cells[1] <= kSplashCellCount;
}

namespace {

// How far a cursor's base moves inward, and which way it walks back from it: +1 or -1
// along a row, +19 or -19 along a column.
struct CursorCourse {
  int baseStep = 0;
  int rowSign = 0;
  int columnSign = 0;
};

constexpr std::array<CursorCourse, 4> kCourses{{
    {20, -1, -1},   // top left
    {18, +1, -1},   // top right
    {-18, -1, +1},  // bottom left
    {-20, +1, +1},  // bottom right
}};

}  // namespace

void AdvanceFirstSweep(FirstSweepCursors& cursors) {
  for (std::size_t k = 0; k < kCourses.size(); ++k) {
    const CursorCourse& course = kCourses[k];
    const int half = cursors.stepLength / 2;
    if (cursors.counts[k] < cursors.stepLength) {
      cursors.direction = 1;
      cursors.counts[k] += 2;
      cursors.bases[k] += course.baseStep;
      // The last cursor to move its base starts the square's edges over.
      if (k == 3) cursors.stepLength = 1;
      cursors.cells[k] = cursors.bases[k];
    } else if (cursors.direction == -1) {
      cursors.cells[k] = cursors.bases[k] + course.columnSign * kSplashColumns * half;
    } else {
      cursors.cells[k] = cursors.bases[k] + course.rowSign * half;
    }
  }
  cursors.stepLength += 1;
  cursors.direction = -cursors.direction;
}

}  // namespace twofold
