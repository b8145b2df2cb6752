#include "solver/beam_search.h"

#include <algorithm>
#include <array>

#include "solver/dead_ends.h"
#include "solver/move_generator.h"
#include "solver/search_state.h"
#include "solver/state_table.h"

namespace twofold::solver {

namespace {

using Clock = std::chrono::steady_clock;

// Weighings that each find wins the others miss, two narrow beams first for the many
// deals they win at once, then ten times wider at each step: the deals the narrow beams
// miss are won, if at all, by beams thousands wide, and steps of three cost them the
// time. Against steps of three (100, 300, 1,000, 3,000, ...), of the published sample's
// first 600 deals, beams alone within 10 s: 368 won against 364, the median win as soon
// (0.04 s); of 11 deals won only within 120 s before, 7 against 5.
constexpr std::array kSchedule = {
    Beam{{5, 3, 8, 6, 8}, 100},    Beam{{3, 3, 8, 3, 4}, 100},   Beam{{3, 3, 8, 3, 4}, 1000},
    Beam{{2, 3, 10, 4, 6}, 1000},  Beam{{5, 3, 8, 6, 8}, 1000},  Beam{{3, 3, 8, 3, 4}, 10000},
    Beam{{2, 3, 10, 4, 6}, 10000}, Beam{{5, 3, 8, 6, 8}, 10000}, Beam{{3, 3, 8, 3, 4}, 100000},
};

// Room reserved in moves_ ahead of a step: the chosen move and the safe moves that follow it.
constexpr size_t kMostMovesOfAStep = 128;
// OutOfTime is asked for every generated move, so it reads the clock only once in this many calls.
constexpr uint32_t kClockEvery = 256;

// Counts the cards that start a new run below another card. A column made of a run of 2 and a run
// of 3 has one break, at row 2; the card at row 0 has nothing above it and is not counted.
int Breaks(const SearchState& state) {
  int breaks = 0;
  for (int column = 0; column < kColumns; ++column) {
    for (int row = 1; row < state.Height(column); ++row) {
      if (state.RunLengthAt(column, row) == 1) ++breaks;
    }
  }
  return breaks;
}

// The stock's cards left count against the cards dealt away, so that a deal with
// nothing played is no gain.
int Worth(const SearchState& state, const StateWeights& weights) {
  const int pile = state.DealtPileSize();
  return weights.foundations * state.CardsOnFoundations() -
         weights.dealtAway * (state.StockLeft() + pile) - weights.dealtPile * pile -
         weights.breaks * Breaks(state) + weights.emptyColumns * state.EmptyColumns();
}

// The moves that led to a state of the beam: its parent's, then its own.
struct Node {
  uint32_t parent = 0;
  uint32_t firstMove = 0;
  uint32_t moveCount = 0;
};

// A state of a beam, with the index in nodes_ of the step that reached it.
struct Entry {
  SearchState state;
  uint32_t node = 0;
};

// Holds a move rather than the state it leads to, so that the many candidates of a step stay
// small; Keep plays the move again for the few that are chosen.
struct Candidate {
  uint32_t slot = 0;  // the state of the beam it comes from
  Move move;
  int worth = 0;
};

struct Reached {
  StateKey key;
  Candidate candidate;
};

enum class Outcome : uint8_t { Won, Ended, OutOfTime, OutOfMemory };
enum class Keeping : uint8_t { Kept, DeadEnd, OutOfMemory };

class BeamRun {
 public:
  BeamRun(const Position& position, const BeamLimits& limits, const Beam& beam)
      : limits_(limits),
        beam_(beam),
        gauge_(limits.memoryBytes, limits.memoryScope),
        table_(gauge_),
        beams_{MappedVector<Entry>(gauge_), MappedVector<Entry>(gauge_)},
        candidates_(gauge_),
        nodes_(gauge_),
        moves_(gauge_),
        start_(position) {}

  Outcome Run();
  std::vector<Move> Line() const { return line_; }
  int Steps() const { return steps_; }
  int MostOnFoundations() const { return mostOnFoundations_; }
  uint64_t States() const { return table_.size(); }
  size_t PeakBytes() { return gauge_.PeakBytes(); }

 private:
  // Plays the move and the safe moves after it, keeping them in played_; true when the
  // game is won on the way.
  bool Play(SearchState& state, const Move& move);
  void TakeBack(SearchState& state);
  Outcome Expand(uint32_t slot);
  Keeping Keep(const Candidate& candidate);
  bool KeepTheBest();
  void WinFrom(uint32_t node);
  bool OutOfTime() {
    return ++clock_ % kClockEvery == 0 &&
           (Clock::now() > limits_.deadline ||
            (limits_.stop != nullptr && limits_.stop->load(std::memory_order_relaxed)));
  }

