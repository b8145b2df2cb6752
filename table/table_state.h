// The game's state: the 129 places of the table, the stock and the dealt pile, the
// column heights, the flags and counters the main loop, the rules, undo, the game
// files and the menus talk through, the undo history, and the move in progress.
// Arrays are indexed from 1, as the rules count; entry 0 exists and holds 0.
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

struct TableState {
  BoardArray Board{};
  PileArray StockPile{};
  PileArray DealtPile{};
  int NextStockIndex = 0;
  int DealtTopIndex = 0;
  std::array<int, 11> ColumnHeights{};  // columns 1-10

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
  int RunTopSlot = 0;          // the selected card's slot while a run goes to a foundation
  int FoundationRunCount = 0;  // cards above the run's last card on that way
};

}  // namespace twofold
