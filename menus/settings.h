// The player's preferences and the instructions flag, kept in "zarn.dat" and
// "instr.dat".
#pragma once

#include "screen/dac.h"

namespace twofold {

struct Settings {
  RgbTriple background;
  RgbTriple card;
  RgbTriple highlight;
  RgbTriple prompt;
  int mouseSensitivity = 0;  // 1 fastest ... 41 slowest
  int soundOn = 0;
  int helpsOn = 0;

  // Derived from background and prompt, never stored in the file.
  RgbTriple ButtonFaceColour;
  RgbTriple PressedTextColour;
};

}  // namespace twofold
