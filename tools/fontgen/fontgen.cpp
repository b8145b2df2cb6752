// Builds the program's 8 x 16 code page 437 font from console fonts (PSF 1 or 2,
// gzip-compressed): each of the 256 codes is looked up by its Unicode code point in
// the fonts given, first font first, and the glyphs are written out as a C++ table.
//
//   twofold_fontgen OUTPUT.cpp FONT.psf.gz [MORE.psf.gz ...]
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tools/fontgen/cp437.h"

namespace twofold::fontgen {
namespace {

constexpr int kGlyphHeight = 16;
using Glyph = std::array<uint8_t, kGlyphHeight>;

struct ConsoleFont {
  std::string name;
  std::vector<Glyph> glyphs;
  std::map<char32_t, size_t> glyphOfCodePoint;
  // How many of the 256 codes this font shows with each glyph. A font with few glyphs
  // lends one glyph to several shapes (the double box lines drawn single, say).
  std::vector<int> codesPerGlyph;
};

// Shapes a font may lack, and the nearest shape to show instead.
constexpr std::array<std::pair<char32_t, char32_t>, 2> kSubstitutes = {{
    {0x25BA, 0x25B6},  // black right-pointing pointer: the right-pointing triangle
    {0x25C4, 0x25C0},  // black left-pointing pointer: the left-pointing triangle
}};

// Codes that show nothing whatever the font holds: NUL, the blank, the no-break blank.
constexpr bool IsBlankCode(int code) {
  return code == 0 || code == 0x20 || code == 0xFF;
}

std::optional<std::string> ReadGzip(const std::string& path) {
  gzFile file = gzopen(path.c_str(), "rb");
  if (file == nullptr) return std::nullopt;
  std::string bytes;
  std::array<char, 16384> chunk{};
  int got = 0;
  while ((got = gzread(file, chunk.data(), static_cast<unsigned>(chunk.size()))) > 0) {
    bytes.append(chunk.data(), static_cast<size_t>(got));
  }
  const bool failed = got < 0;
  gzclose(file);
  if (failed) return std::nullopt;
  return bytes;
}

uint32_t Le16(const std::string& b, size_t at) {
  return static_cast<uint8_t>(b[at]) |
         (static_cast<uint32_t>(static_cast<uint8_t>(b[at + 1])) << 8);
}
uint32_t Le32(const std::string& b, size_t at) {
  return Le16(b, at) | (Le16(b, at + 2) << 16);
}

// UTF-8 sequence at `at`; advances `at`. Malformed bytes give U+FFFD.
char32_t NextUtf8(const std::string& b, size_t& at, size_t end) {
  const auto lead = static_cast<uint8_t>(b[at++]);
  int more = 0;
  char32_t cp = 0;
  if (lead < 0x80) return lead;
  if ((lead & 0xE0) == 0xC0) {
    more = 1;
    cp = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    more = 2;
    cp = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    more = 3;
    cp = lead & 0x07;
  } else
    return 0xFFFD;
  for (; more > 0; --more) {
    if (at >= end || (static_cast<uint8_t>(b[at]) & 0xC0) != 0x80) return 0xFFFD;
    cp = (cp << 6) | (static_cast<uint8_t>(b[at++]) & 0x3F);
  }
  return cp;
}

bool ParsePsf1(const std::string& b, ConsoleFont& font, std::string& error) {
  const int mode = static_cast<uint8_t>(b[2]);
  const int height = static_cast<uint8_t>(b[3]);
  const size_t count = (mode & 0x01) ? 512 : 256;
  if (height != kGlyphHeight) {
    error = "glyphs are not 16 pixels high";
    return false;
  }
  if (!(mode & 0x02)) {
    error = "no Unicode table";
    return false;
  }
  const size_t tableAt = 4 + count * kGlyphHeight;
  if (b.size() < tableAt) {
    error = "file too short";
    return false;
  }
  font.glyphs.resize(count);
  for (size_t g = 0; g < count; ++g) {
    for (int row = 0; row < kGlyphHeight; ++row) {
      font.glyphs[g][row] = static_cast<uint8_t>(b[4 + g * kGlyphHeight + row]);
    }
  }
  // Per glyph: single code points, then 0xFFFE-led sequences, ended by 0xFFFF.
  size_t glyph = 0;
  bool inSequence = false;
  for (size_t at = tableAt; at + 1 < b.size() && glyph < count; at += 2) {
    const uint32_t value = Le16(b, at);
    if (value == 0xFFFF) {
      ++glyph;
      inSequence = false;
      continue;
    }
    if (value == 0xFFFE) {
      inSequence = true;
      continue;
    }
    if (!inSequence) font.glyphOfCodePoint.emplace(static_cast<char32_t>(value), glyph);
  }
  return true;
}

bool ParsePsf2(const std::string& b, ConsoleFont& font, std::string& error) {
  if (b.size() < 32) {
    error = "file too short";
    return false;
  }
  const uint32_t headerSize = Le32(b, 8);
  const uint32_t flags = Le32(b, 12);
  const uint32_t count = Le32(b, 16);
  const uint32_t bytesPerGlyph = Le32(b, 20);
  const uint32_t height = Le32(b, 24);
  const uint32_t width = Le32(b, 28);
  if (width != 8 || height != kGlyphHeight || bytesPerGlyph != kGlyphHeight) {
    error = "glyphs are not 8 x 16";
    return false;
  }
  if (!(flags & 0x01)) {
    error = "no Unicode table";
    return false;
  }
  const uint64_t tableAt = uint64_t{headerSize} + uint64_t{count} * bytesPerGlyph;
  if (count > 65536 || b.size() < tableAt) {
    error = "file too short";
    return false;
  }
  font.glyphs.resize(count);
  for (size_t g = 0; g < count; ++g) {
    for (int row = 0; row < kGlyphHeight; ++row) {
      font.glyphs[g][row] = static_cast<uint8_t>(b[headerSize + g * bytesPerGlyph + row]);
    }
  }
  // Per glyph: UTF-8 code points, then 0xFE-led sequences, ended by 0xFF.
  size_t glyph = 0;
  bool inSequence = false;
  size_t at = static_cast<size_t>(tableAt);
  while (at < b.size() && glyph < count) {
    const auto byte = static_cast<uint8_t>(b[at]);
    if (byte == 0xFF) {
      ++glyph;
      inSequence = false;
      ++at;
      continue;
    }
    if (byte == 0xFE) {
      inSequence = true;
      ++at;
      continue;
    }
    const char32_t cp = NextUtf8(b, at, b.size());
    if (!inSequence) font.glyphOfCodePoint.emplace(cp, glyph);
  }
  return true;
}

std::optional<ConsoleFont> LoadFont(const std::string& path) {
  const std::optional<std::string> bytes = ReadGzip(path);
  if (!bytes) {
    std::cerr << "fontgen: cannot read " << path << "\n";
    return std::nullopt;
  }
  ConsoleFont font;
  font.name = path.substr(path.find_last_of('/') + 1);
  std::string error = "not a console font";
  const std::string& b = *bytes;
  bool ok = false;
  if (b.size() >= 4 && Le16(b, 0) == 0x0436)
    ok = ParsePsf1(b, font, error);
  else if (b.size() >= 4 && Le32(b, 0) == 0x864AB572)
    ok = ParsePsf2(b, font, error);
  if (!ok) {
    std::cerr << "fontgen: " << path << ": " << error << "\n";
    return std::nullopt;
  }
  return font;
}

void CountCodesPerGlyph(ConsoleFont& font) {
  font.codesPerGlyph.assign(font.glyphs.size(), 0);
  for (int code = 0; code < 256; ++code) {
    if (IsBlankCode(code)) continue;
    const char32_t cp = kCodePage437[static_cast<size_t>(code)];
    auto found = font.glyphOfCodePoint.find(cp);
    for (const auto& [wanted, instead] : kSubstitutes) {
      if (found == font.glyphOfCodePoint.end() && wanted == cp) {
        found = font.glyphOfCodePoint.find(instead);
      }
    }
    if (found != font.glyphOfCodePoint.end()) ++font.codesPerGlyph[found->second];
  }
}

// The first font whose glyph for the code point is its own; failing that, the first
// font that has one at all.
const Glyph* FindGlyph(const std::vector<ConsoleFont>& fonts, char32_t cp, std::string& from) {
  const Glyph* standIn = nullptr;
  for (const ConsoleFont& font : fonts) {
    auto found = font.glyphOfCodePoint.find(cp);
    if (found == font.glyphOfCodePoint.end()) continue;
    if (font.codesPerGlyph[found->second] <= 1) {
      from = font.name;
      return &font.glyphs[found->second];
    }
    if (standIn == nullptr) {
      from = font.name;
      standIn = &font.glyphs[found->second];
    }
  }
  return standIn;
}

std::string Hex(unsigned value, int digits) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text(static_cast<size_t>(digits), '0');
  for (int i = digits - 1; i >= 0; --i, value >>= 4)
    text[static_cast<size_t>(i)] = kDigits[value & 15];
  return text;
}

int Run(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: twofold_fontgen OUTPUT.cpp FONT.psf.gz [MORE.psf.gz ...]\n";
    return 2;
  }
  std::vector<ConsoleFont> fonts;
  for (int i = 2; i < argc; ++i) {
    std::optional<ConsoleFont> font = LoadFont(argv[i]);
    if (!font) return 1;
    CountCodesPerGlyph(*font);
    fonts.push_back(std::move(*font));
  }

