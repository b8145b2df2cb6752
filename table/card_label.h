// The rank label and suit glyph of a card code. The caller keeps the result: a code of
// 0 (no card) leaves the previous values in place.
#pragma once

#include <string_view>

namespace twofold {

inline constexpr int kHeartsGlyph = 3;
inline constexpr int kDiamondsGlyph = 4;
inline constexpr int kClubsGlyph = 5;
inline constexpr int kSpadesGlyph = 6;

struct CardLabelState {
  std::string_view RankLabel;  // "A", "2" ... "10", "J", "Q", "K"
  int SuitGlyph = 0;           // 3 hearts, 4 diamonds, 5 clubs, 6 spades
};

void CardLabel(int code, CardLabelState& label);

}  // namespace twofold
