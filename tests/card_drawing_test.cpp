/*
 * Draws cards on a simulated machine and reads the pixels back to check placement, highlighting,
 * erasing and the pause after a card. A test gives DrawCard a board slot or a text cell, then
 * looks at single points with At or at a copy of the whole page from Pixels. Each test builds its
 * own CardTable, so no screen or sprite change carries over. Drawing order matters where cards
 * overlap, because a later card covers an earlier one.
 */
#include "render/card_drawing.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "tests/support/card_table.h"
#include "tests/support/golden.h"
#include "tools/sprite/sprite_image.h"

namespace twofold::testing {
namespace {

using sprite::BlankImage;
using sprite::DecodePlanar;
using sprite::EncodePlanar;
using sprite::IndexedImage;

// A mid-game table: runs, a long column, an empty column, some foundations and a
// dealt card. Column lists run from row 1 down.
const std::vector<std::vector<int>> kColumns = {
    {52, 51, 50, 49, 48},
    {20, 7, 29, 22},
    {3, 41, 16, 39, 38, 37, 36, 35, 34, 33, 32, 31},
    {},
    {13, 12, 11},
    {45, 18},
    {6, 47, 24, 10, 9, 8},
    {26},
    {44, 2, 28, 43, 19, 5, 4},
    {40, 25},
};
// The first entry goes to slot 121 and the last to slot 128; 0 stands for an empty foundation,
// which draws nothing.
constexpr int kFoundations[8] = {4, 27, 17, 0, 42, 0, 0, 0};
constexpr int kDealtTop = 23;

// Rows and columns count from 1, ten columns to a row: row 3, column 3 is 10 * 2 + 3 = slot 23. A
// column may reach row 12, slots 111 to 120; row 13 would run into the foundations at 121.
int SlotOf(int row, int column) {
  return 10 * (row - 1) + column;
}

// Fills the board, then draws the slots in rising order, so that a row is on screen before the row
// below covers it. Slots without an entry must already be 0, as nothing here clears them.
void LayOutTable(Program& program) {
  for (size_t c = 0; c < kColumns.size(); ++c) {
    for (size_t r = 0; r < kColumns[c].size(); ++r) {
      const int slot = SlotOf(static_cast<int>(r) + 1, static_cast<int>(c) + 1);
      program.table.Board[slot] = kColumns[c][r];
    }
  }
  for (int f = 0; f < 8; ++f) program.table.Board[121 + f] = kFoundations[f];
  program.table.Board[129] = kDealtTop;
  for (int slot = 1; slot <= 129; ++slot)
    DrawCard(program.machine, program.sprites, slot, program.table.Board[slot], false);
}

std::vector<uint8_t> Pixels(const Machine& machine) {
  return {machine.page().pixels.begin(), machine.page().pixels.end()};
}

int At(const Machine& machine, int x, int y) {
  return machine.GetPixel(x, y);
}

TEST(CardDrawingTest, NoCardDrawsNothingAndDoesNotPause) {
  CardTable table;
  // On a blank page a stray write of colour 0 would go unnoticed; over colour 7 it shows.
  table.machine().FillBox(0, 0, 100, 100, 7);
  const std::vector<uint8_t> before = Pixels(table.machine());
  const int64_t start = table.host.now;
  DrawCard(table.program->machine, table.program->sprites, 1, 0, false);
  DrawCard(table.program->machine, table.program->sprites, TextCell{25, 31}, 0, true);
  EXPECT_EQ(Pixels(table.machine()), before);
  EXPECT_EQ(table.host.now, start);
}

TEST(CardDrawingTest, EachCardPausesAfterItIsDrawn) {
  CardTable table;
  const int64_t start = table.host.now;
  DrawCard(table.program->machine, table.program->sprites, 1, 1, false);
  EXPECT_GE(table.host.now - start, 30000);
}

TEST(CardDrawingTest, ACardAtATextCellStandsAtThatCellsOrigin) {
  CardTable table;
  // Row 25, column 31 puts the card's origin at (243, 391): 30 * 8 + 3 across and 24 * 16 + 7
  // down.
  DrawCard(table.program->machine, table.program->sprites, TextCell{25, 31}, 12, false);
  // The frame's corner pixels: the top-left one shows the table, its neighbours the frame.
  EXPECT_EQ(At(table.machine(), 243 + 2, 391), 1);
  EXPECT_EQ(At(table.machine(), 243 - 1, 391), 0);
  EXPECT_EQ(At(table.machine(), 243 + 42 - 2, 391 + 67), 1);
  EXPECT_EQ(At(table.machine(), 243 + 43, 391 + 30), 0);
}

TEST(CardDrawingTest, TheBottomRightIndexIsTheTopLeftTurnedAround) {
  CardTable table;
  for (int card = 1; card <= 52; ++card) {
    for (bool highlighted : {false, true}) {
      DrawCard(table.program->machine, table.program->sprites, TextCell{1, 1}, card, highlighted);
      const PixelPoint o = CellOrigin({1, 1});
      for (int v = 1; v <= 8; ++v) {
        for (int w = 1; w <= 23; ++w) {
          // The two points add up to (43, 66) from the card's origin, which makes a half turn: v
          // 1, w 1 compares (39, 63) with (4, 3), and v 8, w 23 compares (32, 41) with (11, 25).
          ASSERT_EQ(At(table.machine(), o.x + 40 - v, o.y + 64 - w),
                    At(table.machine(), o.x + 3 + v, o.y + 2 + w))
              << "card " << card << " v " << v << " w " << w;
        }
      }
    }
  }
}

TEST(CardDrawingTest, TheMirrorCopiesTheBaseThatWasLaid) {
  CardTable table;
  // Bases that differ inside the corner block, and labels and symbols without ink.
  IndexedImage normal = BlankImage(kCardWidth, kCardHeight, 15);
  IndexedImage lit = BlankImage(kCardWidth, kCardHeight, 15);
  for (int y = kCornerBlock.top; y <= kCornerBlock.bottom; ++y) {
    for (int x = kCornerBlock.left; x <= kCornerBlock.right; ++x) {
      // The two bases share no colour in this block: this one uses 1 to 5 and the other 8 to 14,
      // so a mirror taken from the wrong base cannot pass. At (4, 3) the formulas give 3 and 13.
      normal.Set(x, y, static_cast<uint8_t>(1 + (x + y) % 5));
      lit.Set(x, y, static_cast<uint8_t>(8 + (x * y) % 7));
    }
  }
  SpriteSet& sprites = table.program->sprites;
  // Replaces a sprite's stored bytes in place. std::copy does not check the room, so the image
  // must encode to no more bytes than the buffer holds.
  auto install = [&](SpriteId id, const IndexedImage& image) {
    const std::vector<uint8_t> bytes = EncodePlanar(image);
    std::copy(bytes.begin(), bytes.end(), sprites.Buffer(id).begin());
  };
  install(SpriteId::Card, normal);
  install(SpriteId::CardHighlighted, lit);
  install(SpriteId::Heart, BlankImage(9, 12, 15));
  install(SpriteId::RedAce, BlankImage(9, 14, 15));
  for (bool highlighted : {false, true}) {
    const IndexedImage& base = highlighted ? lit : normal;
    DrawCard(table.program->machine, table.program->sprites, TextCell{1, 1}, 1, highlighted);
    const PixelPoint o = CellOrigin({1, 1});
    for (int v = 1; v <= 8; ++v) {
      for (int w = 1; w <= 23; ++w) {
        ASSERT_EQ(At(table.machine(), o.x + 40 - v, o.y + 64 - w), base.At(3 + v, 2 + w))
            << (highlighted ? "highlighted" : "normal") << " v " << v << " w " << w;
      }
    }
  }
}

TEST(CardDrawingTest, CourtCardsShowTheirPictureAndNoPips) {
  CardTable table;
  const std::pair<int, SpriteId> courts[] = {
      {13, SpriteId::HeartKing},   {12, SpriteId::HeartQueen},   {11, SpriteId::HeartJack},
      {26, SpriteId::DiamondKing}, {25, SpriteId::DiamondQueen}, {24, SpriteId::DiamondJack},
      {39, SpriteId::ClubKing},    {38, SpriteId::ClubQueen},    {37, SpriteId::ClubJack},
      {52, SpriteId::SpadeKing},   {51, SpriteId::SpadeQueen},   {50, SpriteId::SpadeJack},
  };
  for (auto [card, id] : courts) {
    DrawCard(table.program->machine, table.program->sprites, 1, card, false);
    // The sprite is decoded and compared over its whole area, so a pip laid over the picture shows
    // as a mismatch.
    const auto picture = DecodePlanar(table.program->sprites.Image(id));
    ASSERT_TRUE(picture);
    const PixelPoint o = SlotOrigin(1);
    for (int y = 0; y < picture->height; ++y) {
      for (int x = 0; x < picture->width; ++x) {
        ASSERT_EQ(At(table.machine(), o.x + 13 + x, o.y + 11 + y), picture->At(x, y))
            << "card " << card;
      }
    }
  }
}

TEST(CardDrawingTest, ACoveredCardLightsLikeAnUncoveredOne) {
  CardTable uncovered;
  DrawCard(uncovered.program->machine, uncovered.program->sprites, 1, 38, true);
  CardTable covered;
  DrawCard(covered.program->machine, covered.program->sprites, 1, 38, false);
  // Slot 11 is directly below slot 1, so card 37 leaves only the top strip of 38 in view, and only
  // that strip is compared.
  DrawCard(covered.program->machine, covered.program->sprites, 11, 37, false);
  HighlightCoveredCard(covered.program->machine, covered.program->sprites, 1);
  const PixelPoint o = SlotOrigin(1);
  for (int y = 0; y < kStripHeight; ++y) {
    for (int x = 0; x < kStripWidth; ++x) {
      ASSERT_EQ(At(covered.machine(), o.x + x, o.y + y), At(uncovered.machine(), o.x + x, o.y + y))
          << x << ", " << y;
    }
  }
  // The card below keeps its own look.
  EXPECT_EQ(At(covered.machine(), o.x + 20, o.y + 32), 1);
}

TEST(CardDrawingTest, HighlightThenRestoreLeavesTheScreenAsBefore) {
  CardTable table;
  LayOutTable(*table.program);
  const std::vector<uint8_t> before = Pixels(table.machine());
  HighlightCoveredCard(table.program->machine, table.program->sprites, SlotOf(3, 3));
  // Without this check the test would also pass if both calls did nothing.
  EXPECT_NE(Pixels(table.machine()), before);
  RestoreCoveredCard(table.program->machine, table.program->sprites, SlotOf(3, 3));
  EXPECT_EQ(Pixels(table.machine()), before);
}

TEST(CardDrawingTest, ErasingACardClearsItsFootprintAndTheCardAboveShowsAGap) {
  CardTable table;
  DrawCard(table.program->machine, table.program->sprites, 1, 5, false);
  DrawCard(table.program->machine, table.program->sprites, 11, 4, false);
  EraseCard(table.program->machine, 11);
  const PixelPoint o = SlotOrigin(11);
  for (int y = o.y; y < o.y + kCardHeight; ++y) {
    // The footprint also held the lower part of card 5, which is wiped with it and not drawn
    // again.
    for (int x = o.x; x < o.x + kCardWidth; ++x) ASSERT_EQ(At(table.machine(), x, y), 0);
  }
  EXPECT_EQ(At(table.machine(), o.x + 5, o.y - 1), 15);  // the card above, white face
  EXPECT_EQ(At(table.machine(), o.x + 43, o.y + 10), 0);
}

TEST(CardDrawingTest, ALaidOutTableMatchesItsGoldenImage) {
  CardTable table;
  LayOutTable(*table.program);
  KeepScreenshot("table.png", table.Screenshot());
  // kColumns counts from 0 and SlotOf from 1, so index 6 is column 7; its sixth and last card, 8,
  // lies in slot 57.
  DrawCard(table.program->machine, table.program->sprites, SlotOf(6, 7), kColumns[6].back(), true);
  KeepScreenshot("selected_card.png", table.Screenshot());
  // Drawing the card plain again takes its highlight off, so the next picture has the covered card
  // in slot 11 as its only lit one.
  DrawCard(table.program->machine, table.program->sprites, SlotOf(6, 7), kColumns[6].back(), false);
  HighlightCoveredCard(table.program->machine, table.program->sprites, SlotOf(2, 1));
  KeepScreenshot("covered_highlight.png", table.Screenshot());
  DrawCard(table.program->machine, table.program->sprites, SlotOf(6, 7), kColumns[6].back(), true);
  ExpectMatchesGolden("table.png", table.Screenshot());
}

TEST(CardDrawingTest, EveryCardDrawsOnTheTable) {
  CardTable table;
  for (int card = 1; card <= 52; ++card) {
    const int suit = (card - 1) / 13;
    const int rank = (card - 1) % 13;
    // Steps of six text cells give each card 48 pixels across and 96 down, so none overlap. Card
    // 27 has suit 2 and rank 0 and goes to row 13, column 1.
    DrawCard(table.program->machine, table.program->sprites, TextCell{1 + 6 * suit, 1 + 6 * rank},
             card, false);
  }
  for (int rank = 0; rank < 13; ++rank) {
    // One highlighted card of each rank, the suit moving on each time: 1, 15, 29, 43, then 5.
    DrawCard(table.program->machine, table.program->sprites, TextCell{25, 1 + 6 * rank},
             13 * (rank % 4) + rank + 1, true);
  }
  ASSERT_TRUE(KeepScreenshot("all_cards.png", table.Screenshot()));
  ExpectMatchesGolden("all_cards.png", table.Screenshot());
}

}  // namespace
}  // namespace twofold::testing
