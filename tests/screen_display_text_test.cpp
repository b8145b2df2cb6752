// Text output on the machine: wrapping, new lines, scrolling, whole cells, and the
// record of what was printed where.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "screen/font.h"
#include "screen/machine.h"
#include "tests/support/test_host.h"

namespace twofold::testing {
namespace {

// Gives each test a machine of its own, already in graphics mode. The host is declared before the
// machine built on it, so it is also destroyed after it.
class TextTest : public ::testing::Test {
 protected:
  TextTest() { m.SetGraphicsMode(); }

  // The character the text grid shows at a cell.
  char GridAt(int row, int column) const {
    // A snapshot row is 80 characters and a line end, hence the stride of 81, while rows and
    // columns count from 1. Row 6, column 2 is at 5 * 81 + 1 = 406.
    return m.TextGridSnapshot()[static_cast<size_t>((row - 1) * 81 + (column - 1))];
  }
  std::string GridRow(int row) const {
    return m.TextGridSnapshot().substr(static_cast<size_t>((row - 1) * 81), 80);
  }
  // True when the cell's pixels are exactly the glyph in the attribute on 0.
  bool CellShows(int row, int column, uint8_t code, int attribute) const {
    const GlyphRows& glyph = kFontGlyphs[code];
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 8; ++x) {
        // The top bit of a glyph row is the leftmost pixel of the cell.
        const bool set = glyph[static_cast<size_t>(y)] & (0x80 >> x);
        // Cells are 8 by 16 pixels, so row 10, column 20 starts at pixel (152, 144).
        const int pixel = m.GetPixel((column - 1) * 8 + x, (row - 1) * 16 + y);
        if (pixel != (set ? attribute : 0)) return false;
      }
    }
    return true;
  }
  void Cursor(int row, int column) const {
    EXPECT_EQ(m.TextCursorRow(), row);
    EXPECT_EQ(m.TextCursorColumn(), column);
  }

  TestHost host;
  std::unique_ptr<Machine> owned_ = std::make_unique<Machine>(host);
  Machine& m = *owned_;
};

TEST_F(TextTest, AnItemThatDoesNotFitTheRowStartsOnTheNextRow) {
  // Only one column is left for two characters. The item moves down as a whole instead of being
  // split, so column 80 stays blank.
  m.LocateText(5, 80);
  m.PrintText("ab");
  EXPECT_EQ(GridAt(5, 80), ' ');
  EXPECT_EQ(GridAt(6, 1), 'a');
  EXPECT_EQ(GridAt(6, 2), 'b');
  Cursor(6, 3);

  // One character still fits column 80, and the cursor then stands past the end.
  m.LocateText(8, 80);
  m.PrintText("c");
  EXPECT_EQ(GridAt(8, 80), 'c');
  // Just the row is checked here: a full row does not move the cursor down until the next
  // character arrives.
  EXPECT_EQ(m.TextCursorRow(), 8);
  m.PrintText("d");
  EXPECT_EQ(GridAt(9, 1), 'd');
  Cursor(9, 2);
}

TEST_F(TextTest, AnItemLongerThanARowFromColumnOneWrapsWithoutABlankRow) {
  m.LocateText(3, 1);
  // The item has 82 characters and fits on no row. Already at column 1, it gains nothing from
  // starting on a new row, so it is split after 80.
  std::string item(80, 'x');
  item.append("yz");
  m.PrintText(item);
  EXPECT_EQ(GridRow(3), std::string(80, 'x'));
  EXPECT_EQ(GridRow(4).substr(0, 3), "yz ");
  Cursor(4, 3);
}

TEST_F(TextTest, ANewLineBelowRowTwentyEightOnlyMovesTheCursor) {
  m.LocateText(1, 1);
  m.PrintText("top");
  m.LocateText(28, 10);
  m.PrintText("end", true);
  // Row 29 is reached without a scroll, which is why "top" is still on row 1.
  Cursor(29, 1);
  EXPECT_EQ(GridRow(1).substr(0, 3), "top");
  EXPECT_EQ(GridRow(28).substr(9, 3), "end");
}

