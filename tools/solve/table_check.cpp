/*
 * Replays the winning lines of a study's table in the game and reports the rows whose line does
 * not win there. CheckTable reads the table and the play files, Chosen picks row indices, and
 * CheckRow plays one row at a time on several threads. The threads share the rows and files for
 * reading, and the list of failures is the one thing they write, under a lock. Failures are sorted
 * before they are printed, so the report does not depend on which thread finished first.
 */
#include "tools/solve/table_check.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <iostream>
#include <mutex>
#include <random>

#include "tools/solve/compact_line.h"
#include "tools/solve/first_deals.h"
#include "tools/solve/line_script.h"
#include "tools/solve/move_clicks.h"
#include "tools/solve/named_deal.h"
#include "tools/solve/on_threads.h"
#include "tools/solve/play_files.h"
#include "tools/solve/scripted_run.h"
#include "tools/solve/single_solve.h"
#include "tools/solve/study_summary.h"

namespace twofold::solve {

namespace {

struct Failure {
  // Index into the whole table's rows, not into the chosen ones, so it can be turned into a line
  // number.
  size_t index = 0;
  std::string what;
};

// The rows checked: every winnable one, or a part drawn from them at random.
std::vector<size_t> Chosen(const std::vector<StudyRow>& rows, int sample, uint64_t seed) {
  std::vector<size_t> winnable;
  for (size_t i = 0; i < rows.size(); ++i) {
    if (!rows[i].NeverDealt() && rows[i].verdict == solver::Verdict::Winnable) {
      winnable.push_back(i);
    }
  }
  // A sample of 0 or less means every winnable row. One as large as the list also returns here, so
  // the resize below can only shorten it.
  if (sample <= 0 || static_cast<size_t>(sample) >= winnable.size()) return winnable;
  std::mt19937_64 generator(seed);
  std::shuffle(winnable.begin(), winnable.end(), generator);
  winnable.resize(static_cast<size_t>(sample));
  // Back to table order after the shuffle: a draw of rows 40, 7, 19 is checked as 7, 19, 40.
  std::sort(winnable.begin(), winnable.end());
  return winnable;
}

}  // namespace

std::string CheckRow(const StudyRow& row, const FileMap& files) {
  if (!row.dealMicroseconds) return "it has no time to start the game at";
  // The time, the seed and the move count are compared before the replay, as they cost little and
  // give a more exact reason than a lost game would.
  if (SeedValueAt(*row.dealMicroseconds) != row.seed) {
    return "a game started at " + TimeOfDayName(*row.dealMicroseconds) + " takes seed " +
           std::to_string(SeedValueAt(*row.dealMicroseconds)) + ", not " + std::to_string(row.seed);
  }
  auto parsed = ParseCompactLine(row.line);
  if (const auto* problem = std::get_if<std::string>(&parsed)) return "its line " + *problem;
  const auto& moves = std::get<std::vector<WalkedMove>>(parsed);
  if (moves.size() != row.moves) {
    return "its line holds " + std::to_string(moves.size()) + " moves, the row says " +
           std::to_string(row.moves);
  }
  std::string script = OpeningScript(Opening::NewDeal);
  for (const WalkedMove& move : moves) script += MoveClicks(move);
  // The script runs on for this long after the last click, and GameWon is read from the table as
  // it stands at the end.
  script += "wait " + std::to_string(kCelebrationSeconds) + "\n";
  const ScriptedRun run = RunScript(script, *row.dealMicroseconds, files);
  // A run that broke off is reported with its own error first, since its table says nothing about
  // the line as a whole.
  if (!run.error.empty()) return "its line, played in the game: " + run.error;
  if (run.table.GameWon != 1) return "its line, played in the game, does not win";
  return {};
}

int CheckTable(const SolveOptions& options) {
  const std::string path = options.tablePath.string();
  auto read = ReadStudyTableFile(path);
  if (const auto* error = std::get_if<TableError>(&read)) {
    std::cerr << "twofold-solve: cannot check " << path << ": " << ErrorText(*error) << '\n';
    return kStatusBadInput;
  }
  const std::vector<StudyRow>& rows = std::get<StudyTable>(read).rows;
  std::string problem;
  const std::filesystem::path data =
      options.dataDirectory.empty() ? DefaultDataDirectory() : options.dataDirectory;
  const std::optional<FileMap> files = ReadPlayFiles(data, problem);
  if (!files) {
    std::cerr << "twofold-solve: " << problem << '\n';
    return kStatusBadInput;
  }
  const std::vector<size_t> chosen = Chosen(rows, options.sample, options.seed);
  std::mutex failuresMutex;
  std::vector<Failure> failures;
  const std::atomic<bool> never{false};
  const std::string started =
      OnThreads(ThreadsToUse(options.threads), chosen.size(), never, [&](size_t i) {
        // A refused row is noted and the other chosen rows are still played, so one run lists all
        // the refusals.
        std::string what = CheckRow(rows[chosen[i]], *files);
        if (what.empty()) return;
        // Taken after the replay, so the threads wait for each other just while adding to the
        // list.
        const std::lock_guard lock(failuresMutex);
        failures.push_back({chosen[i], std::move(what)});
      });
  if (!started.empty()) {
    std::cerr << "twofold-solve: " << started << '\n';
    return kStatusBadInput;
  }
  std::sort(failures.begin(), failures.end(),
            [](const Failure& a, const Failure& b) { return a.index < b.index; });
  for (const Failure& failure : failures) {
    std::cout << "line " << failure.index + 2 << " (seed " << rows[failure.index].seed
              << "): refused: " << failure.what << '\n';
  }
  // Counted over the whole table by the same test as in Chosen, so fewer chosen rows than this
  // means a sample was drawn.
  size_t winnable = 0;
  for (const StudyRow& row : rows)
    winnable += row.Settled() && row.verdict == solver::Verdict::Winnable;
  std::cout << "checked " << chosen.size() << " of the " << winnable << " winnable rows";
  if (chosen.size() < winnable)
    std::cout << " (drawn at random with --seed " << options.seed << ")";
  std::cout << ": " << chosen.size() - failures.size() << " win in the game, " << failures.size()
            << " refused\n";
  // What a whole table of first deals says, so that the figures published from it come
  // from the command that checked it.
  if (failures.empty()) std::cout << FirstDealsSummaryText(rows);
  return failures.empty() ? 0 : 1;
}

}  // namespace twofold::solve
