#include "solver/search.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <thread>

#include "solver/beam_search.h"
#include "solver/dead_ends.h"
#include "solver/move_generator.h"
#include "solver/move_order.h"
#include "solver/search_state.h"
#include "solver/state_table.h"

namespace twofold::solver {

namespace {

using Clock = std::chrono::steady_clock;

// The most moves one state can offer, and the most one step can add to the line (a
// move and the safe moves after it).
constexpr size_t kMostMovesOfAState = 512;
constexpr size_t kMostMovesOfAStep = 128;
constexpr uint64_t kClockEvery = 1024;

struct Frame {
  uint32_t lineSize = 0;  // the line's length when this state was reached
  uint32_t movesBegin = 0;
  uint32_t nextMove = 0;
  uint32_t movesEnd = 0;
};

struct OrderedMove {
  int priority = 0;
  Move move;
};

struct Child {
  Move move;
  StateKey key;
};

enum class Opening : uint8_t { Opened, Won, OutOfMemory };

class DepthFirstSearch {
 public:
  DepthFirstSearch(const Position& position, const SearchLimits& limits, Clock::time_point started)
      : limits_(limits),
        started_(started),
        gauge_(limits.memoryBytes, limits.memoryScope),
        state_(position),
        table_(gauge_),
        line_(gauge_),
        pending_(gauge_),
        frames_(gauge_) {}

  SearchResult Run();

 private:
  // Plays the safe moves; true when one of them won.
  bool PlaySafeMoves();
  bool Play(const Move& move);
  void Rewind(size_t lineSize);
  // Opens the state reached: its moves that lead to states not seen before wait on the
  // stack in order, and those states count as seen from now on. Won when one of the
  // moves wins, with the line to the win left in place.
  Opening Open();
  // Open, and the search's result when the opening ended it.
  std::optional<SearchResult> OpenOrEnd();
  void Close();
  bool OutOfTime() const;
  void NoteOpened(SearchTrace& trace) const;
  SearchResult Finish(Verdict verdict, StopReason stop);

