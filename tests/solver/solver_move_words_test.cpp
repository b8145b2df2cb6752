// The words a player reads for each move of a line: each kind of move in both styles,
// the card it goes onto, the count left to deal, and which of two like cards is meant.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "solver/position.h"
#include "tools/solve/line_walk.h"
#include "tools/solve/line_words.h"
#include "tools/solve/move_words.h"

namespace twofold::testing {
namespace {

using solve::CardWords;
using solver::Move;
using solver::MoveKind;

// Hearts 1-13, diamonds 14-26, clubs 27-39, spades 40-52, each from its Ace.
constexpr int Hearts(int rank) {
  return rank;
}
// The rank must be 1 to 13, as nothing checks it: Diamonds(9) is 22, but Diamonds(14) would be 27,
// the ace of clubs.
constexpr int Diamonds(int rank) {
  return 13 + rank;
}
constexpr int Clubs(int rank) {
  return 26 + rank;
}
constexpr int Spades(int rank) {
  return 39 + rank;
}

// A table with 61 cards to deal and two dealt, the 8 of diamonds on top.
solver::Position Table() {
  // Columns not filled here stay empty, and the cases below rely on that for indices 3 and 9.
  solver::Position position;
  position.columns[0] = {Clubs(5), Spades(1)};
  position.columns[1] = {Hearts(2)};
  // A column is listed from its top down, so the 6 of hearts is the end card. The 8, 7 and 6 are
  // the run that moves as one, two or three cards; the 9 of spades above them is bared once all
  // three have gone.
  position.columns[2] = {Spades(9), Hearts(8), Hearts(7), Hearts(6)};
  position.columns[4] = {Diamonds(9)};
  position.columns[5] = {Hearts(7)};
  position.columns[6] = {Hearts(9)};
  position.columns[8] = {Clubs(13)};
  position.dealSequence = {Diamonds(4), Diamonds(8)};
  // resize keeps the two cards already there and appends 61 copies of the 2 of clubs, so with
  // dealtCount at 2 the next deal leaves 63 - 3 = 60.
  position.dealSequence.resize(63, Clubs(2));
  position.dealtCount = 2;
  return position;
}

// One move and the exact words expected for it in each style. The name becomes part of the test's
// name, so it has to be unique among the cases.
struct WordsCase {
  const char* name;
  Move move;
  const char* symbols;
  const char* plain;
};

class MoveWordsTest : public ::testing::TestWithParam<WordsCase> {};

// Each style gets a walk of its own, because Play also carries the move out: a second Play on the
// same walk would start from the table after the move.
TEST_P(MoveWordsTest, SaysWhatMovesFromWhereToWhere) {
  const WordsCase& c = GetParam();
  solve::LineWalk symbols(Table());
  EXPECT_EQ(solve::MoveInWords(symbols.Play(c.move), CardWords::Symbols), c.symbols);
  solve::LineWalk plain(Table());
  EXPECT_EQ(solve::MoveInWords(plain.Play(c.move), CardWords::Plain), c.plain);
}

// A move lists its kind, source, target and number of cards first. Columns count from 0 here but
// from 1 in the words, so 2 to 5 reads "from column 3" and "in column 6". For a dealt card the
// source is its index in dealSequence: 1 is the 8 of diamonds.
INSTANTIATE_TEST_SUITE_P(
    EachKind, MoveWordsTest,
    ::testing::Values(
        WordsCase{"OneCardOntoAnother",
                  {MoveKind::ColumnToColumn, 2, 5, 1, 0, 0},
                  "6\u2665 from column 3 onto 7\u2665 in column 6",
                  "6 of hearts from column 3 onto 7 of hearts in column 6"},
        WordsCase{"ARun",
                  {MoveKind::ColumnToColumn, 2, 6, 3, 0, 0},
                  "8\u2665 and the 2 cards below it from column 3 onto 9\u2665 in column 7",
                  "8 of hearts and the 2 cards below it from column 3 onto 9 of hearts in "
                  "column 7"},
        WordsCase{"TwoCards",
                  {MoveKind::ColumnToColumn, 2, 3, 2, 0, 0},
                  "7\u2665 and the card below it from column 3 into the empty column 4",
                  "7 of hearts and the card below it from column 3 into the empty column 4"},
        WordsCase{"AKingIntoAnEmptyColumn",
                  {MoveKind::ColumnToColumn, 8, 9, 1, 0, 0},
                  "K\u2663 from column 9 into the empty column 10",
                  "king of clubs from column 9 into the empty column 10"},
        WordsCase{"TheDealtCardOntoAColumn",
                  {MoveKind::DealtToColumn, 1, 4, 1, 0, 0},
                  "8\u2666 from the dealt pile onto 9\u2666 in column 5",
                  "8 of diamonds from the dealt pile onto 9 of diamonds in column 5"},
        WordsCase{"AnAceToTheOrderedArea",
                  {MoveKind::ColumnToFoundation, 0, 0, 1, 0, 0},
                  "A\u2660 to the ordered area",
                  "ace of spades to the ordered area"},
        WordsCase{"ADeal", {MoveKind::Deal, 0, 0, 1, 0, 0}, "deal (60 left)", "deal (60 left)"}),
    [](const auto& test) { return std::string(test.param.name); });

// The three moves share one walk, so their order matters: the first takes one ace of spades away,
// which is why the last needs no source in its words.
TEST(LineWordsTest, WhereTwoLikeCardsAreWithinReachTheWordsSayWhichOne) {
  solver::Position position = Table();
  position.columns[5] = {Spades(1)};  // a second Ace of spades at a column's end
  // Index 1 is the top of the dealt pile while dealtCount is 2, so this ace takes the place of the
  // 8 of diamonds.
  position.dealSequence[1] = Hearts(1);
  position.columns[7] = {Hearts(1)};  // and a second Ace of hearts beside the dealt one
  solve::LineWalk walk(position);
  EXPECT_EQ(solve::MoveInWords(walk.Play({MoveKind::ColumnToFoundation, 5, 0, 1, 0, 0}),
                               CardWords::Symbols),
            "A\u2660 from column 6 to the ordered area");
  EXPECT_EQ(
      solve::MoveInWords(walk.Play({MoveKind::DealtToFoundation, 1, 0, 1, 0, 0}), CardWords::Plain),
      "ace of hearts from the dealt pile to the ordered area");
  // The other Ace of spades is now the only one within reach.
  EXPECT_EQ(solve::MoveInWords(walk.Play({MoveKind::ColumnToFoundation, 0, 0, 1, 0, 0}),
                               CardWords::Plain),
            "ace of spades to the ordered area");
}

// The third move makes sense only after the second: the 9 of spades is then alone in column 3, and
// the 6 of hearts it goes onto has become the end of column 7. The deals likewise count on, 61 to
// 60 to 59.
TEST(LineWordsTest, ALineIsNumberedAndEachMoveSeesTheTableTheOnesBeforeLeft) {
  const std::vector<Move> line{{MoveKind::Deal, 0, 0, 1, 0, 0},
                               {MoveKind::ColumnToColumn, 2, 6, 3, 0, 0},
                               {MoveKind::ColumnToColumn, 2, 6, 1, 0, 0},
                               {MoveKind::Deal, 0, 0, 1, 0, 0}};
  EXPECT_EQ(solve::NumberedMoves(Table(), line, CardWords::Plain),
            "1. deal (60 left)\n"
            "2. 8 of hearts and the 2 cards below it from column 3 onto 9 of hearts in column 7\n"
            "3. 9 of spades from column 3 onto 6 of hearts in column 7\n"
            "4. deal (59 left)\n");
  EXPECT_EQ(solve::FirstMove(Table(), line, CardWords::Symbols), "Next: deal (60 left)\n");
  // An empty line is what yields these words; the table passed in still has its cards in the
  // columns.
  EXPECT_EQ(solve::FirstMove(Table(), {}, CardWords::Symbols), "Next: nothing: the game is won\n");
}

}  // namespace
}  // namespace twofold::testing
