// The arithmetic of the win celebration: the clock digits that end its phases, the
// background's slow fade to black and the gap the star trail leaves in row 15.
#pragma once

#include <string_view>

#include "render/board_geometry.h"
#include "screen/dac.h"

namespace twofold {

// Digits of "hh:mm:ss" that end the phases when the clock shows them: the notes and
// the hold on the tens of the seconds, the stars on the units of the minutes.
struct CelebrationDigits {
  char musicStop = '0';
  char starStop = '0';
  char holdEnd = '0';
  friend bool operator==(const CelebrationDigits&, const CelebrationDigits&) = default;
};

CelebrationDigits CelebrationDigitsFrom(std::string_view clockText);
char SecondsTensDigit(std::string_view clockText);
char MinutesUnitsDigit(std::string_view clockText);

// One pass of the fade: green and blue down a level, red too once green is below 21,
// none below 0. False, with nothing changed, once the colour is black.
bool FadeTowardBlack(RgbTriple& colour);

// The stretch of row 15 the star trail never enters, around the picture's line.
bool InStarGap(TextCell cell);

}  // namespace twofold
