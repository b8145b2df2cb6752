// The game files' layout, "savegame.dat" and "strtgame.dat" alike: Board, the stock, the
// dealt pile and the two counters as 259 CR LF lines of "index,value", the last two with
// a quoted label in place of the index.
#pragma once

#include <string>
#include <string_view>

#include "table/table_state.h"

namespace twofold {

inline constexpr int kGameFileLines = kSlotCount + 2 * kStockSize + 2;  // 259
inline constexpr std::string_view kPileCountLabel = "pile count";
inline constexpr std::string_view kDealtCountLabel = "dealt count";

// One line: an index and a value, or a label and a value.
struct GameFileRecord {
  int index = 0;
  std::string_view label;  // empty on the indexed lines
  int value = 0;
};

inline const GamePosition& PositionOf(const GamePosition& table) {
  return table;
}

// The file's lines in their order, each handed to write.
template <typename Write>
void ForEachGameFileRecord(const GamePosition& position, Write&& write) {
  for (int i = 1; i <= kSlotCount; ++i) write(GameFileRecord{i, {}, position.Board[i]});
  for (int i = 1; i <= kStockSize; ++i) write(GameFileRecord{i, {}, position.StockPile[i]});
  for (int i = 1; i <= kStockSize; ++i) write(GameFileRecord{i, {}, position.DealtPile[i]});
  write(GameFileRecord{0, kPileCountLabel, position.NextStockIndex});
  write(GameFileRecord{0, kDealtCountLabel, position.DealtTopIndex});
}

// The values of the file's lines in their order, from a reader whose IndexedValue()
// reads an "index,value" line and gives the value, and LabelledValue() a labelled one.
// The indexes and labels are not compared with anything.
template <typename Reader>
GamePosition ReadGamePosition(Reader& reader) {
  GamePosition file;
  for (int i = 1; i <= kSlotCount; ++i) file.Board[i] = reader.IndexedValue();
  for (int i = 1; i <= kStockSize; ++i) file.StockPile[i] = reader.IndexedValue();
  for (int i = 1; i <= kStockSize; ++i) file.DealtPile[i] = reader.IndexedValue();
  file.NextStockIndex = reader.LabelledValue();
  file.DealtTopIndex = reader.LabelledValue();
  return file;
}

// Every value the rules will use as an index stays inside its table: card codes 0-52, a
// stock index 1-65, a dealt count 0-64, and room on the dealt pile for the cards the
// stock still holds. Values that are merely odd (a third copy of a card, a gap in a
// column) are the game's to take as they are.
bool FitsTheTables(const GamePosition& position);

// The bytes of the file for the position.
std::string GameFileText(const GamePosition& position);

}  // namespace twofold
