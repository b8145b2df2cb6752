// How numbers look as text: a sign place (a blank or "-") before the digits; printed,
// one trailing blank after them. Reals are single precision, shown with at most 7
// significant digits, no trailing zeros, no point when whole and no 0 before the point
// when below 1 (97.5 gives " 97.5", 0.5 gives " .5", -0.25 gives "-.25").
#pragma once

#include <string>

namespace twofold {

std::string NumberText(int value);
std::string NumberText(double real);
std::string PrintedNumberText(int value);
std::string PrintedNumberText(double real);

// A real stored into an integer: to the nearest, halves to the even neighbour.
int RoundHalfEven(double real);
// The whole number at or below the real (-0.5 gives -1).
int FloorToInt(double real);
// The fraction dropped toward zero (-0.5 gives 0).
int TruncateToInt(double real);

}  // namespace twofold
