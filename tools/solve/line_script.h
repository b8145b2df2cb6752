// A winning line written as a twofold-replay script: the opening from start-up to the
// position, two clicks a move (one for a deal), then time for the automatic finish and
// the celebration.
#pragma once

#include <string>
#include <vector>

#include "solver/moves.h"
#include "solver/position.h"
#include "tools/solve/named_deal.h"

namespace twofold::solve {

struct ScriptHeading {
  Opening opening = Opening::NewDeal;
  std::string startTime;         // HH:MM:SS.hh for a shuffled deal
  std::string gameFile;          // the game file's name, when the line starts from one
  std::string dataDirectory;     // the data the deal was laid out from
  std::string replayTool;        // the replay tool that plays the script
  std::string game = "twofold";  // the game that watches it in its window
};

// The virtual seconds the script leaves the game after the winning move.
inline constexpr int kCelebrationSeconds = 30;

std::string LineScript(const solver::Position& start, const std::vector<solver::Move>& line,
                       const ScriptHeading& heading);

}  // namespace twofold::solve
