// The player's preferences and the instructions flag, kept in "zarn.dat" and
// "instr.dat".
#pragma once

#include <string>

namespace twofold {

// 6-bit red, green and blue levels as the settings file holds them; a file may hold
// values outside 0-63, which are kept as they are.
struct RgbTriple {
  int red = 0;
  int green = 0;
  int blue = 0;
  friend bool operator==(const RgbTriple&, const RgbTriple&) = default;
};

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
