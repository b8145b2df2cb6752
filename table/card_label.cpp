#include "table/card_label.h"

#include <array>

namespace twofold {

namespace {

// By code mod 13: 0 is the King.
constexpr std::array<std::string_view, 13> kRankLabels{"K", "A", "2", "3",  "4", "5", "6",
                                                       "7", "8", "9", "10", "J", "Q"};

}  // namespace

void CardLabel(int code, CardLabelState& label) {
  // Only 1-52 name a card; anything else (0 above all) keeps the last card's label.
  if (code < 1 || code > 52) return;
  label.RankLabel = kRankLabels[code % 13];
  label.SuitGlyph = (code - 1) / 13 + kHeartsGlyph;
}

}  // namespace twofold
