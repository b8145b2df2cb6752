// The one wait for the player's click, with the sensitivity control on the right
// button and the instant exit on the middle button.
#pragma once

namespace twofold {

struct Program;

enum class WaitMode : int {
  FreshPress = 0,   // a button still held from before is first waited out
  ColourSteps = 1,  // a held button counts at once; redraws the colour editor's steps
  HelpPages = 2,    // as ColourSteps, for the help viewer's page buttons
};

struct Click {
  int bandRow = 0;  // set only when the wait ends with a left press
  int bandColumn = 0;
  int textRow = 0;  // the pointer's cell at its last reading
  int textColumn = 0;
};

// redrawState is the caller's; only the help viewer's mode uses it.
Click WaitForClick(Program& program, int& redrawState, WaitMode mode);
Click WaitForClick(Program& program, WaitMode mode = WaitMode::FreshPress);

}  // namespace twofold
