/*
 * Checks the table's geometry against literal numbers, from slots to text cells and pixels and
 * from pointer cells back to slots. A pointer cell goes through PointerBand to a band pair,
 * ClampToColumn may then lower its row, and BandSlot turns the pair into a slot. The final test
 * joins both directions, so a change to one side alone shows up there.
 */
#include "render/board_geometry.h"

#include <gtest/gtest.h>

namespace twofold::testing {
namespace {

// Pixels count from 0 and cells from 1, with 8 by 16 pixels to a cell: (639, 479) is row 30,
// column 80.
TextCell CellOfPixel(int x, int y) {
  return {y / 16 + 1, x / 8 + 1};
}

// Column heights indexed from 1, with entry 0 left at 0. Columns not named get height 1.
std::array<int, 11> Heights(std::initializer_list<std::pair<int, int>> columns) {
  std::array<int, 11> heights{};
  heights.fill(1);
  heights[0] = 0;
  for (auto [column, height] : columns) heights[column] = height;
  return heights;
}

TEST(BoardGeometryTest, SlotsLieOnTheirCells) {
  EXPECT_EQ(SlotCell(1), (TextCell{1, 1}));
  EXPECT_EQ(SlotCell(10), (TextCell{1, 55}));
  EXPECT_EQ(SlotCell(11), (TextCell{3, 1}));
  // Ten slots make a row, two text rows and six text columns apart. Slot 120 is row 12, column 10:
  // text row 1 + 11 * 2 = 23, text column 1 + 9 * 6 = 55.
  EXPECT_EQ(SlotCell(120), (TextCell{23, 55}));
  EXPECT_EQ(SlotOrigin(1), (PixelPoint{3, 7}));
  EXPECT_EQ(SlotOrigin(120), (PixelPoint{435, 359}));
  const PixelPoint piles[] = {{507, 7},   {507, 103}, {507, 199}, {507, 295}, {571, 7},
                              {571, 103}, {571, 199}, {571, 295}, {507, 375}};
  for (int slot = 121; slot <= 129; ++slot) EXPECT_EQ(SlotOrigin(slot), piles[slot - 121]) << slot;
  EXPECT_EQ(CellOrigin({25, 31}), (PixelPoint{243, 391}));
  EXPECT_EQ(CellOrigin({25, 48}), (PixelPoint{379, 391}));
}

TEST(BoardGeometryTest, PointerCellsGiveTheirBandPairsAndSlots) {
  struct Case {
    TextCell cell;
    BandPair band;
    int slot;  // 0: a control, never looked up
  };
  const Case cases[] = {
      {CellOfPixel(0, 0), {1, 1}, 1}, {CellOfPixel(639, 479), {15, 12}, 0},  // "Options"
      {{23, 65}, {4, 11}, 124},       {{24, 65}, {5, 11}, 129},
      {{30, 65}, {15, 11}, 129},  // the dealt pile from the bottom line
      {{28, 80}, {5, 12}, 0},     // the deal button
      {{29, 3}, {15, 1}, 0},      // "Go Back"
      {{1, 61}, {1, 11}, 121},        {{6, 70}, {1, 11}, 121},
      {{7, 71}, {2, 12}, 126},        {{19, 80}, {4, 12}, 128},
      {{18, 75}, {3, 12}, 127},       {{2, 60}, {1, 10}, 10},
      {{24, 55}, {12, 10}, 120},
  };
  for (const Case& c : cases) {
    const BandPair band = PointerBand(c.cell);
    EXPECT_EQ(band, c.band) << c.cell.row << "," << c.cell.column;
    if (c.slot != 0) {
      EXPECT_EQ(BandSlot(band), c.slot) << c.cell.row << "," << c.cell.column;
    }
  }
}

TEST(BoardGeometryTest, PointingBelowAColumnTakesItsLastCard) {
  struct Case {
    TextCell cell;
    std::array<int, 11> heights;
    int slot;
  };
  const Case cases[] = {
      {{26, 10}, Heights({{2, 3}}), 22},  // (13, 2) clamped to (3, 2)
      {{5, 3}, Heights({}), 1},           // empty column 1: row 1
      {{29, 20}, Heights({{4, 7}}), 64},  // between the buttons: column 4's last card
      {{3, 7}, Heights({{2, 5}}), 12},    // above the last card: no clamp
      {{30, 60}, Heights({{10, 12}}), 120},
  };
  for (const Case& c : cases) {
    BandPair band = PointerBand(c.cell);
    // The column stays as pointed at. For a height of 7 in column 4 the slot becomes (7 - 1) * 10
    // + 4 = 64.
    band.row = ClampToColumn(band, c.heights);
    EXPECT_EQ(BandSlot(band), c.slot) << c.cell.row << "," << c.cell.column;
  }
  // The foundation area is never clamped.
  EXPECT_EQ(ClampToColumn({5, 11}, Heights({})), 5);
  EXPECT_EQ(ClampToColumn({15, 12}, Heights({})), 15);
}

TEST(BoardGeometryTest, ControlPairsBecomeSlotsTheRulesRefuse) {
  // The column formula applies here too: (5 - 1) * 10 + 12 = 52. Row 6, column 2 has that number
  // as well, so the slot alone does not identify a control.
  EXPECT_EQ(BandSlot({5, 12}), 52);
  EXPECT_EQ(BandSlot({15, 12}), 152);
}

TEST(BoardGeometryTest, EverySlotRoundTripsThroughItsBandPair) {
  // Takes in the piles 121 to 129, whose slots do not follow the column formula.
  for (int slot = 1; slot <= 129; ++slot) {
    EXPECT_EQ(BandSlot(PointerBand(SlotCell(slot))), slot) << slot;
  }
}

}  // namespace
}  // namespace twofold::testing
