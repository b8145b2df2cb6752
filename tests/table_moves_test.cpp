// The table's moves in its own terms: the game's checks in their order, a move carried
// out in place, the list of every legal move, and, on many positions, the very answers
// and tables the game itself gives for the same two clicks.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/new_deal.h"
#include "render/board_geometry.h"
#include "table/column_heights.h"
#include "table/deal_layout.h"
#include "table/game_file_layout.h"
#include "table/move_execution.h"
#include "table/rule_messages.h"
#include "table/table_moves.h"
#include "table/win_rules.h"
#include "tests/support/engine_harness.h"
#include "tests/support/engine_moves.h"

namespace twofold::testing {
namespace {

// A table laid out column by column from row 1 down, the stock dealt out and the dealt
// pile empty unless a case says otherwise.
struct Layout {
  Layout(std::vector<std::vector<int>> columnCards,
         std::vector<std::pair<int, int>> foundationTops = {}, std::vector<int> dealtCards = {},
         int stockCards = 0)
      : columns(std::move(columnCards)),
        foundations(std::move(foundationTops)),
        dealtPile(std::move(dealtCards)),
        stockLeft(stockCards) {}
  std::vector<std::vector<int>> columns;  // up to ten
  std::vector<std::pair<int, int>> foundations;
  std::vector<int> dealtPile;  // from its first card to its top
  int stockLeft = 0;
};

TablePosition Lay(const Layout& layout) {
  TablePosition table;
  for (size_t c = 0; c < layout.columns.size(); ++c) {
    int slot = static_cast<int>(c) + 1;
    for (const int card : layout.columns[c]) {
      table.Board[slot] = card;
      slot = SlotBelow(slot);
    }
  }
  for (const auto& [slot, card] : layout.foundations) table.Board[slot] = card;
  table.NextStockIndex = kStockSize + 1 - layout.stockLeft;
  for (int i = 0; i < layout.stockLeft; ++i) table.StockPile[table.NextStockIndex + i] = 5;
  table.DealtTopIndex = static_cast<int>(layout.dealtPile.size());
  for (int i = 0; i < table.DealtTopIndex; ++i) table.DealtPile[i + 1] = layout.dealtPile[i];
  table.Board[kDealtSlot] = table.DealtPile[table.DealtTopIndex];
  RecomputeColumnHeights(table);
  return table;
}

const std::vector<int> kTwelve{52, 51, 50, 49, 48, 47, 46, 45, 44, 43, 42, 41};

TEST(TableCheckMoveTest, AnswersAsTheGameInTheOrderOfItsChecks) {
  struct Case {
    const char* what;
    Layout layout;
    TableMove move;
    MoveAnswer answer;
    std::string_view message;
  };
  const std::vector<Case> cases = {
      {"5 of hearts below the 6 of hearts", {{{6}, {5}}}, PlayMove(2, 1), MoveAnswer::Legal, {}},
      {"below the 6 of diamonds", {{{19}, {5}}}, PlayMove(2, 1), MoveAnswer::Refused, kIllegalMove},
      {"King of hearts below the Ace of diamonds",
       {{{14}, {13}}},
       PlayMove(2, 1),
       MoveAnswer::Refused,
       kNoKingOnCard},
      {"an empty column as the source",
       {{{}, {5}}},
       PlayMove(1, 2),
       MoveAnswer::Refused,
       kSelectOrDeal},
      {"an empty dealt pile", {{{5}}}, PlayMove(kDealtSlot, 1), MoveAnswer::Refused, kSelectOrDeal},
      {"a foundation as the source",
       {{{5}}, {{121, 1}}},
       PlayMove(121, 1),
       MoveAnswer::Refused,
       kNoMoveFromOrderedArea},
      {"9 of hearts over the 8 of diamonds",
       {{{9, 21}, {10}}},
       PlayMove(1, 2),
       MoveAnswer::Refused,
       kNotAnOrderedStack},
      {"Ace over its suit's King",
       {{{1, 13}, {2}}},
       PlayMove(1, 2),
       MoveAnswer::Refused,
       kNotAnOrderedStack},
      // One empty column: a run of two goes below a card, not into the empty column.
      {"a run of two into the only empty column",
       {{{9, 8}, {}, {52}, {52}, {52}, {52}, {52}, {52}, {52}, {52}}},
       PlayMove(1, 2),
       MoveAnswer::Refused,
       kNotEnoughSpaces},
      {"a run of two below a card with one empty column",
       {{{9, 8}, {}, {10}, {52}, {52}, {52}, {52}, {52}, {52}, {52}}},
       PlayMove(1, 3),
       MoveAnswer::Legal,
       {}},
      // The free-column rule comes before the 12-row limit and the tableau rule.
      {"a run of two below a full column, no empty column",
       {{{9, 8}, kTwelve, {52}, {52}, {52}, {52}, {52}, {52}, {52}, {52}}},
       PlayMove(1, 2),
       MoveAnswer::Refused,
       kNotEnoughSpaces},
      {"a card below a column ending in row 12",
       {{{5}, kTwelve}},
       PlayMove(1, 2),
       MoveAnswer::Refused,
       kStackTooLarge},
      {"onto the dealt pile",
       {{{5}}, {}, {7}},
       PlayMove(1, kDealtSlot),
       MoveAnswer::Refused,
       kCantMoveThere},
      {"the dealt pile onto itself",
       {{{5}}, {}, {7}},
       PlayMove(kDealtSlot, kDealtSlot),
       MoveAnswer::Deselects,
       {}},
      {"a column's last card onto its own column",
       {{{6, 5}}},
       PlayMove(11, 1),
       MoveAnswer::Deselects,
       {}},
      {"8 of spades on the 7 of clubs",
       {{{47}}, {{121, 33}}},
       PlayMove(1, 121),
       MoveAnswer::Refused,
       kWrongSuit},
      {"9 of clubs on the 7 of clubs",
       {{{35}}, {{121, 33}}},
       PlayMove(1, 121),
       MoveAnswer::Refused,
       kCardOutOfOrder},
      {"8 of clubs on the 7 of clubs",
       {{{34}}, {{121, 33}}},
       PlayMove(1, 121),
       MoveAnswer::Legal,
       {}},
      {"a King on a Jack",
       {{{13}}, {{121, 11}}},
       PlayMove(1, 121),
       MoveAnswer::Refused,
       kCardOutOfOrder},
      {"an Ace on its suit's King", {{{1}}, {{121, 13}}}, PlayMove(1, 121), MoveAnswer::Legal, {}},
      {"a 2 to an empty foundation", {{{2}}}, PlayMove(1, 122), MoveAnswer::Refused, kPlayAnAce},
      // A run to a foundation is judged by its last card, the lowest.
      {"hearts 4-3-2 onto the Ace of hearts",
       {{{4, 3, 2}}, {{121, 1}}},
       PlayMove(1, 121),
       MoveAnswer::Legal,
       {}},
      {"hearts 4-3-2 onto the Ace of spades",
       {{{4, 3, 2}}, {{121, 40}}},
       PlayMove(1, 121),
       MoveAnswer::Refused,
       kWrongSuit},
      // Three empty columns: a run of five below a card in row 9 would pass row 12.
      {"a run of five below row 9",
       {{{45, 44, 43, 42, 41},
         {20, 20, 20, 20, 20, 20, 20, 20, 46},
         {},
         {},
         {},
         {52},
         {52},
         {52},
         {52},
         {52}}},
       PlayMove(1, 2),
       MoveAnswer::TakenBack,
       kStackTooLarge},
      {"a deal from an empty stock", {{{5}}}, DealMove(), MoveAnswer::Refused, kAllCardsDealt},
      {"a deal", {{{5}}, {}, {}, 3}, DealMove(), MoveAnswer::Legal, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const MoveCheck check = CheckMove(Lay(c.layout), c.move);
    EXPECT_EQ(check.answer, c.answer);
    if (!c.message.empty()) {
      EXPECT_EQ(check.refusal.message, c.message);
    }
  }
  // Only "Wrong suit!" is refused without a beep.
  EXPECT_FALSE(CheckMove(Lay(cases[15].layout), cases[15].move).refusal.beeps);
  EXPECT_TRUE(CheckMove(Lay(cases[16].layout), cases[16].move).refusal.beeps);
}

TEST(TableApplyMoveTest, CarriesOutRunsTheDealtPileAndDealsAsTheGameDoes) {
  // A run to a foundation goes card by card from its last card up.
  TablePosition run = Lay({{{30, 4, 3, 2}}, {{121, 1}}});
  MoveSteps steps = ExecuteMovePlan(run, CheckMove(run, PlayMove(11, 121)).plan);
  ASSERT_EQ(steps.count, 3);
  EXPECT_EQ(std::make_tuple(steps.cards[0].card, steps.cards[1].card, steps.cards[2].card),
            std::make_tuple(2, 3, 4));
  EXPECT_EQ(run.Board[121], 4);
  EXPECT_EQ(run.Board[1], 30);
  EXPECT_EQ(run.Board[11], 0);

  // The rest of a run follows its top card, and the heights are brought up to date.
  TablePosition follow = Lay({{{30, 9, 8, 7}, {10}, {}, {}}});
  EXPECT_EQ(ApplyMove(follow, PlayMove(11, 2)), MoveAnswer::Legal);
  EXPECT_EQ(std::make_tuple(follow.Board[12], follow.Board[22], follow.Board[32]),
            std::make_tuple(9, 8, 7));
  EXPECT_EQ(follow.Board[11], 0);
  EXPECT_EQ(follow.ColumnHeights[1], 1);
  EXPECT_EQ(follow.ColumnHeights[2], 4);

  // The dealt pile gives up its top, and beeps (Emptied) when it held one card.
  TablePosition dealt = Lay({{{6}}, {}, {20, 5}});
  EXPECT_EQ(ApplyMove(dealt, PlayMove(kDealtSlot, 1)), MoveAnswer::Legal);
  EXPECT_EQ(dealt.Board[11], 5);
  EXPECT_EQ(dealt.Board[kDealtSlot], 20);
  EXPECT_EQ(dealt.DealtTopIndex, 1);
  EXPECT_EQ(TakeFromDealtPile(dealt), DealtPileAnswer::Emptied);
  EXPECT_EQ(dealt.Board[kDealtSlot], 0);

  // A deal turns the stock's next card over.
  TablePosition stock = Lay({{{6}}, {}, {}, 2});
  EXPECT_EQ(ApplyMove(stock, DealMove()), MoveAnswer::Legal);
  EXPECT_EQ(stock.NextStockIndex, 64);
  EXPECT_EQ(stock.Board[kDealtSlot], 5);
  EXPECT_EQ(stock.DealtTopIndex, 1);

  // A run too long for the screen leaves the table as it was; the game's execution stops
  // it at row 12, for "Go Back" to take it back.
  const Layout tooLong{{{45, 44, 43, 42, 41},
                        {20, 20, 20, 20, 20, 20, 20, 20, 46},
                        {},
                        {},
                        {},
                        {52},
                        {52},
                        {52},
                        {52},
                        {52}}};
  TablePosition kept = Lay(tooLong);
  EXPECT_EQ(ApplyMove(kept, PlayMove(1, 2)), MoveAnswer::TakenBack);
  EXPECT_TRUE(kept == Lay(tooLong));
  TablePosition halfMade = Lay(tooLong);
  steps = ExecuteMovePlan(halfMade, CheckMove(halfMade, PlayMove(1, 2)).plan);
  EXPECT_TRUE(steps.tooLong);
  EXPECT_EQ(steps.count, 3);  // the 6, then the 5 and the 4 down to row 12
  EXPECT_EQ(halfMade.Board[112], 43);

  // Refused moves change nothing.
  TablePosition refused = Lay({{{19}, {5}}});
  EXPECT_EQ(ApplyMove(refused, PlayMove(2, 1)), MoveAnswer::Refused);
  EXPECT_TRUE(refused == Lay({{{19}, {5}}}));
}

// Random tables of the kinds the rules care about: empty columns, ordered runs at the
// columns' ends, columns down to row 12, foundations part built, a dealt pile and a
// stock. They need not hold two decks: the game takes any file's cards as they are.
TablePosition RandomTable(std::mt19937& random) {
  auto below = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  Layout layout({});
  for (int c = 0; c < kColumnCount; ++c) {
    std::vector<int> column;
    if (below(3) != 0) {
      const int length = 1 + below(12);
      for (int i = 0; i < length; ++i) column.push_back(1 + below(52));
      // An ordered run at the end, as play leaves them.
      const int run = below(std::min(length, 9));
      for (int i = length - run; i < length; ++i) {
        const int above = column[i - 1 >= 0 ? i - 1 : 0];
        if (i > 0 && above % 13 != 1) column[i] = above - 1;
      }
    }
    layout.columns.push_back(column);
  }
  for (int f = kFirstFoundation; f <= kLastFoundation; ++f) {
    if (below(2) == 0) layout.foundations.push_back({f, 1 + below(52)});
  }
  const int dealt = below(4);
  for (int i = 0; i < dealt; ++i) layout.dealtPile.push_back(1 + below(52));
  layout.stockLeft = below(3);
  return Lay(layout);
}

// A run with a column waiting for it: a run of 2-9 cards at the end of one column, the
// card it goes below at the end of another at any height, and 0-5 empty columns, so the
// free-column rule and the twelfth row decide.
TablePosition RandomRunTable(std::mt19937& random) {
  auto below = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  std::vector<std::vector<int>> columns(kColumnCount);
  const int suit = below(4);
  const int length = 2 + below(8);
  const int topRank = length + below(13 - length);  // the run stays above its Ace
  const int top = 13 * suit + topRank;
  const int empty = below(6);
  for (int c = empty; c < kColumnCount; ++c) {
    const int height = below(12) + 1;
    for (int i = 0; i < height; ++i) columns[c].push_back(1 + below(52));
  }
  std::vector<int>& run = columns[empty];
  run.resize(std::min<size_t>(run.size(), 12 - length));
  for (int i = 0; i < length; ++i) run.push_back(top - i);
  if (empty + 1 < kColumnCount) columns[empty + 1].back() = top + 1;
  std::shuffle(columns.begin(), columns.end(), random);
  return Lay(Layout(columns, {{kFirstFoundation, top - length}}, {1 + below(52)}, below(2)));
}

std::set<std::tuple<int, int, int>> AsSet(const LegalMoves& moves) {
  std::set<std::tuple<int, int, int>> set;
  for (int i = 0; i < moves.count; ++i) {
    const TableMove& m = moves.moves[i];
    set.insert({static_cast<int>(m.kind), m.from, m.to});
  }
  return set;
}

TEST(TableLegalMovesTest, ListsExactlyTheMovesTheChecksFindLegal) {
  std::mt19937 random(23);
  LegalMoves moves;
  int listed = 0;
  int takenBack = 0;
  for (int i = 0; i < 400; ++i) {
    const TablePosition table = i % 2 == 0 ? RandomTable(random) : RandomRunTable(random);
    GenerateLegalMoves(table, moves);
    std::set<std::tuple<int, int, int>> expected;
    if (CheckMove(table, DealMove()).answer == MoveAnswer::Legal) {
      expected.insert({static_cast<int>(TableMoveKind::Deal), 0, 0});
    }
    for (int from = 1; from <= kSlotCount; ++from) {
      for (int to = 1; to <= kSlotCount; ++to) {
        const TableMove move = PlayMove(from, to);
        const MoveCheck check = CheckMove(table, move);
        // A move taken back is exactly one the game's execution stops at row 12.
        if (check.answer == MoveAnswer::TakenBack || check.answer == MoveAnswer::Legal) {
          TablePosition copy = table;
          EXPECT_EQ(ExecuteMovePlan(copy, check.plan).tooLong,
                    check.answer == MoveAnswer::TakenBack);
          if (check.answer == MoveAnswer::TakenBack) ++takenBack;
        }
        // Slots below a column's end name the same click as its last card.
        const bool plainSource =
            !IsTableau(from) || SlotRow(from) <= table.ColumnHeights[SlotColumn(from)];
        if (check.answer == MoveAnswer::Legal && plainSource) {
          expected.insert({static_cast<int>(TableMoveKind::Play), from, to});
        }
      }
    }
    EXPECT_EQ(AsSet(moves), expected);
    EXPECT_EQ(static_cast<int>(AsSet(moves).size()), moves.count);  // no move twice
    listed += moves.count;
  }
  // The positions are varied enough to mean something.
  EXPECT_GT(listed, 2000);
  EXPECT_GT(takenBack, 5);
}

PixelPoint ClickPoint(int slot) {
  const TextCell cell = SlotCell(slot);
  return {8 * cell.column + 4, 16 * cell.row - 8};
}

// Where the player clicks for a target: a column at its twelfth row (the click lands on
// its last card), a foundation, or the dealt pile.
int ClickedSlot(int to) {
  return to <= kColumnCount ? SlotBelow(kLastTableauSlot - 2 * kColumnCount) + to : to;
}

std::string Trimmed(const std::string& text) {
  const size_t end = text.find_last_not_of(' ');
  const size_t start = text.find_first_not_of(' ');
  return end == std::string::npos ? std::string() : text.substr(start, end - start + 1);
}

// The number of moves compared.
int ExpectTheGamesAnswers(EngineMoves& engine, const TablePosition& position) {
  TableState table;
  static_cast<TablePosition&>(table) = position;
  int compared = 0;
  std::vector<int> sources{kDealtSlot};
  for (int slot = 1; slot <= kLastTableauSlot; ++slot) {
    if (position.Board[slot] != 0) sources.push_back(slot);
  }
  std::vector<int> targets{kDealtSlot};
  for (int to = 1; to <= kColumnCount; ++to) targets.push_back(to);
  for (int to = kFirstFoundation; to <= kLastFoundation; ++to) targets.push_back(to);
  for (const int from : sources) {
    for (const int to : targets) {
      SCOPED_TRACE(::testing::Message() << "from " << from << " to " << to);
      const PixelPoint point = ClickPoint(ClickedSlot(to));
      const EngineMoves::Outcome game = engine.Play(table, from, point.x, point.y);
      const MoveCheck check = CheckMove(position, PlayMove(from, to));
      TablePosition after = position;
      ApplyCheckedMove(after, check, PlayMove(from, to));
      ++compared;
      switch (check.answer) {
        case MoveAnswer::Legal:
          EXPECT_EQ(game.won, IsWon(after));
          if (game.won) {
            EXPECT_EQ(game.savedBeforeFinish, GameFileText(after));
          } else {
            EXPECT_TRUE(PositionOf(game.table) == PositionOf(after));
          }
          break;
        case MoveAnswer::Refused:
        case MoveAnswer::TakenBack:
          EXPECT_EQ(Trimmed(game.message), Trimmed(std::string(check.refusal.message)));
          EXPECT_TRUE(PositionOf(game.table) == PositionOf(position));
          break;
        case MoveAnswer::Deselects:
          EXPECT_EQ(Trimmed(game.message), "");
          EXPECT_TRUE(PositionOf(game.table) == PositionOf(position));
          break;
      }
    }
  }
  const EngineMoves::Outcome game = engine.PlayDeal(table);
  TablePosition after = position;
  const MoveAnswer deal = ApplyMove(after, DealMove());
  EXPECT_TRUE(PositionOf(game.table) == PositionOf(after));
  EXPECT_EQ(Trimmed(game.message),
            deal == MoveAnswer::Legal ? "" : Trimmed(std::string(kAllCardsDealt)));
  return compared + 1;
}

TEST(TableMovesAgainstTheGameTest, GiveTheGamesAnswersAndTablesOnRandomTables) {
  EngineMoves engine(ReadDirectoryFiles(TWOFOLD_DATA_DIR));
  std::mt19937 random(29);
  int compared = 0;
  for (int i = 0; i < 60; ++i) {
    SCOPED_TRACE(i);
    compared +=
        ExpectTheGamesAnswers(engine, i % 2 == 0 ? RandomTable(random) : RandomRunTable(random));
  }
  EXPECT_GT(compared, 10000);
}

// Random play with the table's own moves through shuffled deals, the game asked at
// every position on the way.
TEST(TableMovesAgainstTheGameTest, GiveTheGamesAnswersAndTablesAlongRandomGames) {
  EngineMoves engine(ReadDirectoryFiles(TWOFOLD_DATA_DIR));
  std::mt19937 random(31);
  LegalMoves moves;
  int compared = 0;
  for (int game = 0; game < 6; ++game) {
    RandomGenerator generator;
    generator.state = random() & 0xFFFFFF;
    TablePosition table;
    static_cast<GamePosition&>(table) = ShuffledDeal(generator);
    RecomputeColumnHeights(table);
    for (int turn = 0; turn < 120; ++turn) {
      if (turn % 12 == 0) {
        SCOPED_TRACE(::testing::Message() << "game " << game << ", turn " << turn);
        compared += ExpectTheGamesAnswers(engine, table);
      }
      GenerateLegalMoves(table, moves);
      if (moves.count == 0 || IsWon(table)) break;
      // Plays before deals, so that the tableau moves on.
      const bool onlyDeal = moves.count == 1;
      const int first =
          !onlyDeal && moves.moves[0].kind == TableMoveKind::Deal && random() % 4 != 0;
      const int pick =
          first + static_cast<int>(random() % static_cast<unsigned>(moves.count - first));
      ASSERT_EQ(ApplyMove(table, moves.moves[pick]), MoveAnswer::Legal);
    }
  }
  EXPECT_GT(compared, 3000);
}

TEST(TableDealLayoutTest, AShuffleFromAGeneratorsStateIsTheDealTheGameLaysOut) {
  for (const int hundredths : {0, 1234567, 8639999}) {
    TableFixture fixture;
    fixture.host.timeOfDayAtZero = static_cast<int64_t>(hundredths) * 10000;
    fixture.program.machine.SeedRandom();
    ASSERT_TRUE(fixture.program.machine.FreshSeed().has_value());
    RandomGenerator generator;
    SeedRandomFrom(generator, *fixture.program.machine.FreshSeed());
    ShuffleDeck(fixture.program);
    LayOutDeal(fixture.program);
    EXPECT_TRUE(ShuffledDeal(generator) == PositionOf(fixture.program.table)) << hundredths;
  }
}

}  // namespace
}  // namespace twofold::testing