TEST_F(TextTest, ANewLineFromRowTwentyNineOrThirtyScrollsRowsOneToTwentyNine) {
  for (const int startRow : {29, 30}) {
    // Starts the second pass from a blank page; otherwise the first pass's text and marker pixels
    // would still be there.
    m.ClearScreen();
    m.LocateText(1, 1);
    m.PrintText("first");
    m.LocateText(2, 1);
    m.PrintText("second");
    m.LocateText(29, 1);
    m.PrintText("bottom");
    m.LocateText(30, 1);
    m.PrintText("status");
    // Marker pixels follow the graphics apart from the text record: y = 31 should move to 15 and y
    // = 463 to 447. Row 30 begins at y = 464 and is outside the scrolled area.
    m.SetPixel(5, 16 + 15, 9);  // the last pixel line of row 2
    m.SetPixel(5, 463, 9);      // the last pixel line of row 29
    m.LocateText(startRow, 20);
    m.PrintText("go", true);
    Cursor(29, 1);
    EXPECT_EQ(GridRow(1).substr(0, 6), "second") << startRow;
    EXPECT_EQ(GridRow(28).substr(0, 6), "bottom") << startRow;
    EXPECT_EQ(GridRow(29), std::string(80, ' ')) << startRow;
    EXPECT_EQ(GridRow(30).substr(0, 6), "status") << startRow;
    EXPECT_EQ(m.GetPixel(5, 15), 9) << "moved up 16 pixel lines";
    EXPECT_EQ(m.GetPixel(5, 447), 9);
    for (int y = 448; y < 464; ++y) EXPECT_EQ(m.GetPixel(5, y), 0) << "row 29 cleared";
    EXPECT_TRUE(CellShows(30, 1, 's', 15)) << "row 30 stays";
    // Text printed on row 30 stays there, since that row does not scroll, while text printed on
    // row 29 moves up to row 28 with the rest.
    if (startRow == 30) {
      EXPECT_EQ(GridRow(30).substr(19, 2), "go");
    } else {
      EXPECT_EQ(GridRow(28).substr(19, 2), "go");
    }
  }
}

TEST_F(TextTest, EightyCharactersOnRowTwentyNineScrollOnlyWithTheNextCharacter) {
  m.LocateText(28, 1);
  m.PrintText("above");
  m.LocateText(29, 1);
  // Filling the last column must not scroll by itself, or a full row could not be shown on row 29.
  m.PrintText(std::string(80, 'q'));
  EXPECT_EQ(GridRow(29), std::string(80, 'q'));
  EXPECT_EQ(GridRow(28).substr(0, 5), "above");
  EXPECT_EQ(m.TextCursorRow(), 29);
  m.PrintText("r");
  EXPECT_EQ(GridRow(28), std::string(80, 'q'));
  EXPECT_EQ(GridRow(29).substr(0, 2), "r ");
  Cursor(29, 2);
}

TEST_F(TextTest, EachCharacterIsDrawnOverItsWholeCell) {
  // A background of 9 makes the test strict: CellShows expects 0 wherever the glyph has no pixel,
  // so printing must overwrite the entire cell and not only the letter shape.
  m.FillBox(0, 0, 639, 479, 9);
  m.SetTextColour(14);
  m.LocateText(10, 20);
  m.PrintText("A#\x03");
  EXPECT_TRUE(CellShows(10, 20, 'A', 14));
  EXPECT_TRUE(CellShows(10, 21, '#', 14));
  EXPECT_TRUE(CellShows(10, 22, 3, 14));
  // The three cells span x = 152 to 175, so 151 and 176 are the nearest pixels outside them.
  EXPECT_EQ(m.GetPixel(19 * 8 - 1, 9 * 16), 9) << "the cell left of the text";
  EXPECT_EQ(m.GetPixel(22 * 8, 9 * 16), 9) << "the cell right of the text";
  EXPECT_EQ(m.GetPixel(20 * 8, 9 * 16 - 1), 9) << "the row above";
}

