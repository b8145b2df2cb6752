// What a solve met on its way, for a person looking at why a deal stays unknown: the
// states the complete search opened, by how far the deal had got when it opened them,
// what each dead-end test removed, and how far each beam got.
#pragma once

#include <array>
#include <cstdint>
#include <unordered_set>
#include <vector>

namespace twofold::solver {

struct BeamReport {
  size_t width = 0;
  std::array<int, 5> weights{};  // foundations, dealt away, dealt pile, breaks, empty columns
  enum class End : uint8_t { Won, DiedOut, Time, Memory } end = End::DiedOut;
  int steps = 0;              // beams made, each one move deeper
  int mostOnFoundations = 0;  // the most cards on the foundations of a state kept
  uint64_t states = 0;
};

struct SearchTrace {
  // The complete search, over every state it opened.
  uint64_t opened = 0;
  uint64_t seen = 0;                   // moves that led to a state seen before
  uint64_t stuckPile = 0;              // states removed: a card of the dealt pile can never leave
  uint64_t unorderedColumn = 0;        // states removed: a column can never become one run
  std::array<uint64_t, 65> byDealt{};  // cards dealt from the stock so far, 0-64
  std::array<uint64_t, 65> byPile{};   // cards waiting on the dealt pile
  std::array<uint64_t, 11> byEmpty{};  // empty columns
  std::array<uint64_t, 105> byFoundation{};  // cards on the foundations
  std::array<uint64_t, 32> byDepth{};        // moves from the start, in tens (the last: more)
  // The dealt piles the opened states had (cards dealt and which of them wait): few piles
  // for many states means the search is busy rearranging the columns under a pile it
  // cannot get rid of. Counted up to kMostPilesKept.
  std::unordered_set<uint64_t> piles;
  static constexpr size_t kMostPilesKept = size_t{1} << 20;

  std::vector<BeamReport> beams;
};

}  // namespace twofold::solver
