// The source and target checks of a move, in their fixed order, each refusal with its
// message and its beep, driven by clicks on a laid-out table.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/card_move.h"
#include "table/move_rules.h"
#include "table/rule_messages.h"
#include "tests/support/engine_harness.h"

namespace twofold::testing {
namespace {

// Slots number the table row by row: row r of column c is c + 10 * (r - 1), so 1 to 10 are the
// tops of the columns and 111 is row 12 of column 1. Slots 121 to 128 are the foundations and 129
// the dealt pile. Cards count up from each Ace: hearts from 1, diamonds from 14, clubs from 27,
// spades from 40. Card 19 is thus 14 + 5, the 6 of diamonds, and 0 means an empty slot.
struct Layout {
  std::map<int, std::vector<int>> columns;  // column -> cards from row 1 down
  std::map<int, int> slots;                 // any other slot -> card
};

// Writes the cards straight into Board, without any of the game's own moves, so a case can start
// from positions that break the rules of play.
void Lay(TableFixture& table, const Layout& layout) {
  for (const auto& [column, cards] : layout.columns) {
    int slot = column;
    for (const int card : cards) {
      table.program.table.Board[slot] = card;
      // One row down is ten slots on: {9, 8, 7} in column 1 fills slots 1, 11 and 21. A column may
      // hold at most twelve cards here, as a thirteenth in column 1 would land on slot 121, the
      // first foundation.
      slot += 10;
    }
  }
  for (const auto& [slot, card] : layout.slots) table.program.table.Board[slot] = card;
  // The dealt pile is kept twice, as a pile with a top index and as the card shown in its slot.
  // Both must agree, so a card laid on that slot also becomes the pile's single card.
  if (table.program.table.Board[kDealtSlot] != 0) {
    table.program.table.DealtTopIndex = 1;
    table.program.table.DealtPile[1] = table.program.table.Board[kDealtSlot];
  }
  table.DrawBoard();
}

// Clicks the first click's slot, then the given target clicks.
void Move(TableFixture& table, int sourceSlot, const std::function<void(ScriptedHost&)>& targets) {
  // The target clicks are queued first, because MoveFromClick asks the host for them while it runs
  // and does not return in between.
  targets(table.host);
  // Lay changes Board directly, so the heights have to be counted again before ClampToColumn can
  // use them.
  RecomputeColumnHeights(table.program.table);
  const TextCell cell = SlotCell(sourceSlot);
  const BandPair band = PointerBand(cell);
  table.RunStep([&] {
    BandPair clamped = band;
    // The row is clamped to the column's height just before the call, so MoveFromClick gets a
    // place that fits the cards really lying there.
    clamped.row = ClampToColumn(band, table.program.table.ColumnHeights);
    MoveFromClick(table.program, clamped);
  });
}

// The cards' part of the screen, above the bottom rows of text.
bool SameTable(const Page& a, const Page& b) {
  // 440 pixel rows are compared. The message line lies below them and may differ between two pages
  // that show the same cards.
  const size_t tableBytes = size_t{kPageWidth} * 440;
  return std::equal(a.pixels.begin(), a.pixels.begin() + tableBytes, b.pixels.begin());
}

// One position, one source click and one target click. A refused target leaves the card where it
// was, so the outcome can be read from the message, the beep count and a few slots.
struct TargetCase {
  const char* name;
  Layout layout;
  int source;
  int target;  // the slot clicked as the target
  bool esc;    // Esc waiting when the target is checked
  // Compared as the beginning of the message line; left empty, it demands a line of blanks.
  std::string_view message;
  // Not the same as "refused": a wrong suit on a foundation gives its message with no beep, while
  // the dealt card's legal move below its next rank expects one beep and no message.
  int beeps;
  // Only the slots named here are checked. A 0 demands that the slot is empty, which is how a case
  // shows that the card left its source.
  std::map<int, int> after;  // slots that must hold these cards afterwards
};

class TargetCheckTest : public ::testing::TestWithParam<TargetCase> {};

// The kings need two cases because of the numbering. The King of hearts is 13 and the Ace of
// diamonds 14, so they look like neighbours in one suit and get a message of their own; the King
// of spades, 52, has no card above it and is simply illegal. In the row twelve case the Ace of
// hearts would fit below the 2, so nothing but the missing row 13 can refuse it.
TEST_P(TargetCheckTest, AnswersAsTheRulesSay) {
  const TargetCase& c = GetParam();
  TableFixture table;
  Lay(table, c.layout);
  Move(table, c.source, [&](ScriptedHost& host) {
    // The key goes into the queue ahead of the click, so it is already waiting when the target is
    // checked. The cases show that it lifts the rule for going below a card but not the order on a
    // foundation.
    if (c.esc) host.Key(27);
    host.ClickSlot(c.target);
  });
  if (c.message.empty()) {
    EXPECT_EQ(MessageLineText(table.program.machine).find_first_not_of(' '), std::string::npos)
        << MessageLineText(table.program.machine);
  } else {
    EXPECT_EQ(MessageLineText(table.program.machine).substr(0, c.message.size()), c.message);
  }
  EXPECT_EQ(table.Beeps(), c.beeps);
  for (const auto& [slot, card] : c.after) {
    EXPECT_EQ(table.program.table.Board[slot], card) << "slot " << slot;
  }
}

// Columns: the pointed card is a column's last card unless said otherwise.
INSTANTIATE_TEST_SUITE_P(
    Cards, TargetCheckTest,
    ::testing::Values(
        TargetCase{"FiveOfHeartsBelowSixOfHearts",
                   {{{1, {6}}, {2, {5}}}, {}},
                   2,
                   1,
                   false,
                   {},
                   0,
                   {{11, 5}, {2, 0}}},
        TargetCase{"FiveOfHeartsBelowSixOfDiamonds",
                   {{{1, {19}}, {2, {5}}}, {}},
                   2,
                   1,
                   false,
                   kIllegalMove,
                   1,
                   {{11, 0}, {2, 5}}},
        TargetCase{"KingOfHeartsBelowAceOfDiamonds",
                   {{{1, {14}}, {2, {13}}}, {}},
                   2,
                   1,
                   false,
                   kNoKingOnCard,
                   1,
                   {{11, 0}, {2, 13}}},
        TargetCase{"KingOfSpadesBelowAnyCard",
                   {{{1, {1}}, {2, {52}}}, {}},
                   2,
                   1,
                   false,
                   kIllegalMove,
                   1,
                   {{11, 0}}},
        TargetCase{"KingIntoEmptyColumn", {{{2, {52}}}, {}}, 2, 1, false, {}, 0, {{1, 52}}},
        TargetCase{"EightOfClubsOnSevenOfClubs",
                   {{{1, {34}}}, {{121, 33}}},
                   1,
                   121,
                   false,
                   {},
                   0,
                   {{121, 34}, {1, 0}}},
        TargetCase{"EightOfSpadesOnSevenOfClubsNeverBeeps",
                   {{{1, {47}}}, {{121, 33}}},
                   1,
                   121,
                   false,
                   kWrongSuit,
                   0,
                   {{121, 33}, {1, 47}}},
        TargetCase{"NineOfClubsOnSevenOfClubs",
                   {{{1, {35}}}, {{121, 33}}},
                   1,
                   121,
                   false,
                   kCardOutOfOrder,
                   1,
                   {{121, 33}}},
        TargetCase{"KingOnItsQueen", {{{1, {26}}}, {{125, 25}}}, 1, 125, false, {}, 0, {{125, 26}}},
        TargetCase{"KingOnItsJack",
                   {{{1, {26}}}, {{125, 24}}},
                   1,
                   125,
                   false,
                   kCardOutOfOrder,
                   1,
                   {{125, 24}}},
        TargetCase{
            "TwoOnEmptyFoundation", {{{1, {2}}}, {}}, 1, 128, false, kPlayAnAce, 1, {{128, 0}}},
        TargetCase{"AceOnEmptyFoundation", {{{1, {40}}}, {}}, 1, 128, false, {}, 0, {{128, 40}}},
        TargetCase{
            "SecondAceOnCompletePile", {{{1, {1}}}, {{122, 13}}}, 1, 122, false, {}, 0, {{122, 1}}},
        TargetCase{"EscLetsAnyCardGoBelowAnyCard",
                   {{{1, {19}}, {2, {5}}}, {}},
                   2,
                   1,
                   true,
                   {},
                   0,
                   {{11, 5}}},
        TargetCase{"EscKeepsTheFoundationRules",
                   {{{1, {35}}}, {{121, 33}}},
                   1,
                   121,
                   true,
                   kCardOutOfOrder,
                   1,
                   {{121, 33}}},
        TargetCase{"BelowARowTwelveCard",
                   {{{1, {13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2}}, {2, {1}}}, {}},
                   2,
                   111,
                   false,
                   kStackTooLarge,
                   1,
                   {{2, 1}}},
        TargetCase{"OnACardHigherUpAColumn",
                   {{{1, {20, 19, 18}}, {2, {17}}}, {}},
                   2,
                   1,
                   false,
                   kCardAlreadyThere,
                   1,
                   {{2, 17}}},
        TargetCase{"OntoTheDealtPile",
                   {{{1, {5}}}, {{129, 6}}},
                   1,
                   129,
                   false,
                   kCantMoveThere,
                   1,
                   {{129, 6}, {1, 5}}},
        TargetCase{"DealtCardBelowItsNextRank",
                   {{{1, {6}}}, {{129, 5}}},
                   129,
                   1,
                   false,
                   {},
                   1,
                   {{11, 5}, {129, 0}}}),
    [](const ::testing::TestParamInfo<TargetCase>& testCase) {
      // GoogleTest accepts only letters, digits and underscores in these names and wants each one
      // unique within the suite, so a new case must be named accordingly.
      return std::string(testCase.param.name);
    });

struct SourceCase {
  const char* name;
  Layout layout;
  int source;
  std::string_view message;
};

class SourceCheckTest : public ::testing::TestWithParam<SourceCase> {};

// No target click is queued. The refusal must therefore come from the source check alone, which
// also has to leave nothing selected.
TEST_P(SourceCheckTest, RefusesWithItsMessageAndABeep) {
  const SourceCase& c = GetParam();
  TableFixture table;
  Lay(table, c.layout);
  Move(table, c.source, [](ScriptedHost&) {});
  EXPECT_EQ(MessageLineText(table.program.machine).substr(0, c.message.size()), c.message);
  EXPECT_EQ(table.Beeps(), 1);
  EXPECT_EQ(table.program.table.SelectedSlot, 0);
  EXPECT_EQ(table.host.clicksDelivered(), 0);  // the turn ended without waiting for a target
}

// An empty foundation answers like an empty column, and only one that holds a card gives the
// ordered area message, so emptiness is decided first. The last two cases have a card below the
// pointed one that does not continue it: 21 is the 8 of diamonds under the 9 of hearts, and 13 is
// a King under an Ace.
INSTANTIATE_TEST_SUITE_P(
    Sources, SourceCheckTest,
    ::testing::Values(SourceCase{"EmptyColumn", {{{2, {5}}}, {}}, 1, kSelectOrDeal},
                      SourceCase{"EmptyFoundation", {{}, {}}, 123, kSelectOrDeal},
                      SourceCase{"EmptyDealtPile", {{}, {}}, 129, kSelectOrDeal},
                      SourceCase{"Foundation", {{}, {{126, 14}}}, 126, kNoMoveFromOrderedArea},
                      SourceCase{"WrongSuitBelow", {{{1, {9, 21}}}, {}}, 1, kNotAnOrderedStack},
                      SourceCase{"KingBelowAce", {{{1, {1, 13}}}, {}}, 1, kNotAnOrderedStack}),
    [](const ::testing::TestParamInfo<SourceCase>& testCase) {
      return std::string(testCase.param.name);
    });

TEST(SourceCheckTest, OrderedRunGivesItsDepthAndIsHighlighted) {
  TableFixture table;
  Lay(table, {{{1, {9, 8, 7}}}, {}});
  Move(table, 1, [](ScriptedHost&) {});
  // The depth counts the cards below the pointed one, not the whole run: 9-8-7 gives 2, and a
  // single card would give 0.
  EXPECT_EQ(table.program.table.StackDepth, 2);
  EXPECT_EQ(table.program.table.SelectedSlot, 1);
  EXPECT_EQ(table.Beeps(), 0);
}

// Both ways of dropping a selection run on the same table, so the second also proves that the
// first left nothing behind.
TEST(SelectionTest, ClickingTheSelectedCardAgainDropsItWithoutAMessage) {
  TableFixture table;
  Lay(table, {{{1, {20, 19}}, {2, {5}}}, {}});
  const Page before = table.program.machine.page();
  // The covered card: highlighted strip, then restored exactly.
  Move(table, 1, [](ScriptedHost& host) { host.ClickSlot(1); });
  EXPECT_TRUE(SameTable(table.program.machine.page(), before));
  EXPECT_EQ(table.Beeps(), 0);
  // The last card of a column: a click anywhere below it, down to the bottom line.
  Move(table, 2, [](ScriptedHost& host) { host.ClickCell(28, 10); });
  EXPECT_TRUE(SameTable(table.program.machine.page(), before));
  // Both clicks were taken as targets. Without this check the test would pass even if the second
  // move had never looked at its click.
  EXPECT_EQ(table.host.clicksDelivered(), 2);
  EXPECT_EQ(table.program.table.Board[2], 5);
  EXPECT_EQ(MessageLineText(table.program.machine).find_first_not_of(' '), std::string::npos);
}

TEST(SelectionTest, RefusedTargetsKeepTheSelectionUntilALegalOne) {
  TableFixture table;
  Lay(table, {{{1, {6}}, {2, {5}}, {3, {19}}}, {}});
  // All three clicks belong to a single call of MoveFromClick, which has to go on asking after
  // each refusal. The two beeps come from the first two targets.
  Move(table, 2, [](ScriptedHost& host) {
    host.ClickSlot(3);    // below the 6 of diamonds: illegal
    host.ClickSlot(129);  // the dealt pile: no place for it
    host.ClickSlot(1);    // below the 6 of hearts
  });
  EXPECT_EQ(table.Beeps(), 2);
  EXPECT_EQ(table.program.table.Board[11], 5);
  EXPECT_EQ(table.program.table.Board[2], 0);
  EXPECT_EQ(table.program.table.TurnAction, 1);
  EXPECT_EQ(table.program.table.UndoDepth, 1);  // pushed once, by the legal move only
}

// Each need is tried from both sides, one column short and exactly enough. For depth 4 that means
// 2 and 3 empty columns below a card, 3 and 4 into an empty one. Depth leaves out the run's top
// card, so the first row is a run of two.
TEST(FreeColumnRuleTest, FollowsTheTable) {
  // {stack depth, empty columns needed below a card, needed into an empty column}
  const int needs[][3] = {{1, 1, 2}, {2, 2, 3}, {3, 2, 3}, {4, 3, 4},
                          {5, 3, 4}, {6, 3, 4}, {7, 4, 4}, {11, 4, 4}};
  for (const auto& [depth, belowCard, intoEmpty] : needs) {
    EXPECT_FALSE(EnoughSpacesForStack(depth, belowCard - 1, false)) << depth;
    EXPECT_TRUE(EnoughSpacesForStack(depth, belowCard, false)) << depth;
    EXPECT_FALSE(EnoughSpacesForStack(depth, intoEmpty - 1, true)) << depth;
    EXPECT_TRUE(EnoughSpacesForStack(depth, intoEmpty, true)) << depth;
  }
}

// Nine columns hold one card each unless emptied; column 1 holds the run 9-8 of hearts.
Layout RunLayout(int emptyColumns) {
  // Empty columns are taken from the right: one leaves column 10 free, two leave 9 and 10. More
  // than seven cannot be had, since columns 1 to 3 are filled regardless. The filler is the Ace of
  // spades, below which no heart can go.
  Layout layout;
  layout.columns[1] = {9, 8};
  layout.columns[2] = {23};  // the 10 of diamonds
  layout.columns[3] = {10};  // the 10 of hearts
  for (int column = 4; column <= 10 - emptyColumns; ++column) layout.columns[column] = {40};
  return layout;
}

// Each block builds its own table, so beeps, queued clicks and moved cards do not carry over. The
// column being filled counts among the empty ones, which is why a single empty column cannot take
// the run itself but can help it to reach another card.
TEST(FreeColumnRuleTest, ARunOfTwoNeedsOneEmptyColumnBelowACardAndTwoIntoOne) {
  {
    TableFixture table;
    Lay(table, RunLayout(1));
    // The refused click leaves the run selected, so the same call can still place it: the 9 lands
    // in slot 13 and the 8 in slot 23, below the 10 in slot 3.
    Move(table, 1, [](ScriptedHost& host) {
      host.ClickSlot(10);  // into the empty column: refused
      host.ClickSlot(3);   // below the 10 of hearts
    });
    EXPECT_EQ(table.Beeps(), 1);
    EXPECT_EQ(table.program.table.Board[13], 9);
    EXPECT_EQ(table.program.table.Board[23], 8);
  }
  {
    TableFixture table;
    Lay(table, RunLayout(2));
    Move(table, 1, [](ScriptedHost& host) { host.ClickSlot(10); });
    EXPECT_EQ(table.Beeps(), 0);
    EXPECT_EQ(table.program.table.Board[10], 9);
    EXPECT_EQ(table.program.table.Board[20], 8);
  }
  {
    TableFixture table;
    Lay(table, RunLayout(0));
    // The 9 of hearts fits the 10 of hearts, so only the lack of an empty column can stop this
    // move.
    Move(table, 1, [](ScriptedHost& host) { host.ClickSlot(3); });
    EXPECT_EQ(MessageLineText(table.program.machine).substr(0, kNotEnoughSpaces.size()),
              kNotEnoughSpaces);
    EXPECT_EQ(table.program.table.Board[1], 9);
  }
}

TEST(FreeColumnRuleTest, TheRuleComesBeforeTheCardRules) {
  // With a run selected and no empty column, even a place the cards refuse anyway is
  // refused for want of space first.
  TableFixture table;
  Lay(table, RunLayout(0));
  // Column 2 ends with the 10 of diamonds, the wrong suit for the 9 of hearts. If the card rules
  // were asked first, the message would be a different one.
  Move(table, 1, [](ScriptedHost& host) { host.ClickSlot(2); });
  EXPECT_EQ(MessageLineText(table.program.machine).substr(0, kNotEnoughSpaces.size()),
            kNotEnoughSpaces);
}

}  // namespace
}  // namespace twofold::testing
