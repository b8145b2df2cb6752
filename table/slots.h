// The 129 places of the table, as the rules and the board's geometry number them:
// 1-120 the tableau, ten columns of twelve rows, row by row; 121-128 the foundations;
// 129 the dealt pile's top card.
#pragma once

namespace twofold {

inline constexpr int kSlotCount = 129;
inline constexpr int kColumnCount = 10;  // tableau slots in a row
inline constexpr int kRowCount = 12;
inline constexpr int kLastTableauSlot = kColumnCount * kRowCount;  // 120
inline constexpr int kFirstFoundation = 121;
inline constexpr int kLastFoundation = 128;
inline constexpr int kDealtSlot = 129;

// For the places 1-129.
constexpr bool IsTableau(int slot) {
  return slot >= 1 && slot <= kLastTableauSlot;
}
constexpr bool IsFoundation(int slot) {
  return slot >= kFirstFoundation && slot <= kLastFoundation;
}
// The tableau slot one row down or up in the same column.
constexpr int SlotBelow(int slot) {
  return slot + kColumnCount;
}
constexpr int SlotAbove(int slot) {
  return slot - kColumnCount;
}
// A tableau slot above the last row, or below the first.
constexpr bool HasSlotBelow(int slot) {
  return IsTableau(slot) && slot <= kLastTableauSlot - kColumnCount;
}
constexpr bool HasSlotAbove(int slot) {
  return IsTableau(slot) && slot > kColumnCount;
}

}  // namespace twofold
