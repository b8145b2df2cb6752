// Building a deal and laying it out.
#include <gtest/gtest.h>

#include <array>

#include "engine/new_deal.h"
#include "tests/support/engine_harness.h"

namespace twofold::testing {
namespace {

// Checks how a deck of 104 cards is built in board positions 1 to 104 and then shared out, 40 to
// the columns and 64 to the stock. The two decks have to be counted before LayOutDeal, which
// leaves slots 41 to 128 empty. The shuffle is compared with a second fixture that starts from the
// same seed and draws its random numbers by hand.
std::array<int, 53> CodeCounts(const BoardArray& board) {
  std::array<int, 53> counts{};
  for (int i = 1; i <= 104; ++i) {
    if (board[i] >= 1 && board[i] <= 52) ++counts[board[i]];
  }
  return counts;
}

void ExpectTwoDecks(const BoardArray& board) {
  const std::array<int, 53> counts = CodeCounts(board);
  for (int code = 1; code <= 52; ++code) EXPECT_EQ(counts[code], 2) << code;
}

TEST(OrderedDeckTest, LaysOutTheFixedOrder) {
  TableFixture table;
  TableState& state = table.program.table;
  OrderedDeck(state);
  ExpectTwoDecks(state.Board);
  LayOutDeal(table.program);
  for (int column = 1; column <= 10; ++column) {
    EXPECT_EQ(state.Board[column], 53 - column);       // row 1: 52 ... 43
    EXPECT_EQ(state.Board[10 + column], 43 - column);  // row 2: 42 ... 33
    EXPECT_EQ(state.Board[20 + column], 33 - column);  // row 3: 32 ... 23
    EXPECT_EQ(state.Board[30 + column], 23 - column);  // row 4: 22 ... 13
  }
  // Deck positions 41 to 52, cards 12 down to 1, become stock 1 to 12; the second 52 cards begin
  // at stock 13.
  for (int i = 1; i <= 12; ++i) EXPECT_EQ(state.StockPile[i], 13 - i);
  for (int i = 13; i <= 64; ++i) EXPECT_EQ(state.StockPile[i], 65 - i);
  // The first stock card is dealt at once but also stays in StockPile, so NextStockIndex, now 2,
  // is what marks it as used.
  EXPECT_EQ(state.Board[kDealtSlot], 12);
  EXPECT_EQ(state.DealtPile[1], 12);
  EXPECT_EQ(state.DealtTopIndex, 1);
  EXPECT_EQ(state.NextStockIndex, 2);
  for (int slot = 41; slot <= 128; ++slot) EXPECT_EQ(state.Board[slot], 0) << slot;
}

TEST(LayOutDealTest, LeavesNothingOfTheGameBeforeOnTheDealtPile) {
  TableFixture table;
  TableState& state = table.program.table;
  for (int i = 1; i <= 20; ++i) state.DealtPile[i] = 7;
  state.DealtTopIndex = 20;
  OrderedDeck(state);
  LayOutDeal(table.program);
  for (int i = 2; i <= 64; ++i) EXPECT_EQ(state.DealtPile[i], 0) << i;
}

TEST(ShuffleDeckTest, DrawsTwoNumbersPerCardWithOrWithoutSound) {
  for (const int soundOn : {0, 1}) {
    TableFixture table(soundOn);
    Machine& machine = table.program.machine;
    ShuffleDeck(table.program);
    ExpectTwoDecks(table.program.table.Board);
    // Both runs start from the same seed; after the shuffle both are 208 numbers on.
    TableFixture reference(soundOn);
    for (int i = 0; i < 208; ++i) reference.program.machine.RandomFraction();
    EXPECT_EQ(machine.RandomFraction(), reference.program.machine.RandomFraction());
    // With sound a short note per card, and nothing else; without it, silence.
    EXPECT_EQ(table.host.tones.size(), soundOn == 1 ? 2u * 104 : 0u);
  }
}

TEST(ShuffleDeckTest, FollowsTheRandomNumbers) {
  // The same random numbers, replayed by hand: note, then position, per card.
  TableFixture table(0);
  TableFixture reference(0);
  ShuffleDeck(table.program);
  std::array<int, 105> deck{};
  for (int i = 1; i <= 104; ++i) deck[i] = i <= 52 ? i : i - 52;
  for (int i = 1; i <= 104; ++i) {
    // The number for the note is drawn even with sound off; leaving it out here would shift the
    // positions that follow.
    reference.program.machine.RandomFraction();
    const float fraction = reference.program.machine.RandomFraction();
    // For a fraction below 1, j lies between i and 104: with i = 1 and 0.5 it is 52 + 1 = 53.
    const int j = static_cast<int>(fraction * (105 - i)) + i;
    const int picked = deck[j];
    // The cards between move up one place instead of one being swapped: with i = 1 and j = 3, the
    // cards 1 2 3 become 3 1 2.
    for (int k = j; k > i; --k) deck[k] = deck[k - 1];
    deck[i] = picked;
  }
  for (int i = 1; i <= 104; ++i) EXPECT_EQ(table.program.table.Board[i], deck[i]) << i;
}

}  // namespace
}  // namespace twofold::testing
