/*
 * Checks that a position's numbers can serve as card codes and indexes, and writes a position out
 * as the text of a game file.
 */
#include "table/game_file_layout.h"

#include <span>

namespace twofold {

namespace {

constexpr int kHighestCardCode = 52;

bool CardsInRange(std::span<const int> cards) {
  for (const int card : cards) {
    if (card < 0 || card > kHighestCardCode) return false;
  }
  return true;
}

}  // namespace

bool FitsTheTables(const GamePosition& file) {
  if (!CardsInRange(file.Board) || !CardsInRange(file.StockPile) || !CardsInRange(file.DealtPile)) {
    return false;
  }
  // One past the stock's end is allowed: it means that the stock is used up.
  if (file.NextStockIndex < 1 || file.NextStockIndex > kStockSize + 1) return false;
  if (file.DealtTopIndex < 0 || file.DealtTopIndex > kStockSize) return false;
  // DealFromStock does not check for room on the dealt pile, so it is assured here: a next index
  // of 2 leaves 63 cards, and the dealt count may then be 1 at most.
  const int stockLeft = kStockSize + 1 - file.NextStockIndex;
  return file.DealtTopIndex + stockLeft <= kStockSize;
}

std::string GameFileText(const GamePosition& position) {
  std::string text;
  ForEachGameFileRecord(position, [&text](const GameFileRecord& record) {
    if (record.label.empty()) {
      text += std::to_string(record.index);
    } else {
      text += '"';
      text += record.label;
      text += '"';
    }
    text += ',';
    text += std::to_string(record.value);
    text += "\r\n";
  });
  return text;
}

}  // namespace twofold
