/*
 * Checks that CardLabel writes a card code's rank and suit into the caller's CardLabelState, and
 * leaves that state as it was for codes that name no card.
 */
#include "table/card_label.h"

#include <gtest/gtest.h>

namespace twofold::testing {
namespace {

struct LabelCase {
  int code;
  std::string_view rank;
  int suit;
};

TEST(CardLabelTest, GivesRankAndSuitOfEveryKindOfCode) {
  // Thirteen codes make a suit and suits count from 3: 23 is 13 + 10, so "10" of suit 4.
  const LabelCase cases[] = {
      {1, "A", 3},  {13, "K", 3}, {14, "A", 4}, {23, "10", 4}, {26, "K", 4}, {27, "A", 5},
      {37, "J", 5}, {38, "Q", 5}, {40, "A", 6}, {45, "6", 6},  {52, "K", 6}, {11, "J", 3},
  };
  for (const LabelCase& c : cases) {
    CardLabelState label;
    CardLabel(c.code, label);
    EXPECT_EQ(label.RankLabel, c.rank) << "code " << c.code;
    EXPECT_EQ(label.SuitGlyph, c.suit) << "code " << c.code;
  }
}

TEST(CardLabelTest, NoCardKeepsThePreviousLabel) {
  CardLabelState label;
  CardLabel(23, label);
  CardLabel(0, label);
  EXPECT_EQ(label.RankLabel, "10");
  EXPECT_EQ(label.SuitGlyph, 4);
}

TEST(CardLabelTest, CodesOutsideTheDeckLeaveTheLabelAlone) {
  CardLabelState label;
  // A known label goes in first, so that a change made for -13 or 53 would show.
  CardLabel(40, label);
  CardLabel(-13, label);
  CardLabel(53, label);
  EXPECT_EQ(label.RankLabel, "A");
  EXPECT_EQ(label.SuitGlyph, 6);
}

}  // namespace
}  // namespace twofold::testing
