// The 8 x 16 code page 437 font of the text grid, generated at build time from the
// system's console fonts (docs/font.md). Row 0 is the top; bit 7 the leftmost pixel.
#pragma once

#include <array>
#include <cstdint>

namespace twofold {

inline constexpr int kGlyphWidth = 8;
inline constexpr int kGlyphHeight = 16;

using GlyphRows = std::array<uint8_t, kGlyphHeight>;

extern const std::array<GlyphRows, 256> kFontGlyphs;

}  // namespace twofold