  std::array<Glyph, 256> table{};
  std::array<std::string, 256> source{};
  for (int code = 0; code < 256; ++code) {
    if (IsBlankCode(code)) {
      source[code] = "blank";
      continue;
    }
    const char32_t cp = kCodePage437[code];
    std::string from;
    std::string note;
    const Glyph* glyph = FindGlyph(fonts, cp, from);
    for (const auto& [wanted, instead] : kSubstitutes) {
      if (glyph == nullptr && wanted == cp) {
        glyph = FindGlyph(fonts, instead, from);
        note = "shown as U+" + Hex(instead, 4) + ", ";
      }
    }
    const std::string name = "code " + std::to_string(code) + " (U+" + Hex(cp, 4) + ")";
    if (glyph == nullptr) {
      std::cerr << "fontgen: warning: no glyph for " << name << "; it stays blank\n";
      source[code] = "U+" + Hex(cp, 4) + " missing, blank";
      continue;
    }
    if (from != fonts.front().name || !note.empty()) {
      note += "from " + from;
      std::cerr << "fontgen: " << name << " " << note << "\n";
    }
    table[code] = *glyph;
    source[code] = "U+" + Hex(cp, 4) + (note.empty() ? "" : ", " + note);
  }

  std::string out;
  out += "// Generated at build time by tools/fontgen from";
  for (const ConsoleFont& font : fonts) out += " " + font.name;
  out += ".\n// Do not edit; the glyphs are the font's, under its own licence (docs/font.md).\n";
  out += "#include \"screen/font.h\"\n\nnamespace twofold {\n\n";
  out += "const std::array<GlyphRows, 256> kFontGlyphs = {{\n";
  for (int code = 0; code < 256; ++code) {
    out += "    {{";
    for (int row = 0; row < kGlyphHeight; ++row) {
      out += "0x" + Hex(table[code][row], 2) + (row + 1 < kGlyphHeight ? "," : "");
    }
    out += "}},  // " + Hex(static_cast<unsigned>(code), 2) + " " + source[code] + "\n";
  }
  out += "}};\n\n}  // namespace twofold\n";

  const std::string path = argv[1];
  const std::string temporary = path + ".part";
  {
    std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
    file << out;
    if (!file.flush()) {
      std::cerr << "fontgen: cannot write " << temporary << "\n";
      return 1;
    }
  }
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    std::cerr << "fontgen: cannot write " << path << "\n";
    return 1;
  }
  return 0;
}

}  // namespace
}  // namespace twofold::fontgen

int main(int argc, char** argv) {
  return twofold::fontgen::Run(argc, argv);
}
