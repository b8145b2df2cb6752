/*
 * Pins down how numbers turn into text and how reals turn into integers. NumberText gives a value
 * a leading blank or minus sign, and PrintedNumberText adds one blank behind that. The conversion
 * tests run the same value through rounding, floor and truncation, so their differences on
 * negative and halfway values stand side by side.
 */
#include "screen/number_format.h"

#include <gtest/gtest.h>

#include <string>

namespace twofold::testing {
namespace {

TEST(NumberFormat, IntegersHaveASignPlaceAndPrintWithATrailingBlank) {
  struct Case {
    int value;
    const char* text;
  };
  for (const Case& c : {Case{0, " 0"}, Case{7, " 7"}, Case{-12, "-12"}, Case{5, " 5"},
                        Case{-5, "-5"}, Case{32767, " 32767"}, Case{-32768, "-32768"}}) {
    EXPECT_EQ(NumberText(c.value), c.text) << c.value;
    EXPECT_EQ(PrintedNumberText(c.value), std::string(c.text) + " ") << c.value;
  }
}

TEST(NumberFormat, RealsShowAtMostSevenSignificantDigitsWithoutSpareZeros) {
  struct Case {
    double value;
    const char* text;
  };
  // Reals drop the zero before the point, and negative zero prints without a sign. Eight digits
  // are one too many: 12345678 is rounded to seven and switches to exponent form.
  for (const Case& c : {
           Case{97.5, " 97.5"},
           Case{100.0, " 100"},
           Case{0.5, " .5"},
           Case{2.5, " 2.5"},
           Case{-0.25, "-.25"},
           Case{0.0, " 0"},
           Case{-0.0, " 0"},
           Case{-3.0, "-3"},
           Case{1.0 / 3.0, " .3333333"},
           Case{2.0 / 3.0, " .6666667"},
           Case{0.1, " .1"},  // shown from its single-precision value
           Case{33.333333333, " 33.33333"},
           Case{1234567.0, " 1234567"},
           Case{12345678.0, " 1.234568E+07"},
           Case{0.05, " .05"},
       }) {
    EXPECT_EQ(NumberText(c.value), c.text) << c.value;
  }
  EXPECT_EQ(PrintedNumberText(2.5), " 2.5 ");
  EXPECT_EQ(PrintedNumberText(0.5), " .5 ");
}

TEST(NumberFormat, StoringARealRoundsHalvesToEven) {
  struct Case {
    double value;
    int rounded;
    int floor;
    int truncated;
  };
  // Ties go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4; -7.75 floors to -8 but
  // truncates to -7.
  for (const Case& c : {
           Case{2.5, 2, 2, 2},
           Case{3.5, 4, 3, 3},
           Case{-2.5, -2, -3, -2},
           Case{-3.5, -4, -4, -3},
           Case{-0.5, 0, -1, 0},
           Case{0.5, 0, 0, 0},
           Case{1.5, 2, 1, 1},
           Case{2.4999, 2, 2, 2},
           Case{2.5001, 3, 2, 2},
           Case{-7.75, -8, -8, -7},
           Case{6.0, 6, 6, 6},
       }) {
    EXPECT_EQ(RoundHalfEven(c.value), c.rounded) << c.value;
    EXPECT_EQ(FloorToInt(c.value), c.floor) << c.value;
    EXPECT_EQ(TruncateToInt(c.value), c.truncated) << c.value;
  }
}

TEST(NumberFormat, HugeRealsSaturateInsteadOfOverflowing) {
  EXPECT_EQ(RoundHalfEven(1e30), 2147483647);
  // The lowest int is written as a subtraction because 2147483648 does not fit in an int.
  EXPECT_EQ(FloorToInt(-1e30), -2147483647 - 1);
}

}  // namespace
}  // namespace twofold::testing