  SearchLimits limits_;
  Clock::time_point started_;
  MemoryGauge gauge_;
  SearchState state_;
  StateTable table_;
  MappedVector<Move> line_;
  MappedVector<Move> pending_;
  MappedVector<Frame> frames_;
  std::vector<Move> generated_;
  std::vector<OrderedMove> ordered_;
  std::vector<Child> children_;
};

bool DepthFirstSearch::Play(const Move& move) {
  state_.Apply(move);
  line_.push_back(move);
  return state_.IsWon();
}

bool DepthFirstSearch::PlaySafeMoves() {
  while (const auto move = SafeFoundationMove(state_)) {
    if (Play(*move)) return true;
  }
  return false;
}

void DepthFirstSearch::Rewind(size_t lineSize) {
  while (line_.size() > lineSize) {
    state_.Undo(line_.back());
    line_.pop_back();
  }
}

// Each move is played and its state keyed, and its slot in the table asked for, before
// the table is looked at for any of them: a table far larger than the caches then waits
// for the memory once for all the moves instead of once for each.
Opening DepthFirstSearch::Open() {
  if (!pending_.Reserve(kMostMovesOfAState) || !frames_.Reserve(1)) return Opening::OutOfMemory;
  generated_.clear();
  GenerateMoves(state_, generated_);
  ordered_.clear();
  for (const Move& move : generated_) ordered_.push_back({MovePriority(state_, move), move});
  std::stable_sort(
      ordered_.begin(), ordered_.end(),
      [](const OrderedMove& a, const OrderedMove& b) { return a.priority > b.priority; });
  const size_t lineSize = line_.size();
  children_.clear();
  for (const OrderedMove& ordered : ordered_) {
    if (!line_.Reserve(kMostMovesOfAStep)) return Opening::OutOfMemory;
    if (Play(ordered.move) || PlaySafeMoves()) return Opening::Won;
    children_.push_back({ordered.move, state_.Key()});
    table_.Prefetch(children_.back().key);
    Rewind(lineSize);
  }
  Frame frame;
  frame.lineSize = static_cast<uint32_t>(lineSize);
  frame.movesBegin = static_cast<uint32_t>(pending_.size());
  for (const Child& child : children_) {
    switch (table_.Add(child.key)) {
      case StateTable::Added::New:
        pending_.push_back(child.move);
        break;
      case StateTable::Added::Seen:
        if (limits_.trace != nullptr) ++limits_.trace->seen;
        break;
      case StateTable::Added::Full:
        return Opening::OutOfMemory;
    }
  }
  frame.nextMove = frame.movesBegin;
  frame.movesEnd = static_cast<uint32_t>(pending_.size());
  frames_.push_back(frame);
  return Opening::Opened;
}

void DepthFirstSearch::Close() {
  pending_.resize(frames_.back().movesBegin);
  frames_.pop_back();
  if (!frames_.empty()) Rewind(frames_.back().lineSize);
}

void DepthFirstSearch::NoteOpened(SearchTrace& trace) const {
  ++trace.opened;
  ++trace.byDealt[state_.Dealt()];
  ++trace.byPile[state_.DealtPileSize()];
  ++trace.byEmpty[state_.EmptyColumns()];
  ++trace.byFoundation[state_.CardsOnFoundations()];
  ++trace.byDepth[std::min(line_.size() / 10, trace.byDepth.size() - 1)];
  if (trace.piles.size() < SearchTrace::kMostPilesKept) trace.piles.insert(state_.PileKey());
}

bool DepthFirstSearch::OutOfTime() const {
  if (limits_.stop != nullptr && limits_.stop->load(std::memory_order_relaxed)) return true;
  const std::chrono::duration<double> elapsed = Clock::now() - started_;
  return elapsed.count() > limits_.seconds;
}

SearchResult DepthFirstSearch::Finish(Verdict verdict, StopReason stop) {
  SearchResult result;
  result.verdict = verdict;
  result.stop = stop;
  if (verdict == Verdict::Winnable) {
    for (size_t i = 0; i < line_.size(); ++i) AppendAsPlayed(line_[i], result.line);
  }
  result.states = table_.size();
  const std::chrono::duration<double> elapsed = Clock::now() - started_;
  result.seconds = elapsed.count();
  result.peakBytes = gauge_.PeakBytes();
  return result;
}

std::optional<SearchResult> DepthFirstSearch::OpenOrEnd() {
  switch (Open()) {
    case Opening::Won:
      return Finish(Verdict::Winnable, StopReason::Finished);
    case Opening::OutOfMemory:
      return Finish(Verdict::Unknown, StopReason::Memory);
    case Opening::Opened:
      break;
  }
  return std::nullopt;
}

SearchResult DepthFirstSearch::Run() {
  if (!line_.Reserve(kMostMovesOfAStep)) return Finish(Verdict::Unknown, StopReason::Memory);
  if (PlaySafeMoves()) return Finish(Verdict::Winnable, StopReason::Finished);
  if (table_.Add(state_.Key()) == StateTable::Added::Full) {
    return Finish(Verdict::Unknown, StopReason::Memory);
  }
  if (const std::optional<SearchResult> ended = OpenOrEnd()) return *ended;
  uint64_t steps = 0;
  while (!frames_.empty()) {
    if (++steps % kClockEvery == 0 && OutOfTime())
      return Finish(Verdict::Unknown, StopReason::Time);
    if (limits_.mostStates != 0 && table_.size() >= limits_.mostStates) {
      return Finish(Verdict::Unknown, StopReason::Time);
    }
    Frame& frame = frames_.back();
    if (frame.nextMove == frame.movesEnd) {
      Close();
      continue;
    }
    const Move move = pending_[frame.nextMove++];
    const uint32_t lineSize = frame.lineSize;
    if (!line_.Reserve(kMostMovesOfAStep)) return Finish(Verdict::Unknown, StopReason::Memory);
    // The move's state is new: its parent's opening found it so, and counted it seen.
    if (Play(move) || PlaySafeMoves()) return Finish(Verdict::Winnable, StopReason::Finished);
    if (DealtPileIsStuck(state_)) {
      if (limits_.trace != nullptr) ++limits_.trace->stuckPile;
      Rewind(lineSize);
      continue;
    }
    if (SomeColumnStaysUnordered(state_)) {
      if (limits_.trace != nullptr) ++limits_.trace->unorderedColumn;
      Rewind(lineSize);
      continue;
    }
    if (limits_.trace != nullptr) NoteOpened(*limits_.trace);
    if (const std::optional<SearchResult> ended = OpenOrEnd()) return *ended;
  }
  return Finish(Verdict::NotWinnable, StopReason::Finished);
}

}  // namespace

// The complete search runs a moment first, for the deals it proves lost at once, then
// the beams look for a win, then the complete search starts again with the rest of the
// time. The beams get most of it: given more time, the complete search seldom proves a
// deal lost that it did not prove in its first moment, while wider beams keep winning.
// The moment is short, since every win the beams find waits for it; a deal the complete
// search proves lost in more is proven in its second run. It is counted in states, not
// seconds, so that a deal gets the same verdict and the same line on any machine and
// however busy it is, unless a bound ends the solve; a tenth of the bound caps it.
constexpr uint64_t kFirstSearchStates = 20000;
constexpr double kFirstSearchMostShare = 0.1;
constexpr double kBeamShare = 0.85;

SearchResult CompleteSearch(const Position& position, const SearchLimits& limits) {
  return DepthFirstSearch(position, limits, Clock::now()).Run();
}

// A thread of beams is given no less memory than this: the wide beams that win the
// harder deals keep every state they have seen, and on less they end on the memory
// bound. Within 1 GB, four threads of 170 MB each lost 16 of 23 wins that one thread
// found, and two (the beams given 512 MB) lost none.
constexpr size_t kLeastBeamBytes = size_t{512} << 20;

// On several threads: the complete search has one to itself for the whole time, and the
// beams share the others, each taking every (threads - 1)-th beam of the schedule. The
// first to decide stops the rest. The memory bound is shared out: half to the complete
// search, the other half among the beams, and no more threads of beams are started than
// that half gives kLeastBeamBytes each (one at the least).
SearchResult SolveOnThreads(const Position& position, const SearchLimits& limits) {
  const Clock::time_point started = Clock::now();
  const int beamThreads = static_cast<int>(std::clamp<size_t>(
      limits.memoryBytes / 2 / kLeastBeamBytes, 1, static_cast<size_t>(limits.threads - 1)));
  std::atomic<bool> stop{false};
  SearchLimits complete = limits;
  complete.stop = &stop;
  complete.threads = 1;
  complete.memoryBytes = limits.memoryBytes / 2;
  complete.memoryScope = MemoryGauge::Scope::OwnBlocks;
  SearchResult completeResult;
  std::vector<BeamResult> beamResults(static_cast<size_t>(beamThreads));
  std::vector<SearchTrace> beamTraces(static_cast<size_t>(beamThreads));
  std::vector<std::thread> threads;
  threads.emplace_back([&] {
    completeResult = DepthFirstSearch(position, complete, started).Run();
    if (completeResult.verdict != Verdict::Unknown) stop = true;
  });
  for (int i = 0; i < beamThreads; ++i) {
    threads.emplace_back([&, i] {
      BeamLimits beams;
      beams.deadline = started + std::chrono::duration_cast<Clock::duration>(
                                     std::chrono::duration<double>(limits.seconds));
      beams.memoryBytes = limits.memoryBytes / 2 / static_cast<size_t>(beamThreads);
      beams.memoryScope = MemoryGauge::Scope::OwnBlocks;
      beams.trace = limits.trace != nullptr ? &beamTraces[static_cast<size_t>(i)] : nullptr;
      beams.stop = &stop;
      beams.first = i;
      beams.stride = beamThreads;
      beamResults[static_cast<size_t>(i)] = FindWinByBeams(position, beams);
      if (beamResults[static_cast<size_t>(i)].line) stop = true;
    });
  }
  for (std::thread& thread : threads) thread.join();
  SearchResult result = completeResult;
  for (size_t i = 0; i < beamResults.size(); ++i) {
    const BeamResult& beams = beamResults[i];
    if (beams.line && result.verdict != Verdict::Winnable) {
      result.verdict = Verdict::Winnable;
      result.stop = StopReason::Finished;
      result.line = *beams.line;
    }
    result.states += beams.states;
    result.peakBytes += beams.peakBytes;
    if (limits.trace != nullptr) {
      for (const BeamReport& report : beamTraces[i].beams) limits.trace->beams.push_back(report);
    }
  }
  result.seconds = std::chrono::duration<double>(Clock::now() - started).count();
  return result;
}

SearchResult Solve(const Position& position, const SearchLimits& limits) {
  if (limits.threads > 1) return SolveOnThreads(position, limits);
  const Clock::time_point started = Clock::now();
  SearchLimits first = limits;
  first.seconds = limits.seconds * kFirstSearchMostShare;
  first.mostStates = kFirstSearchStates;
  SearchResult quick = DepthFirstSearch(position, first, started).Run();
  if (quick.verdict != Verdict::Unknown) return quick;
  BeamLimits beamLimits;
  beamLimits.deadline =
      Clock::now() + std::chrono::duration_cast<Clock::duration>(
                         std::chrono::duration<double>(limits.seconds * kBeamShare));
  beamLimits.memoryBytes = limits.memoryBytes;
  beamLimits.memoryScope = limits.memoryScope;
  beamLimits.trace = limits.trace;
  const BeamResult beams = FindWinByBeams(position, beamLimits);
  SearchResult result;
  if (beams.line) {
    result.verdict = Verdict::Winnable;
    result.line = *beams.line;
    result.seconds = std::chrono::duration<double>(Clock::now() - started).count();
  } else {
    result = DepthFirstSearch(position, limits, started).Run();
  }
  result.states += quick.states + beams.states;
  result.peakBytes = std::max({result.peakBytes, quick.peakBytes, beams.peakBytes});
  return result;
}

}  // namespace twofold::solver