  BeamLimits limits_;
  Beam beam_;
  MemoryGauge gauge_;
  StateTable table_;
  std::array<MappedVector<Entry>, 2> beams_;
  int current_ = 0;
  MappedVector<Candidate> candidates_;
  MappedVector<Node> nodes_;
  MappedVector<Move> moves_;
  SearchState start_;
  std::vector<Move> generated_;
  std::vector<Reached> reached_;
  std::vector<Move> played_;
  std::vector<Move> line_;
  uint32_t clock_ = 0;
  int steps_ = 0;
  int mostOnFoundations_ = 0;
};

// Safe moves are played at once, so states are compared and weighed only after them. played_ holds
// the latest call's moves alone, and TakeBack, Keep and WinFrom must use it before the next call.
bool BeamRun::Play(SearchState& state, const Move& move) {
  played_.clear();
  state.Apply(move);
  played_.push_back(move);
  if (state.IsWon()) return true;
  while (const auto safe = SafeFoundationMove(state)) {
    state.Apply(*safe);
    played_.push_back(*safe);
    if (state.IsWon()) return true;
  }
  return false;
}

// Undoes the latest Play, last move first, since each Undo expects the state its move left behind.
void BeamRun::TakeBack(SearchState& state) {
  for (auto move = played_.rbegin(); move != played_.rend(); ++move) state.Undo(*move);
}

// The chain runs from the win back to the start, so it is collected and then read in reverse: for
// node 7 with parent 3, the moves of 0, 3 and 7. The winning step is not in nodes_ yet and comes
// last, from played_.
void BeamRun::WinFrom(uint32_t node) {
  std::vector<uint32_t> path;
  for (uint32_t at = node; at != 0; at = nodes_[at].parent) path.push_back(at);
  path.push_back(0);
  for (auto at = path.rbegin(); at != path.rend(); ++at) {
    const Node& step = nodes_[*at];
    for (uint32_t i = 0; i < step.moveCount; ++i) AppendAsPlayed(moves_[step.firstMove + i], line_);
  }
  for (const Move& move : played_) AppendAsPlayed(move, line_);
}

Outcome BeamRun::Expand(uint32_t slot) {
  Entry& entry = beams_[current_][slot];
  generated_.clear();
  GenerateMoves(entry.state, generated_);
  if (!candidates_.Reserve(generated_.size())) return Outcome::OutOfMemory;
  // Every move's state is keyed and its slot asked for first, and the table is looked at
  // once all of them are on their way.
  reached_.clear();
  for (const Move& move : generated_) {
    if (OutOfTime()) return Outcome::OutOfTime;
    if (Play(entry.state, move)) {
      WinFrom(entry.node);
      return Outcome::Won;
    }
    const StateKey key = entry.state.Key();
    table_.Prefetch(key);
    reached_.push_back({key, {slot, move, Worth(entry.state, beam_.weights)}});
    TakeBack(entry.state);
  }
  for (const Reached& reached : reached_) {
    const StateTable::Added added = table_.Add(reached.key);
    if (added == StateTable::Added::Full) return Outcome::OutOfMemory;
    if (added == StateTable::Added::New) candidates_.push_back(reached.candidate);
  }
  return Outcome::Ended;
}

// Puts the candidate's state into the next beam, with the moves that reach it, unless it
// is a dead end. The dead-end tests cost more than the rest of a candidate, so they are
// asked only of the candidates good enough to be kept.
Keeping BeamRun::Keep(const Candidate& candidate) {
  MappedVector<Entry>& next = beams_[1 - current_];
  if (!next.Reserve(1) || !nodes_.Reserve(1) || !moves_.Reserve(kMostMovesOfAStep)) {
    return Keeping::OutOfMemory;
  }
  const Entry& from = beams_[current_][candidate.slot];
  next.push_back(from);
  Entry& entry = next.back();
  Play(entry.state, candidate.move);
  if (DealtPileIsStuck(entry.state) || SomeColumnStaysUnordered(entry.state)) {
    next.resize(next.size() - 1);
    return Keeping::DeadEnd;
  }
  Node node;
  node.parent = from.node;
  node.firstMove = static_cast<uint32_t>(moves_.size());
  node.moveCount = static_cast<uint32_t>(played_.size());
  for (const Move& move : played_) moves_.push_back(move);
  entry.node = static_cast<uint32_t>(nodes_.size());
  nodes_.push_back(node);
  mostOnFoundations_ = std::max(mostOnFoundations_, entry.state.CardsOnFoundations());
  return Keeping::Kept;
}

// The best candidates that are not dead ends, as many as the beam is wide: twice as many
// as are still wanted are sorted and tried in order, then the next ones.
bool BeamRun::KeepTheBest() {
  Candidate* first = candidates_.size() == 0 ? nullptr : &candidates_[0];
  Candidate* const end = first + candidates_.size();
  const auto better = [](const Candidate& a, const Candidate& b) { return a.worth > b.worth; };
  size_t kept = 0;
  while (kept < beam_.width && first != end) {
    const size_t wanted = beam_.width - kept;
    Candidate* last = end;
    if (static_cast<size_t>(end - first) > 2 * wanted) {
      last = first + 2 * wanted;
      std::nth_element(first, last, end, better);
    }
    std::sort(first, last, better);
    for (; first != last && kept < beam_.width; ++first) {
      switch (Keep(*first)) {
        case Keeping::Kept:
          ++kept;
          break;
        case Keeping::DeadEnd:
          break;
        case Keeping::OutOfMemory:
          return false;
      }
    }
  }
  return true;
}

Outcome BeamRun::Run() {
  if (!beams_[0].Reserve(1) || !nodes_.Reserve(1) || !moves_.Reserve(kMostMovesOfAStep))
    return Outcome::OutOfMemory;
  played_.clear();
  while (const auto safe = SafeFoundationMove(start_)) {
    start_.Apply(*safe);
    played_.push_back(*safe);
    if (start_.IsWon()) {
      for (const Move& move : played_) AppendAsPlayed(move, line_);
      return Outcome::Won;
    }
  }
  nodes_.push_back({0, 0, static_cast<uint32_t>(played_.size())});
  for (const Move& move : played_) moves_.push_back(move);
  beams_[0].push_back({start_, 0});
  if (table_.Add(start_.Key()) == StateTable::Added::Full) return Outcome::OutOfMemory;
  while (!beams_[current_].empty()) {
    candidates_.resize(0);
    for (uint32_t slot = 0; slot < beams_[current_].size(); ++slot) {
      const Outcome outcome = Expand(slot);
      if (outcome != Outcome::Ended) return outcome;
    }
    beams_[1 - current_].resize(0);
    if (!KeepTheBest()) return Outcome::OutOfMemory;
    current_ = 1 - current_;
    ++steps_;
  }
  return Outcome::Ended;
}

BeamReport Report(const Beam& beam, BeamRun& run, Outcome outcome) {
  BeamReport report;
  report.width = beam.width;
  const StateWeights& w = beam.weights;
  report.weights = {w.foundations, w.dealtAway, w.dealtPile, w.breaks, w.emptyColumns};
  switch (outcome) {
    case Outcome::Won:
      report.end = BeamReport::End::Won;
      break;
    case Outcome::Ended:
      report.end = BeamReport::End::DiedOut;
      break;
    case Outcome::OutOfTime:
      report.end = BeamReport::End::Time;
      break;
    case Outcome::OutOfMemory:
      report.end = BeamReport::End::Memory;
      break;
  }
  report.steps = run.Steps();
  report.mostOnFoundations = run.MostOnFoundations();
  report.states = run.States();
  return report;
}

}  // namespace

BeamResult FindWinByBeams(const Position& position, const BeamLimits& limits) {
  BeamResult result;
  const std::vector<Beam> schedule = limits.schedule.empty()
                                         ? std::vector<Beam>(kSchedule.begin(), kSchedule.end())
                                         : limits.schedule;
  for (size_t at = static_cast<size_t>(limits.first); at < schedule.size();
       at += static_cast<size_t>(std::max(limits.stride, 1))) {
    const Beam& beam = schedule[at];
    if (Clock::now() > limits.deadline) break;
    if (limits.stop != nullptr && limits.stop->load(std::memory_order_relaxed)) break;
    BeamRun run(position, limits, beam);
    const Outcome outcome = run.Run();
    if (limits.trace != nullptr) limits.trace->beams.push_back(Report(beam, run, outcome));
    result.states += run.States();
    result.peakBytes = std::max(result.peakBytes, run.PeakBytes());
    if (outcome == Outcome::Won) {
      result.line = run.Line();
      break;
    }
    // A wider beam would run out of the same bound.
    if (outcome == Outcome::OutOfTime || outcome == Outcome::OutOfMemory) break;
  }
  return result;
}

}  // namespace twofold::solver
