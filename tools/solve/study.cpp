/*
 * Runs a study from its list of deals to the printed summary. RunStudy plans the table, starts its
 * writer and passes SolveStudyDeals a sink that writes rows; worker threads there lay out, solve
 * and check the deals, while one more thread shows the progress. Workers finish in any order, so
 * InOrder holds rows back until those before them are done. The index of a deal in StudyDeals ties
 * everything together: kept rows, retried rows, results and table rows all go by it.
 */
#include "tools/solve/study.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <map>
#include <mutex>
#include <random>
#include <thread>

#include "engine/new_deal.h"
#include "solver/search.h"
#include "solver/solver_version.h"
#include "table/deal_layout.h"
#include "tools/solve/compact_line.h"
#include "tools/solve/first_deals.h"
#include "tools/solve/named_deal.h"
#include "tools/solve/on_threads.h"
#include "tools/solve/play_files.h"
#include "tools/solve/single_solve.h"
#include "tools/solve/study_resume.h"
#include "tools/solve/study_summary.h"
#include "tools/solve/table_check.h"
#include "tools/solve/table_writer.h"

namespace twofold::solve {

namespace {

using Clock = std::chrono::steady_clock;

// 8,640,000 slots, so a start time in hundredths runs from 0 to 8,639,999.
constexpr int64_t kHundredthsPerDay = 24LL * 3600 * 100;
constexpr int64_t kMicrosecondsPerHundredth = 10000;

// Shared by the workers and the progress thread without a lock. Each counter is exact by itself,
// but a progress line printed in the middle of a Count can show them one row apart.
struct Tally {
  std::atomic<int> done{0};
  std::atomic<int> winnable{0};
  std::atomic<int> notWinnable{0};
  std::atomic<int> unknown{0};
};

// The deal as the game lays it out for a game started at this time, or why not.
std::variant<solver::Position, std::string> LayOutDeal(int64_t start, const FileMap& files) {
  auto table = LayOutNamedDeal(Opening::NewDeal, start, files);
  if (const auto* problem = std::get_if<std::string>(&table)) return *problem;
  auto position = solver::PositionFromTable(std::get<TableState>(table));
  if (const auto* problem = std::get_if<solver::PositionError>(&position)) {
    return "the deal at " + TimeOfDayName(start) + " is refused: " + problem->message;
  }
  return std::get<solver::Position>(std::move(position));
}

// The longest bound that an attempt at a deal may have had: 10 and no retry give 10, 10 with a
// retry of 60 gives 60. A retry bound below the first is never used, and max leaves it out here
// too.
double StudyBoundSeconds(const SolveOptions& options) {
  return std::max(options.seconds, options.retrySeconds);
}

// Solves the deal within the bounds, once more with the retry bound if it ran out.
StudyRow SolveDeal(const solver::Position& deal, const SolveOptions& options) {
  solver::SearchLimits limits;
  limits.seconds = options.seconds;
  // Widened before the shift, since 4096 MB is already 4,294,967,296 bytes and would not fit an
  // int.
  limits.memoryBytes = static_cast<size_t>(options.memoryMegabytes) << 20;
  limits.memoryScope = solver::MemoryGauge::Scope::OwnBlocks;
  solver::SearchResult result = solver::Solve(deal, limits);
  double seconds = result.seconds;
  // Only an open verdict is tried again, and only with more time; the memory bound stays as it
  // was.
  if (result.verdict == solver::Verdict::Unknown && options.retrySeconds > options.seconds) {
    limits.seconds = options.retrySeconds;
    result = solver::Solve(deal, limits);
    // The time adds up over both attempts, while the verdict, the states and the peak are those of
    // the last. An attempt of 10 s followed by one of 25 s under a retry bound of 60 is recorded
    // as 35 s with a bound of 60.
    seconds += result.seconds;
  }
  StudyRow row;
  row.verdict = result.verdict;
  row.moves = result.line.size();
  row.states = result.states;
  row.seconds = seconds;
  row.peakMegabytes = static_cast<double>(result.peakBytes) / (1024.0 * 1024.0);
  row.boundSeconds = StudyBoundSeconds(options);
  row.boundMegabytes = options.memoryMegabytes;
  row.solverVersion = solver::kSolverVersion;
  // For the other verdicts the line stays empty, which SolveStudyDeals takes as nothing to check.
  if (result.verdict == solver::Verdict::Winnable) {
    row.line = CompactLine(deal, result.line);
  }
  return row;
}

void Count(Tally& tally, const StudyRow& row) {
  // A row that was never dealt counts as done but under no verdict, so the three verdicts can add
  // up to less than done.
  if (row.NeverDealt()) {
  } else if (row.verdict == solver::Verdict::Winnable) {
    ++tally.winnable;
  } else if (row.verdict == solver::Verdict::NotWinnable) {
    ++tally.notWinnable;
  } else {
    ++tally.unknown;
  }
  ++tally.done;
}

// Rounds to whole seconds first, so that no part can show 60: 3725.6 becomes 3726 and prints as
// 1:02:06.
std::string Duration(double seconds) {
  const auto whole = static_cast<long long>(seconds + 0.5);
  char text[32] = {};
  std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", whole / 3600, whole / 60 % 60, whole % 60);
  return text;
}

// The time left is estimated from the deals solved in this run alone.
void ShowProgress(const Tally& tally, int deals, int kept, double elapsed, bool sameLine) {
  const int done = tally.done;
  const int solvedNow = done - kept;
  // With 100 deals, 40 of them kept and 60 done after 200 s, 20 were solved now at 10 s each, and
  // the 40 still open give 400 s. Before the first one is solved there is nothing to divide by,
  // and 0 is shown.
  const double left = solvedNow <= 0 ? 0 : elapsed / solvedNow * (deals - done);
  std::fprintf(stderr,
               "%sstudy: %d of %d done; %d winnable, %d not winnable, %d unknown; %s elapsed, "
               "about %s left%s",
               sameLine ? "\r" : "", done, deals, tally.winnable.load(), tally.notWinnable.load(),
               tally.unknown.load(), Duration(elapsed).c_str(), Duration(left).c_str(),
               sameLine ? "" : "\n");
  std::fflush(stderr);
}

// Hands rows on in the order of the deals: a row that is done waits for the rows
// before it.
class InOrder {
 public:
  // The rows given are those already there at the start, with gaps for the deals to solve. The
  // sink is held by reference and must outlive this object.
  InOrder(std::vector<std::optional<StudyRow>> rows, const RowSink& sink)
      : waiting_(std::move(rows)), sink_(sink) {}

