// The 80 x 30 text grid over the page: cursor, attribute, text output with its wrap and
// scroll rules, and a record of what was printed where.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "screen/page.h"

namespace twofold {

inline constexpr int kTextRows = 30;
inline constexpr int kTextColumns = 80;
inline constexpr int kScrollingRows = 29;  // rows 1-29 scroll; row 30 never moves
inline constexpr int kCellWidth = 8;
inline constexpr int kCellHeight = 16;

// The character last printed into a cell and the attribute it was printed in.
struct PrintedCell {
  uint8_t code = 0;
  uint8_t attribute = 0;
  bool printed = false;  // nothing printed here since the last clear
};

struct TextScreen {
  int row = 1;
  int column = 1;  // 81 when a character has filled column 80 and no new line followed
  int attribute = 15;
  std::array<PrintedCell, kTextRows * kTextColumns> cells{};
};

// Cursor to (1, 1) and the record emptied; the attribute stays.
void ClearTextRecord(TextScreen& text);
// Writes the characters at the cursor (code page 437 bytes), then with newLine set a
// new line.
void PrintText(Page& page, TextScreen& text, std::string_view characters, bool newLine);
void NewLine(Page& page, TextScreen& text);
// 30 lines of 80 characters, each ending in '\n'. A cell shows its printed character
// while every pixel the glyph sets still holds the attribute it was printed in, and a
// blank otherwise.
std::string TextGridText(const TextScreen& text, const Page& page);

}  // namespace twofold
