/*
 * Draws deals from a seed, solves them on several threads and writes one CSV row a deal in the
 * order drawn. RunStudy first checks any rows to resume from against the same draw, rewrites the
 * file with them and calls SolveStudyDeals. There each thread takes the next index from a shared
 * counter, fills its own slot in the rows, counts the verdict and hands the row to InOrder, which
 * feeds the sink. The calling thread shows progress meanwhile and joins the solvers before the
 * rows are summed up. A deal that cannot be laid out stops further deals from being started.
 */
#include "tools/solve/study.h"

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <mutex>
#include <optional>
#include <random>
#include <thread>

#include "solver/search.h"
#include "tools/solve/named_deal.h"
#include "tools/solve/play_files.h"
#include "tools/solve/single_solve.h"
#include "tools/solve/study_summary.h"

namespace twofold::solve {

namespace {

using Clock = std::chrono::steady_clock;

// 8640000, so a draw reduced by it runs from 0 to 8639999, the last being 23:59:59.99.
constexpr int64_t kHundredthsPerDay = 24LL * 3600 * 100;
constexpr int64_t kMicrosecondsPerHundredth = 10000;

// Atomic because the solver threads add while the main thread reads without a lock. Count raises
// done last and ShowProgress reads it first, so the verdicts shown never add up to less than done.
struct Tally {
  std::atomic<int> done{0};
  std::atomic<int> winnable{0};
  std::atomic<int> notWinnable{0};
  std::atomic<int> unknown{0};
};

// Lays the deal out as the game does and solves it; a deal the game would not lay out
// is reported in failure.
StudyRow SolveDeal(int64_t start, const SolveOptions& options, const FileMap& files,
                   std::string& failure) {
  StudyRow row;
  row.dealMicroseconds = start;
  auto table = LayOutNamedDeal(Opening::NewDeal, start, files);
  if (const auto* problem = std::get_if<std::string>(&table)) {
    failure = *problem;
    return row;
  }
  auto position = solver::PositionFromTable(std::get<TableState>(table));
  if (const auto* problem = std::get_if<solver::PositionError>(&position)) {
    failure = "the deal at " + TimeOfDayName(start) + " is refused: " + problem->message;
    return row;
  }
  solver::SearchLimits limits;
  limits.seconds = options.seconds;
  limits.memoryBytes = static_cast<size_t>(options.memoryMegabytes) << 20;
  // Several searches run at once in this process, so each asks for this scope; a single solve
  // leaves the default.
  limits.memoryScope = solver::MemoryGauge::Scope::OwnBlocks;
  const solver::Position& deal = std::get<solver::Position>(position);
  solver::SearchResult result = solver::Solve(deal, limits);
  double seconds = result.seconds;
  // A retry happens only when its bound is longer, so the default of 0 means none. The second
  // result replaces the first but the times add up: unknown after 10 s, then won after 45 s more,
  // gives a row of 55 s.
  if (result.verdict == solver::Verdict::Unknown && options.retrySeconds > options.seconds) {
    limits.seconds = options.retrySeconds;
    result = solver::Solve(deal, limits);
    seconds += result.seconds;
  }
  row.verdict = result.verdict;
  row.moves = result.line.size();
  row.states = result.states;
  row.seconds = seconds;
  row.peakMegabytes = static_cast<double>(result.peakBytes) / (1024.0 * 1024.0);
  return row;
}

void Count(Tally& tally, solver::Verdict verdict) {
  switch (verdict) {
    case solver::Verdict::Winnable:
      ++tally.winnable;
      break;
    case solver::Verdict::NotWinnable:
      ++tally.notWinnable;
      break;
    case solver::Verdict::Unknown:
      ++tally.unknown;
      break;
  }
  ++tally.done;
}

// Rounds to the nearest second: 3725.6 becomes 3726 and prints as 1:02:06. Hours are not wrapped
// at a day.
std::string Duration(double seconds) {
  const auto whole = static_cast<long long>(seconds + 0.5);
  char text[32] = {};
  std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", whole / 3600, whole / 60 % 60, whole % 60);
  return text;
}

// The time left is estimated from the deals solved in this run alone.
void ShowProgress(const Tally& tally, int deals, size_t earlier, double elapsed, bool sameLine) {
  const int done = tally.done;
  // With 20 earlier rows, 30 of 100 done and 60 s elapsed, 10 deals were solved now at 6 s each,
  // so the 70 left need about 420 s. Before the first deal is done the estimate is 0, which also
  // avoids dividing by zero.
  const int solvedNow = done - static_cast<int>(earlier);
  const double left = solvedNow <= 0 ? 0 : elapsed / solvedNow * (deals - done);
  std::fprintf(stderr,
               "%sstudy: %d of %d done; %d winnable, %d not winnable, %d unknown; %s elapsed, "
               "about %s left%s",
               sameLine ? "\r" : "", done, deals, tally.winnable.load(), tally.notWinnable.load(),
               tally.unknown.load(), Duration(elapsed).c_str(), Duration(left).c_str(),
               sameLine ? "" : "\n");
  std::fflush(stderr);
}

}  // namespace

// A longer study with the same seed begins with the deals of a shorter one, since the draws come
// in one fixed sequence. This is what lets a resumed study grow. The same time may be drawn twice;
// repeats are kept.
std::vector<int64_t> StudyStartTimes(int deals, uint64_t seed) {
  std::mt19937_64 generator(seed);
  // Whole draws only, so that every hundredth of the day is equally likely.
  const uint64_t limit = std::mt19937_64::max() - std::mt19937_64::max() % kHundredthsPerDay;
  std::vector<int64_t> starts;
  while (static_cast<int>(starts.size()) < deals) {
    const uint64_t draw = generator();
    // At most 8640000 of the 2^64 possible draws are passed over, so the loop hardly ever repeats
    // for this.
    if (draw >= limit) continue;
    starts.push_back(static_cast<int64_t>(draw % kHundredthsPerDay) * kMicrosecondsPerHundredth);
  }
  return starts;
}

namespace {

// Hands rows on in the order of the start times: a row that is done waits for the
// rows before it.
class InOrder {
 public:
  // Starts at the first deal without a row, since the earlier rows were already written by the
  // caller. The sink is held by reference and must outlive this object.
  InOrder(size_t first, size_t count, const RowSink& sink)
      : waiting_(count), next_(first), sink_(sink) {}

