// Shared pieces of the solver's tests: the play directory's files for the program run
// in process, named deals laid out by the game, and positions along a game.
#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "host/files/memory_files.h"
#include "solver/position.h"

namespace twofold::testing {

// Deals the command tests name: one won at once, one proved lost at once, and one the
// search leaves unknown within seconds.
inline constexpr const char* kWinnableDeal = "09:56:21.39";
inline constexpr const char* kLostDeal = "05:40:48.78";
inline constexpr const char* kHardDeal = "16:11:55.28";

// The files of a play directory laid out fresh from build/data.
const FileMap& PlayFiles();

// The deal the game lays out for a new game started at this time of day.
solver::Position NamedDeal(int64_t startMicroseconds);

// Positions reached by random moves from the start (the deal's first, then every few
// moves), for tests that want tables from real play.
std::vector<solver::Position> PositionsAlongARandomGame(const solver::Position& start,
                                                        std::mt19937& random, int count);

// Runs a command line, with standard output and error caught; its exit status.
struct CommandResult {
  int status = -1;
  std::string output;  // standard output and standard error together
};
CommandResult RunCommand(const std::string& commandLine);

}  // namespace twofold::testing
