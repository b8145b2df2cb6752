// Can this position be won? A complete depth-first search over the game's moves, with
// the safe foundation moves made at once and every state seen kept by its canonical
// key, bounded in time and in measured memory.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "solver/memory_gauge.h"
#include "solver/moves.h"
#include "solver/position.h"
#include "solver/search_trace.h"

namespace twofold::solver {

enum class Verdict : uint8_t { Winnable, NotWinnable, Unknown };

struct SearchLimits {
  double seconds = 10;
  size_t memoryBytes = size_t{1024} << 20;
  MemoryGauge::Scope memoryScope = MemoryGauge::Scope::Process;
  SearchTrace* trace = nullptr;  // filled in when given
  // Threads for this one solve: the complete search on one, beams on the others. With
  // more than one the memory bound is shared out among them, and no more are started
  // than give each thread of beams 512 MB of it (one thread of beams at the least).
  int threads = 1;
  const std::atomic<bool>* stop = nullptr;  // ends the search early, as if out of time
  uint64_t mostStates = 0;  // the complete search stops at this many states (0: no limit)
};

enum class StopReason : uint8_t { Finished, Time, Memory };

struct SearchResult {
  Verdict verdict = Verdict::Unknown;
  StopReason stop = StopReason::Finished;
  std::vector<Move> line;  // Winnable: every move from the position to the win
  uint64_t states = 0;     // distinct states reached
  double seconds = 0;
  size_t peakBytes = 0;  // resident, as the limit counts it
};

// Winnable only with a line that ends in a completed move passing the win test, and
// not winnable only when every state reachable from the position has been searched.
SearchResult Solve(const Position& position, const SearchLimits& limits);

// The complete depth-first search alone, for as long as the limits allow.
SearchResult CompleteSearch(const Position& position, const SearchLimits& limits);

}  // namespace twofold::solver
