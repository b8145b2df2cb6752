// The game's state: the 129 places of the table, the stock and the dealt pile, the
// column heights (a TablePosition, all the rules play on), and the flags and counters
// the main loop, undo, the game files and the menus talk through, the undo history, and
// the move in progress. Arrays are indexed from 1, as the rules count; entry 0 exists
// and holds 0.
#pragma once

#include <array>

#include "table/slots.h"
#include "table/start_mode.h"

namespace twofold {

inline constexpr int kStockSize = 64;
inline constexpr int kUndoLevels = 3;

using BoardArray = std::array<int, kSlotCount + 1>;
using PileArray = std::array<int, kStockSize + 1>;

// One stored level of "Go Back".
struct UndoLevel {
  BoardArray Board{};
  PileArray DealtPile{};
  int NextStockIndex = 0;
  int DealtTopIndex = 0;
  int TurnAction = 0;
  int LastAction = 0;
};

// What a game file holds: the table, the stock, the dealt pile and the two counters.
struct GamePosition {
  BoardArray Board{};
  PileArray StockPile{};
  PileArray DealtPile{};
  int NextStockIndex = 0;
  int DealtTopIndex = 0;
  friend bool operator==(const GamePosition&, const GamePosition&) = default;
};

using ColumnHeightArray = std::array<int, kColumnCount + 1>;

// The position the rules play on: a game position and the row of each column's last
// card, which the rules read as RecomputeColumnHeights last left it.
struct TablePosition : GamePosition {
  ColumnHeightArray ColumnHeights{};  // columns 1-10
};

struct TableState : TablePosition {
  StartMode GameStartMode = StartMode::Ordered;  // how the next game starts
  int FirstGame = 0;
  int GameOver = 0;
  int GameWon = 0;
  int ButtonsDrawn = 0;
  int UndoDepth = 0;
  int TurnAction = 0;  // -1 nothing yet this turn, 0 a card was dealt, 1 a move completed
  int LastAction = 0;
  int FullRedrawOnUndo = 0;
  int StackDepth = 0;

  std::array<UndoLevel, kUndoLevels + 1> UndoHistory{};  // levels 1 (oldest) to 3

  // A new deal laid out because the game file asked for could not be used: its
  // explanation stays on the message line through the first turn (no hint is shown
  // then), and "strtgame.dat" keeps the player's last deal until this one's first
  // move, when the start position kept here is written.
  int SubstituteExplained = 0;
  int StartPositionUnwritten = 0;
  GamePosition UnwrittenStartPosition{};

  // The move in progress.
  int SelectedSlot = 0;
  int SelectedCard = 0;
  int SourceSlot = 0;
};

}  // namespace twofold