  // Empty, or the sink's failure.
  std::string Done(size_t index, const StudyRow& row) {
    // The lock stays held while the sink runs, so the sink is called by one thread at a time and
    // needs no lock of its own; the other workers wait meanwhile.
    const std::lock_guard lock(mutex_);
    if (index != kNone) waiting_[index] = row;
    // If row 2 is done before row 1, it stays in waiting_; when row 1 comes, the loop hands on
    // both. After a failure no further row goes out.
    while (failure_.empty() && next_ < waiting_.size() && waiting_[next_]) {
      failure_ = sink_(next_, *waiting_[next_]);
      // Frees the row once it is handed on, so only rows still held back take up room here.
      waiting_[next_++].reset();
    }
    // A failure is remembered, so each later call returns it too.
    return failure_;
  }

  // Stands for no new row: the call then only hands on rows that are already waiting.
  static constexpr size_t kNone = static_cast<size_t>(-1);

 private:
  std::mutex mutex_;
  std::vector<std::optional<StudyRow>> waiting_;
  size_t next_ = 0;
  const RowSink& sink_;
  std::string failure_;
};

// For each of the study's first deals, the lower seed value that deals the same cards,
// if any: every seed value up to the highest the study takes is shuffled to know (as the
// game shuffles, without running it: a test holds the two alike).
std::vector<std::optional<int>> SameAsLowerSeeds(const std::vector<StudyDeal>& deals) {
  // Starts at -1 so that an empty list of deals gives an empty table and no shuffles.
  int highest = -1;
  for (const StudyDeal& deal : deals) highest = std::max(highest, deal.seed);
  const std::vector<std::optional<int64_t>> starts = EarliestStartTimes();
  std::map<std::string, int> firstSeedOf;
  std::vector<std::optional<int>> sameAsBySeed(static_cast<size_t>(highest + 1));
  for (int seed = 0; seed <= highest; ++seed) {
    // A seed that no time of day deals cannot be the lower twin of another.
    if (!starts[seed]) continue;
    RandomGenerator generator;
    generator.state = GeneratorStateOfSeed(seed);
    const GamePosition deal = ShuffledDeal(generator);
    // Both arrays are read from index 1. The tableau part has a fixed length, so the stock can
    // follow without a separator and two different deals cannot give the same key.
    std::string key(deal.Board.begin() + 1, deal.Board.begin() + 1 + kTableauCards);
    key.append(deal.StockPile.begin() + 1, deal.StockPile.end());
    const auto [entry, fresh] = firstSeedOf.emplace(std::move(key), seed);
    // Seeds come in rising order and emplace keeps the first entry, so each twin points at the
    // lowest seed and not at the one before it: if 3, 50 and 900 deal alike, 50 and 900 both get
    // 3.
    if (!fresh) sameAsBySeed[seed] = entry->second;
  }
  std::vector<std::optional<int>> sameAs;
  for (const StudyDeal& deal : deals) sameAs.push_back(sameAsBySeed[deal.seed]);
  return sameAs;
}

}  // namespace

std::vector<int64_t> StudyStartTimes(int deals, uint64_t seed) {
  // The standard fixes the output of this generator, so a seed gives the same times everywhere,
  // and a larger study begins with the same deals as a smaller one.
  std::mt19937_64 generator(seed);
  // Whole draws only, so that every hundredth of the day is equally likely.
  const uint64_t limit = std::mt19937_64::max() - std::mt19937_64::max() % kHundredthsPerDay;
  std::vector<int64_t> starts;
  while (static_cast<int>(starts.size()) < deals) {
    const uint64_t draw = generator();
    // The limit is a multiple of the slots in a day; draws from there up would favour the early
    // slots. On a small scale, with draws 0 to 9 and 4 slots, the limit is 8: 0 to 7 hit each slot
    // twice, while 8 and 9 are drawn again.
    if (draw >= limit) continue;
    starts.push_back(static_cast<int64_t>(draw % kHundredthsPerDay) * kMicrosecondsPerHundredth);
  }
  return starts;
}

std::vector<StudyDeal> AllStudyDeals(const SolveOptions& options) {
  std::vector<StudyDeal> deals;
  if (options.studyKind == SolveOptions::StudyKind::FirstDeals) {
    const std::vector<std::optional<int64_t>> starts = EarliestStartTimes();
    // A seed without a start time keeps its place, so that row numbers and seed values stay the
    // same. studyDeals may not exceed the number of seed values.
    for (int seed = 0; seed < options.studyDeals; ++seed) deals.push_back({seed, starts[seed]});
    return deals;
  }
  for (const int64_t start : StudyStartTimes(options.studyDeals, options.seed)) {
    deals.push_back({SeedValueAt(start), start});
  }
  return deals;
}

std::vector<StudyDeal> StudyDeals(const SolveOptions& options) {
  const std::vector<StudyDeal> all = AllStudyDeals(options);
  std::vector<StudyDeal> deals;
  // Shard 1/3 of 8 rows takes rows 1, 4 and 7. The count must be at least 1 or the loop would not
  // advance; an index past the last row gives an empty shard.
  for (size_t i = static_cast<size_t>(options.shardIndex); i < all.size();
       i += static_cast<size_t>(options.shardCount)) {
    deals.push_back(all[i]);
  }
  return deals;
}

StudyRun SolveStudyDeals(const SolveOptions& options, std::vector<std::optional<StudyRow>> kept,
                         const RowSink& sink, const std::vector<std::optional<StudyRow>>& retried) {
  StudyRun run;
  const std::vector<StudyDeal> deals = StudyDeals(options);
  const std::filesystem::path data =
      options.dataDirectory.empty() ? DefaultDataDirectory() : options.dataDirectory;
  const std::optional<FileMap> files = ReadPlayFiles(data, run.failure);
  if (!files) return run;
  run.threads = ThreadsToUse(options.threads);
  // The caller may pass fewer entries than there are deals; the rest become empty and are solved.
  kept.resize(deals.size());
  std::vector<std::optional<int>> sameAs;
  if (options.studyKind == SolveOptions::StudyKind::FirstDeals) sameAs = SameAsLowerSeeds(deals);
  Tally tally;
  std::vector<size_t> toSolve;
  int keptCount = 0;
  for (size_t i = 0; i < deals.size(); ++i) {
    if (kept[i]) {
      Count(tally, *kept[i]);
      ++keptCount;
    } else {
      toSolve.push_back(i);
    }
  }
  // Sized before the threads start, so that each worker can write its own element without a lock.
  // The kept rows must be copied before kept is moved into inOrder.
  run.rows.resize(deals.size());
  for (size_t i = 0; i < deals.size(); ++i) {
    if (kept[i]) run.rows[i] = *kept[i];
  }
  InOrder inOrder(std::move(kept), sink);
  std::mutex failureMutex;
  std::atomic<bool> failed{false};
  // Several workers can fail at once; the first text is the one reported, and the flag is passed
  // to OnThreads.
  const auto fail = [&](const std::string& failure) {
    const std::lock_guard lock(failureMutex);
    if (run.failure.empty()) run.failure = failure;
    failed = true;
  };
  // Hands on the kept rows at the front. If every deal is kept, no worker runs, and this call is
  // the only one that gets the rows to the sink.
  if (const std::string failure = inOrder.Done(InOrder::kNone, {}); !failure.empty()) {
    fail(failure);
  }
  const Clock::time_point began = Clock::now();
  std::atomic<bool> working{true};
  std::thread progress([&] {
    const bool sameLine = ::isatty(STDERR_FILENO) != 0;
    const auto every = std::chrono::seconds(sameLine ? 1 : 30);
    Clock::time_point shown = began;
    while (working) {
      // Short sleeps let the thread notice the end of the work within about a tenth of a second,
      // not after a full interval of 30 s.
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      if (Clock::now() - shown >= every) {
        shown = Clock::now();
        ShowProgress(tally, static_cast<int>(deals.size()), keptCount,
                     std::chrono::duration<double>(shown - began).count(), sameLine);
      }
    }
  });
  const std::string started = OnThreads(run.threads, toSolve.size(), failed, [&](size_t next) {
    const size_t i = toSolve[next];
    const StudyDeal& deal = deals[i];
    StudyRow row;
    if (deal.startMicroseconds) {
      auto laid = LayOutDeal(*deal.startMicroseconds, *files);
      if (const auto* problem = std::get_if<std::string>(&laid)) return fail(*problem);
      row = SolveDeal(std::get<solver::Position>(laid), options);
      // Set before CheckRow is given the row, although the lines after the branches set both
      // fields again for every row.
      row.seed = deal.seed;
      row.dealMicroseconds = deal.startMicroseconds;
      if (!row.line.empty()) {
        // Nothing is called winnable here whose line does not win in the game itself.
        if (const std::string failure = CheckRow(row, *files); !failure.empty()) {
          std::fprintf(stderr, "twofold-solve: seed %d: the line found is not kept: %s\n",
                       deal.seed, failure.c_str());
          // A line that fails the check costs only this row its verdict; the study goes on.
          row.verdict = solver::Verdict::Unknown;
          row.line.clear();
          row.moves = 0;
        }
      }
      // An earlier attempt of 10 s and a new one of 60 s are recorded as 70 s. By default retried
      // is empty, hence the test of its size.
      if (i < retried.size() && retried[i]) {
        row.seconds += retried[i]->seconds;
        row.peakMegabytes = std::max(row.peakMegabytes, retried[i]->peakMegabytes);
      }
    } else {
      // A seed that is never dealt still gets a row with the bounds and the solver version, so
      // that the table has no gap.
      row.boundSeconds = StudyBoundSeconds(options);
      row.boundMegabytes = options.memoryMegabytes;
      row.solverVersion = solver::kSolverVersion;
    }
    row.seed = deal.seed;
    row.dealMicroseconds = deal.startMicroseconds;
    if (i < sameAs.size()) row.sameAs = sameAs[i];
    run.rows[i] = row;
    Count(tally, row);
    if (const std::string failure = inOrder.Done(i, row); !failure.empty()) fail(failure);
  });
  if (!started.empty()) fail(started);
  // The progress thread uses locals of this function by reference and must have ended before they
  // go; destroying a thread that was not joined would also end the program.
  working = false;
  progress.join();
  run.elapsedSeconds = std::chrono::duration<double>(Clock::now() - began).count();
  const bool sameLine = ::isatty(STDERR_FILENO) != 0;
  ShowProgress(tally, static_cast<int>(deals.size()), keptCount, run.elapsedSeconds, sameLine);
  if (sameLine) std::fputc('\n', stderr);
  return run;
}

int RunStudy(const SolveOptions& options) {
  // A file-size limit is a full disk to the table's writer, said as one, not a kill.
  std::signal(SIGXFSZ, SIG_IGN);
  const std::string csvPath =
      std::filesystem::absolute(options.csvPath.empty() ? "study.csv" : options.csvPath).string();
  // SolveStudyDeals builds this list again from the same options, so the indices in the plan match
  // its own.
  const std::vector<StudyDeal> deals = StudyDeals(options);
  auto plan = PlanStudyTable(options, deals, csvPath);
  if (const auto* problem = std::get_if<std::string>(&plan)) {
    std::cerr << "twofold-solve: " << *problem << '\n';
    return kStatusBadInput;
  }
  TablePlan& table = std::get<TablePlan>(plan);
  if (!table.account.empty()) std::cerr << "twofold-solve: " << table.account << '\n';
  TableWriter writer(csvPath, std::move(table.onDisk), table.replaceAtOnce);
  if (const std::string failure = writer.Start(); !failure.empty()) {
    std::cerr << "twofold-solve: " << failure << '\n';
    return kStatusBadInput;
  }
  const RowSink write = [&writer](size_t index, const StudyRow& row) {
    return writer.Row(index, row);
  };
  const StudyRun run = SolveStudyDeals(options, std::move(table.kept), write, table.retried);
  // Called after a failed study too, and told which of the two it was.
  const std::string closing = writer.Finish(run.failure.empty());
  // The study's own failure is reported ahead of one from closing the table, and no summary is
  // printed after either.
  if (!run.failure.empty() || !closing.empty()) {
    std::cerr << "twofold-solve: " << (run.failure.empty() ? closing : run.failure) << '\n';
    return kStatusBadInput;
  }
  std::cout << StudySummaryText(options, run.rows);
  std::printf("threads: %d; the whole study took %s\n", run.threads,
              Duration(run.elapsedSeconds).c_str());
  return 0;
}

}  // namespace twofold::solve