TEST_F(TextTest, NumbersPrintWithTheirSignPlaceAndTrailingBlank) {
  m.LocateText(4, 1);
  m.PrintNumber(0);
  m.PrintNumber(-3);
  m.PrintNumber(2.5);
  // A blank or minus sign comes first and a blank follows, so the four items take 3 + 3 + 5 + 6 =
  // 17 columns, and column 18 is left untouched.
  m.PrintNumber(97.5, true);
  EXPECT_EQ(GridRow(4).substr(0, 15), " 0 -3  2.5  97.");
  EXPECT_EQ(GridRow(4).substr(15, 3), "5  ");
  Cursor(5, 1);
}

TEST_F(TextTest, ALabelSurvivesAFloodFillAroundItsLetters) {
  // The way a button is drawn: the label, an outline in the text attribute, and a fill
  // bounded by that attribute, which the glyphs stop.
  m.SetTextColour(5);
  m.LocateText(29, 72);
  m.PrintText("Options");
  // The label covers x = 568 to 623 and y = 448 to 463, inside an outline from (561,446) to
  // (629,465). The fill starts one pixel in from the outline's corner.
  m.DrawBox(559 + 2, 444 + 2, 631 - 2, 467 - 2, 5);
  m.FloodFill(559 + 3, 444 + 3, 2, 5);
  // The fill recolours the cells' background but no glyph pixel, and that is enough for the record
  // to keep the text.
  EXPECT_EQ(GridRow(29).substr(71, 7), "Options");
  EXPECT_EQ(m.GetPixel(559 + 3, 444 + 3), 2);
}

TEST_F(TextTest, DrawingOverACellBlanksItAndAScrollMovesTheGrid) {
  m.LocateText(12, 30);
  m.PrintText("card");
  // Column 31 starts at x = 240. Attribute 7 replaces the glyph's 15, so the record drops the
  // letter.
  m.FillBox(30 * 8, 11 * 16, 30 * 8 + 7, 11 * 16 + 15, 7);  // over the "a"
  EXPECT_EQ(GridRow(12).substr(29, 4), "c rd");
  m.FillBox(31 * 8, 11 * 16, 31 * 8 + 7, 11 * 16 + 15, 15);  // all of "r" still 15
  EXPECT_EQ(GridRow(12).substr(29, 4), "c rd") << "the glyph's pixels still hold 15";
  // Clearing any one pixel the glyph sets takes the character away.
  int glyphRow = 0;
  while (kFontGlyphs['d'][static_cast<size_t>(glyphRow)] == 0) ++glyphRow;
  // Finds the leftmost set pixel in the glyph's first non-empty row, so the test does not depend
  // on the exact shape of the letter.
  int glyphColumn = 0;
  while (!(kFontGlyphs['d'][static_cast<size_t>(glyphRow)] & (0x80 >> glyphColumn))) ++glyphColumn;
  m.SetPixel(32 * 8 + glyphColumn, 11 * 16 + glyphRow, 0);
  EXPECT_EQ(GridAt(12, 33), ' ');

  // An empty item with a new line from row 30 prints nothing but still scrolls, which carries row
  // 12 up to row 11.
  m.LocateText(30, 1);
  m.PrintText("", true);
  EXPECT_EQ(GridRow(11).substr(29, 2), "c ");
  EXPECT_EQ(GridRow(12).substr(29, 4), "    ");

  m.ClearScreen();
  EXPECT_EQ(m.TextGridSnapshot(), [] {
    std::string blank;
    for (int row = 0; row < 30; ++row) blank.append(80, ' ').append("\n");
    return blank;
  }());
  Cursor(1, 1);
}

}  // namespace
}  // namespace twofold::testing
