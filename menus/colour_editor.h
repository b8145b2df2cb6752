// The live colour editor: eight step buttons that change one DAC register's red, green
// and blue levels while the player watches, with the percentages above them.
#pragma once

#include <array>

#include "menus/settings.h"

namespace twofold {

struct MenuProgram;

struct StepButton {
  int left = 0;  // x of the filled box and its bevel, y is always 64
  int fillAttribute = 0;
  int redStep = 0;  // -1, 0 or +1 per level
  int greenStep = 0;
  int blueStep = 0;
  int firstColumn = 0;  // the text columns on row 5 that hit it
  int lastColumn = 0;
};

inline constexpr int kStepButtonTop = 64;
inline constexpr int kStepButtonWidth = 40;
inline constexpr int kStepButtonHeight = 16;
inline constexpr int kStepButtonRow = 5;

// Buttons 1-8 from the left (entry 0 unused): the decreases, then the increases.
inline constexpr std::array<StepButton, 9> kStepButtons{{
    {},
    {160, 9, -1, 0, 0, 20, 25},
    {202, 10, 0, -1, 0, 26, 30},
    {244, 11, 0, 0, -1, 31, 36},
    {286, 14, -1, -1, -1, 37, 41},
    {334, 15, 1, 1, 1, 43, 47},
    {376, 11, 0, 0, 1, 48, 52},
    {418, 10, 0, 1, 0, 53, 57},
    {460, 9, 1, 0, 0, 58, 62},
}};

// The step button under a column of row 5, 0 for none.
int StepButtonAt(int column);
// One step of a button; only a level that the step makes exactly 64 or -1 is held.
RgbTriple ApplyStep(const RgbTriple& working, int button);
// A level as the percentage shown, truncated toward zero: 32 shows 50, 63 shows 100.
int LevelPercent(int level);

// Edits the triple live in the register until a click on the colour menu below; returns
// the colour-menu item that click selects (0 for none).
int ColourEditor(MenuProgram& program, int registerIndex, RgbTriple& working);

}  // namespace twofold
