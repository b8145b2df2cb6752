/*
 * Works out the celebration's timing, fade and star limits from the arguments alone, keeping no
 * state between calls. Only FadeTowardBlack changes what it is given, so its caller holds the
 * colour from pass to pass.
 */
#include "render/celebration_steps.h"

#include <algorithm>

namespace twofold {

namespace {

constexpr size_t kMinutesUnits = 4;  // "hh:mm:ss", counted from 0
constexpr size_t kSecondsTens = 6;
constexpr int kGreenBeforeRedFades = 21;
constexpr int kGapRow = 15;
constexpr int kGapFirstColumn = 26;
constexpr int kGapLastColumn = 55;

char DigitAfter(char digit, int add, int modulus) {
  return static_cast<char>('0' + (digit - '0' + add) % modulus);
}

}  // namespace

char SecondsTensDigit(std::string_view clockText) {
  return clockText.size() > kSecondsTens ? clockText[kSecondsTens] : '0';
}

char MinutesUnitsDigit(std::string_view clockText) {
  return clockText.size() > kMinutesUnits ? clockText[kMinutesUnits] : '0';
}

// At "12:34:56" the 5 gives musicStop '1' and holdEnd '0', and the 4 gives starStop '6'; tens of
// seconds wrap after 5, units of minutes after 9.
CelebrationDigits CelebrationDigitsFrom(std::string_view clockText) {
  const char secondsTens = SecondsTensDigit(clockText);
  const char minutesUnits = MinutesUnitsDigit(clockText);
  return {DigitAfter(secondsTens, 2, 6), DigitAfter(minutesUnits, 2, 10),
          DigitAfter(secondsTens, 1, 6)};
}

bool FadeTowardBlack(RgbTriple& colour) {
  if (colour.red == 0 && colour.green == 0 && colour.blue == 0) return false;
  colour.green = std::max(colour.green - 1, 0);
  colour.blue = std::max(colour.blue - 1, 0);
  // Green is tested after its own step, so a green of 21 drops to 20 and red starts falling in the
  // same pass.
  if (colour.green < kGreenBeforeRedFades) colour.red = std::max(colour.red - 1, 0);
  return true;
}

bool InStarGap(TextCell cell) {
  return cell.row == kGapRow && cell.column >= kGapFirstColumn && cell.column <= kGapLastColumn;
}

}  // namespace twofold
