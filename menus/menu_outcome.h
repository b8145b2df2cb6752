// What a menu hands back to the table instead of setting flags for it to read.
#pragma once

namespace twofold {

// How the next game starts; the values are the design's.
enum class StartMode : int { Replay = -2, Saved = -1, Ordered = 0, Shuffled = 1 };

// How the options menu ended.
enum class MenuOutcome {
  BackToTable,   // "return to game in process": the table is drawn again
  NewGame,       // "new game": after a win a shuffled deal, else the game menu decides
  OpenExitMenu,  // "exit menu"
};

}  // namespace twofold
