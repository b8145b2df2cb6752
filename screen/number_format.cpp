/*
 * Turns numbers into text and reals into integers. Both text forms put a sign place before the
 * digits; a real is first narrowed to single precision, and the printed forms add one blank to the
 * plain ones. The three rounding functions each choose a whole double by their own rule, then
 * share one saturating cast.
 */
#include "screen/number_format.h"

#include <array>
#include <charconv>
#include <climits>
#include <cmath>
#include <string_view>

namespace twofold {
namespace {

constexpr int kSignificantDigits = 7;

// Out-of-range reals saturate instead of overflowing the conversion.
int Saturate(double whole) {
  // NaN compares false with both limits, so without this test it would reach the cast, which is
  // undefined for it.
  if (std::isnan(whole)) return 0;
  if (whole >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (whole <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(whole);
}

// The digits of a positive single-precision value, in the way described above.
std::string Magnitude(float value) {
  std::array<char, 32> buffer{};
  const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                          std::chars_format::general, kSignificantDigits);
  if (error != std::errc{}) return "0";
  std::string text(buffer.data(), end);
  // "1.234568e+07" is written "1.234568E+07".
  if (const size_t e = text.find('e'); e != std::string::npos) text[e] = 'E';
  if (text.size() > 1 && text[0] == '0' && text[1] == '.') text.erase(0, 1);
  return text;
}

}  // namespace

std::string NumberText(int value) {
  std::array<char, 16> buffer{};
  const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  const std::string_view digits(buffer.data(), static_cast<size_t>(end - buffer.data()));
  if (error != std::errc{}) return " 0";
  // Appended rather than added to a literal, which GCC 12 at -O3 warns of wrongly.
  std::string text(value < 0 ? "" : " ");
  text += digits;
  return text;
}

std::string NumberText(double real) {
  const auto value = static_cast<float>(real);
  // NaN would otherwise come out as letters.
  if (value == 0.0F || std::isnan(value)) return " 0";
  std::string text(value < 0 ? "-" : " ");
  text += Magnitude(std::fabs(value));
  return text;
}

std::string PrintedNumberText(int value) {
  return NumberText(value) + " ";
}
std::string PrintedNumberText(double real) {
  return NumberText(real) + " ";
}

int RoundHalfEven(double real) {
  const double below = std::floor(real);
  const double fraction = real - below;
  double whole = below;
  // A tie goes up only from an odd floor: 2.5 gives 2, 3.5 gives 4. For -2.5 the floor is -3 and
  // fmod gives -1, hence the test against 0 rather than 1.
  if (fraction > 0.5 || (fraction == 0.5 && std::fmod(below, 2.0) != 0.0)) whole = below + 1.0;
  return Saturate(whole);
}

int FloorToInt(double real) {
  return Saturate(std::floor(real));
}

int TruncateToInt(double real) {
  return Saturate(std::trunc(real));
}

}  // namespace twofold
