// Debian's emscripten brings libc++ 13, which lacks three C++20 pieces the programs use:
// std::bit_cast, and std::to_chars and std::from_chars for reals. The web build includes this
// header before every source, so that the program compiles there unchanged.
#pragma once

#include <version>

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>
#include <type_traits>

namespace std {

template <class To, class From>
requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> &&
         is_trivially_copyable_v<From>) constexpr To bit_cast(const From& from) noexcept {
  return __builtin_bit_cast(To, from);
}

// The standard defines these conversions as printf's in the C locale with the same
// precision, which is what they are here.
inline to_chars_result to_chars(char* first, char* last, double value, chars_format format,
                                int precision) {
  const char* conversion = "%.*g";
  if (format == chars_format::fixed) conversion = "%.*f";
  if (format == chars_format::scientific) conversion = "%.*e";
  if (format == chars_format::hex) conversion = "%.*a";
  const auto room = static_cast<size_t>(last - first);
  const int written = std::snprintf(first, room, conversion, precision, value);
  if (written < 0 || static_cast<size_t>(written) >= room) {
    return {last, errc::value_too_large};
  }
  return {first + written, errc{}};
}

inline to_chars_result to_chars(char* first, char* last, float value, chars_format format,
                                int precision) {
  return to_chars(first, last, static_cast<double>(value), format, precision);
}

// And these as strtod's in the C locale, without what strtod takes beyond them: blanks
// or a plus sign first, a hexadecimal prefix.
inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format = chars_format::general) {
  std::string text(first, last);
  const size_t start = !text.empty() && text[0] == '-' ? 1 : 0;
  if (text.size() == start || text[start] == '+' ||
      std::isspace(static_cast<unsigned char>(text[start]))) {
    return {first, errc::invalid_argument};
  }
  if (text.size() > start + 1 && text[start] == '0' && (text[start + 1] | 0x20) == 'x') {
    text.resize(start + 1);
  }
  char* end = nullptr;
  errno = 0;
  const double parsed = std::strtod(text.c_str(), &end);
  const char* stop = first + (end - text.c_str());
  if (end == text.c_str()) return {first, errc::invalid_argument};
  if (errno == ERANGE) return {stop, errc::result_out_of_range};
  value = parsed;
  return {stop, errc{}};
}

}  // namespace std

#endif