  // If row 5 is due and rows 6 and 7 finish first, they wait; row 5 then sends out all three. The
  // lock is held during the sink call, so the sink is never entered by two threads at once.
  void Done(size_t index, const StudyRow& row) {
    const std::lock_guard lock(mutex_);
    waiting_[index] = row;
    while (next_ < waiting_.size() && waiting_[next_]) {
      sink_(*waiting_[next_]);
      waiting_[next_++].reset();
    }
  }

 private:
  std::mutex mutex_;
  std::vector<std::optional<StudyRow>> waiting_;
  size_t next_ = 0;
  const RowSink& sink_;
};

}  // namespace

StudyRun SolveStudyDeals(const SolveOptions& options, std::vector<StudyRow> earlier,
                         const RowSink& sink) {
  StudyRun run;
  const std::filesystem::path data =
      options.dataDirectory.empty() ? DefaultDataDirectory() : options.dataDirectory;
  const std::optional<FileMap> files = ReadPlayFiles(data, run.failure);
  if (!files) return run;
  const std::vector<int64_t> starts = StudyStartTimes(options.studyDeals, options.seed);
  // The library may answer 0 when it cannot tell the number of cores, hence the floor of one
  // thread.
  run.threads = options.threads > 0
                    ? options.threads
                    : std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
  const size_t first = std::min(earlier.size(), starts.size());
  run.rows = std::move(earlier);
  // Sized before any thread starts: the solvers write to their own elements without a lock, which
  // holds only while the vector is not resized.
  run.rows.resize(starts.size());
  Tally tally;
  // Earlier verdicts count as done, so that the wait below can reach the full number of deals.
  for (size_t i = 0; i < first; ++i) Count(tally, run.rows[i].verdict);
  InOrder inOrder(first, starts.size(), sink);
  std::atomic<size_t> next{first};
  std::mutex failureMutex;
  std::atomic<bool> failed{false};
  const Clock::time_point began = Clock::now();
  std::vector<std::thread> solvers;
  for (int t = 0; t < run.threads; ++t) {
    solvers.emplace_back([&] {
      // The atomic increment gives each index to one thread. The failure flag is looked at between
      // deals, so other threads still finish the deal they hold.
      for (size_t i = next++; i < starts.size() && !failed; i = next++) {
        std::string failure;
        run.rows[i] = SolveDeal(starts[i], options, *files, failure);
        // A failed deal is neither counted nor handed on, so rows after it stay waiting in InOrder
        // and do not reach the sink.
        if (!failure.empty()) {
          const std::lock_guard lock(failureMutex);
          run.failure = failure;
          failed = true;
          break;
        }
        Count(tally, run.rows[i].verdict);
        inOrder.Done(i, run.rows[i]);
      }
    });
  }
  // A terminal gets one line redrawn every second; a log or pipe gets a new line every 30 seconds.
  const bool sameLine = ::isatty(STDERR_FILENO) != 0;
  const auto every = std::chrono::seconds(sameLine ? 1 : 30);
  Clock::time_point shown = began;
  while (tally.done < options.studyDeals && !failed) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    if (Clock::now() - shown >= every) {
      shown = Clock::now();
      ShowProgress(tally, options.studyDeals, first,
                   std::chrono::duration<double>(shown - began).count(), sameLine);
    }
  }
  // The threads use this function's locals by reference, so they must end before it returns. After
  // this the rows and the failure text can be read without a lock.
  for (std::thread& solver : solvers) solver.join();
  run.elapsedSeconds = std::chrono::duration<double>(Clock::now() - began).count();
  ShowProgress(tally, options.studyDeals, first, run.elapsedSeconds, sameLine);
  if (sameLine) std::fputc('\n', stderr);
  return run;
}

