/*
 * Walks a string one UTF-8 sequence at a time: Utf8Sequence measures the sequence at the front,
 * and both public functions cut that many bytes off until nothing is left. IsText gives up at the
 * first malformed sequence or NUL, while ShownSafely goes on past it and spells out the bytes that
 * it will not pass on.
 */
#include "tools/replay/terminal_text.h"

#include <cstdint>

namespace twofold {

namespace {

// The length of the well-formed UTF-8 sequence at the start of text (no overlong
// forms, no surrogates, nothing past U+10FFFF), with its code point; 0 when there is
// none.
size_t Utf8Sequence(std::string_view text, uint32_t& codePoint) {
  // Reads the first byte unchecked, so text must not be empty; both callers loop only while bytes
  // remain.
  const auto lead = static_cast<uint8_t>(text[0]);
  size_t length = 0;
  uint32_t lowest = 0;
  if (lead < 0x80) {
    codePoint = lead;
    return 1;
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2;
    lowest = 0x80;
    codePoint = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3;
    lowest = 0x800;
    codePoint = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4;
    lowest = 0x10000;
    codePoint = lead & 0x07;
  } else {
    return 0;
  }
  if (text.size() < length) return 0;
  for (size_t i = 1; i < length; ++i) {
    const auto next = static_cast<uint8_t>(text[i]);
    if ((next & 0xC0) != 0x80) return 0;
    codePoint = (codePoint << 6) | (next & 0x3F);
  }
  const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
  // The lowest bound is what catches overlong forms: C0 80 decodes to 0, which is below 0x80, and
  // is refused.
  if (codePoint < lowest || codePoint > 0x10FFFF || surrogate) return 0;
  return length;
}

bool IsControl(uint32_t codePoint) {
  return codePoint < 0x20 || (codePoint >= 0x7F && codePoint <= 0x9F);
}

void AppendEscaped(std::string& out, std::string_view bytes) {
  constexpr char kDigits[] = "0123456789abcdef";
  for (const char c : bytes) {
    // Where char is signed, a byte from 0x80 up would shift to a negative index without this cast.
    const auto byte = static_cast<uint8_t>(c);
    out += "\\x";
    out += kDigits[byte >> 4];
    out += kDigits[byte & 0x0F];
  }
}

}  // namespace

bool IsText(std::string_view bytes) {
  while (!bytes.empty()) {
    uint32_t codePoint = 0;
    const size_t length = Utf8Sequence(bytes, codePoint);
    if (length == 0 || codePoint == 0) return false;
    bytes.remove_prefix(length);
  }
  return true;
}

std::string ShownSafely(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    uint32_t codePoint = 0;
    size_t length = Utf8Sequence(text, codePoint);
    if (length == 0) {
      // Gives up a single byte, so a good character right after a bad one is still shown: FF 41
      // becomes \xffA.
      length = 1;
      AppendEscaped(out, text.substr(0, 1));
    } else if (IsControl(codePoint)) {
      // Escapes the bytes, not the code point: U+009B comes out as \xc2\x9b.
      AppendEscaped(out, text.substr(0, length));
    } else {
      out.append(text.substr(0, length));
    }
    text.remove_prefix(length);
  }
  return out;
}

}  // namespace twofold
