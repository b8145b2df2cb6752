// A quick look for a win before the complete search: beams of the most promising
// states, one move deeper at each step, under a few ways of weighing a state. It finds
// most winnable deals in a fraction of a second; it never proves anything lost, so
// whatever it misses the complete search still decides.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "solver/memory_gauge.h"
#include "solver/moves.h"
#include "solver/position.h"
#include "solver/search_trace.h"

namespace twofold::solver {

// What a state is worth to a beam: higher is closer to a win.
struct StateWeights {
  int foundations = 0;  // a card on the foundations
  int dealtAway = 0;    // a card of the deal sequence played (off the stock and the pile)
  int dealtPile = 0;    // a card waiting on the dealt pile, which only its top can leave
  int breaks = 0;       // a card below one it does not continue in suit
  int emptyColumns = 0;
};

// One beam of a schedule: how wide, and how it weighs a state.
struct Beam {
  StateWeights weights;
  size_t width = 0;
};

struct BeamLimits {
  std::chrono::steady_clock::time_point deadline;
  size_t memoryBytes = 0;
  MemoryGauge::Scope memoryScope = MemoryGauge::Scope::Process;
  SearchTrace* trace = nullptr;             // each beam's report added when given
  const std::atomic<bool>* stop = nullptr;  // ends the beams early, as if out of time
  // The beams of the schedule to run: every stride-th from the first, for a search that
  // shares the schedule out among threads.
  int first = 0;
  int stride = 1;
  // The beams to run, in order; empty: the solver's own schedule.
  std::vector<Beam> schedule;
};

struct BeamResult {
  std::optional<std::vector<Move>> line;  // every move from the position to the win, as played
  uint64_t states = 0;                    // distinct states the beams reached
  size_t peakBytes = 0;
};

// Beams of growing width under each weighing in turn, until one wins or the deadline
// or the memory bound comes.
BeamResult FindWinByBeams(const Position& position, const BeamLimits& limits);

}  // namespace twofold::solver