std::variant<std::vector<StudyRow>, std::string> EarlierRows(const SolveOptions& options,
                                                             std::istream& csv) {
  std::string header;
  // An empty file is no error: the study simply starts from its first deal.
  if (!std::getline(csv, header)) return std::vector<StudyRow>{};
  if (header + '\n' != CsvHeader()) return std::string("its first line is not the study's header");
  // Back to the start, because ReadCsvRows skips the header line itself.
  csv.seekg(0);
  std::vector<StudyRow> rows = ReadCsvRows(csv);
  const std::vector<int64_t> starts = StudyStartTimes(options.studyDeals, options.seed);
  // Refused rather than trimmed, since RunStudy rewrites the file from these rows and the surplus
  // would be lost.
  if (rows.size() > starts.size()) {
    return "it holds " + std::to_string(rows.size()) + " rows, more than the study's " +
           std::to_string(starts.size()) + " deals";
  }
  for (size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].dealMicroseconds != starts[i]) {
      return "its row " + std::to_string(i + 1) + " names the deal at " +
             TimeOfDayName(rows[i].dealMicroseconds) + ", where this study (seed " +
             std::to_string(options.seed) + ") has " + TimeOfDayName(starts[i]);
    }
  }
  return rows;
}

int RunStudy(const SolveOptions& options) {
  const std::filesystem::path csvPath =
      std::filesystem::absolute(options.csvPath.empty() ? "study.csv" : options.csvPath);
  std::vector<StudyRow> earlier;
  if (options.resume) {
    std::ifstream old(csvPath, std::ios::binary);
    // With no file to resume from, the study runs as a new one.
    if (old) {
      auto rows = EarlierRows(options, old);
      if (const auto* problem = std::get_if<std::string>(&rows)) {
        std::cerr << "twofold-solve: cannot resume from " << csvPath.string() << ": " << *problem
                  << '\n';
        return kStatusBadInput;
      }
      // The old rows must all be in memory by now, because the file is emptied next.
      earlier = std::move(std::get<std::vector<StudyRow>>(rows));
    }
  }
  // The rows kept are written again, so that a line cut short by a stopped study goes.
  std::ofstream csv(csvPath, std::ios::binary | std::ios::trunc);
  if (!csv) {
    std::cerr << "twofold-solve: cannot write " << csvPath.string() << '\n';
    return kStatusBadInput;
  }
  csv << CsvHeader();
  for (const StudyRow& row : earlier) csv << CsvLine(row);
  csv.flush();
  const RowSink write = [&csv](const StudyRow& row) { csv << CsvLine(row) << std::flush; };
  const StudyRun run = SolveStudyDeals(options, std::move(earlier), write);
  // Rows already written stay in the CSV, but no summary is printed for an incomplete study.
  if (!run.failure.empty()) {
    std::cerr << "twofold-solve: " << run.failure << '\n';
    return kStatusBadInput;
  }
  // Closed before the summary, so that a write that failed at any row is reported instead of the
  // figures.
  csv.close();
  if (!csv) {
    std::cerr << "twofold-solve: cannot write " << csvPath.string() << '\n';
    return kStatusBadInput;
  }
  const StudySummary summary = Summarize(run.rows, options.seconds);
  std::cout << SummaryText(summary, options.seconds);
  std::printf("threads: %d; the whole study took %s\n", run.threads,
              Duration(run.elapsedSeconds).c_str());
  return 0;
}

}  // namespace twofold::solve
