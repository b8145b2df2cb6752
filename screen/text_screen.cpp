/*
 * Prints text into the page's pixels and keeps a parallel record of the character and attribute in
 * each cell. PrintText draws a cell and records it in the same step, and scrolling moves pixels
 * and record together, because TextGridText later compares the two to tell which characters are
 * still visible. Rows and columns count from 1.
 */
#include "screen/text_screen.h"

#include <algorithm>
#include <cstring>

#include "screen/font.h"
#include "screen/pixel_lanes.h"

namespace twofold {
namespace {

// The glyph loops and CellOrigin rely on these sizes: a glyph fills its cell exactly, and the grid
// covers the page with no pixels left over.
static_assert(kCellWidth == kGlyphWidth && kCellHeight == kGlyphHeight);
static_assert(kTextColumns * kCellWidth == kPageWidth && kTextRows * kCellHeight == kPageHeight);

size_t CellIndex(int row, int column) {
  return static_cast<size_t>(row - 1) * kTextColumns + static_cast<size_t>(column - 1);
}

// The top left pixel of the cell. Row 2, column 3 starts at 16 * 640 + 16 = 10256.
uint8_t* CellOrigin(Page& page, int row, int column) {
  return &page.pixels[static_cast<size_t>((row - 1) * kCellHeight) * kPageWidth +
                      static_cast<size_t>((column - 1) * kCellWidth)];
}

const uint8_t* CellOrigin(const Page& page, int row, int column) {
  return &page.pixels[static_cast<size_t>((row - 1) * kCellHeight) * kPageWidth +
                      static_cast<size_t>((column - 1) * kCellWidth)];
}

// The whole cell: glyph pixels in the attribute, every other pixel 0.
void DrawCell(Page& page, int row, int column, uint8_t code, uint8_t attribute) {
  uint8_t* line = CellOrigin(page, row, column);
  const GlyphRows& glyph = kFontGlyphs[code];
  for (int y = 0; y < kCellHeight; ++y, line += kPageWidth) {
    // A set glyph bit is a 1 in its own byte lane, so multiplying writes the attribute into those
    // bytes, with no carry into a neighbour.
    StoreLanes(line, kBitLanes[glyph[static_cast<size_t>(y)]] * attribute);
  }
}

bool GlyphStillShows(const Page& page, int row, int column, const PrintedCell& cell) {
  const uint8_t* line = CellOrigin(page, row, column);
  const GlyphRows& glyph = kFontGlyphs[cell.code];
  for (int y = 0; y < kCellHeight; ++y, line += kPageWidth) {
    const uint64_t lanes = kBitLanes[glyph[static_cast<size_t>(y)]];
    // The mask drops the pixels the glyph leaves unset, so drawing around the strokes does not
    // hide a character. A glyph without set pixels matches whatever the cell holds.
    if ((LoadLanes(line) & (lanes * 0xFF)) != lanes * cell.attribute) return false;
  }
  return true;
}

// Rows 2-29 move up one row, with the pixels; row 29 becomes empty; row 30 stays.
void ScrollTextArea(Page& page, TextScreen& text) {
  constexpr size_t kRowPixels = static_cast<size_t>(kCellHeight) * kPageWidth;
  uint8_t* area = page.pixels.data();
  // Source and target overlap, which memmove allows and memcpy does not.
  std::memmove(area, area + kRowPixels, kRowPixels * (kScrollingRows - 1));
  std::memset(area + kRowPixels * (kScrollingRows - 1), 0, kRowPixels);
  ++page.version;

  auto first = text.cells.begin();
  // Copying forwards is correct here because the target starts before the source.
  std::copy(first + kTextColumns, first + kScrollingRows * kTextColumns, first);
  std::fill(first + (kScrollingRows - 1) * kTextColumns, first + kScrollingRows * kTextColumns,
            PrintedCell{});
}

}  // namespace

// The page's pixels are left alone; only the cursor and the record change.
void ClearTextRecord(TextScreen& text) {
  text.row = 1;
  text.column = 1;
  text.cells.fill(PrintedCell{});
}

// From row 29 or row 30 the area scrolls and the cursor ends on row 29, so a line printed on row
// 30 is followed by one on row 29.
void NewLine(Page& page, TextScreen& text) {
  text.column = 1;
  if (text.row < kScrollingRows) {
    ++text.row;
    return;
  }
  ScrollTextArea(page, text);
  text.row = kScrollingRows;
}

void PrintText(Page& page, TextScreen& text, std::string_view characters, bool newLine) {
  // A text that does not fit in the rest of the row moves whole to the next one: at column 75
  // there is room for 6, so 7 characters start a new row. At column 81 the room is 0.
  const auto room = static_cast<size_t>(kTextColumns + 1 - text.column);
  if (characters.size() > room && text.column != 1) NewLine(page, text);
  const auto attribute = static_cast<uint8_t>(text.attribute & 0x0F);
  for (const char character : characters) {
    // The wrap waits for the next character, so filling column 80 does not scroll by itself. Texts
    // longer than a row are broken here.
    if (text.column > kTextColumns) NewLine(page, text);
    const auto code = static_cast<uint8_t>(character);
    DrawCell(page, text.row, text.column, code, attribute);
    text.cells[CellIndex(text.row, text.column)] = {code, attribute, true};
    ++text.column;
  }
  // The version must change whenever pixels do; a scroll counts its own change in ScrollTextArea.
  if (!characters.empty()) ++page.version;
  if (newLine) NewLine(page, text);
}

std::string TextGridText(const TextScreen& text, const Page& page) {
  std::string grid;
  grid.reserve(static_cast<size_t>(kTextRows) * (kTextColumns + 1));
  for (int row = 1; row <= kTextRows; ++row) {
    for (int column = 1; column <= kTextColumns; ++column) {
      const PrintedCell& cell = text.cells[CellIndex(row, column)];
      const bool shows = cell.printed && GlyphStillShows(page, row, column, cell);
      // A NUL would end the line for many readers; its glyph is blank anyway.
      grid.push_back(shows && cell.code != 0 ? static_cast<char>(cell.code) : ' ');
    }
    grid.push_back('\n');
  }
  return grid;
}

}  // namespace twofold
