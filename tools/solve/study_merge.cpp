/*
 * Joins shard tables into one table. MergeShards reads the shards in the order given, holds every
 * row to the bounds and solver version of the first row met, and puts it in the slot of its seed,
 * so walking the slots afterwards gives seed order without a sort. RunMerge goes on to the output
 * path only when that succeeded, asks PlanStudyTable whether the path may be written, and then
 * feeds the rows to a TableWriter. Problems travel back as text, and RunMerge prints them and
 * returns kStatusBadInput.
 */
#include "tools/solve/study_merge.h"

#include <csignal>
#include <cstdio>
#include <iostream>
#include <optional>

#include "tools/solve/single_solve.h"
#include "tools/solve/study_resume.h"
#include "tools/solve/table_writer.h"

namespace twofold::solve {

namespace {

struct Place {
  std::string shard;
  int line = 0;
  std::string Name() const { return shard + " line " + std::to_string(line); }
};

std::string Run(const StudyRow& row) {
  char text[96] = {};
  std::snprintf(text, sizeof text, "%g s and %d MB by solver %d", row.boundSeconds,
                row.boundMegabytes, row.solverVersion);
  return text;
}

// The doubles are compared exactly, which works because CsvLine prints a bound with %g: equal
// bounds give equal text and so parse back to equal values.
bool SameRun(const StudyRow& a, const StudyRow& b) {
  return a.boundSeconds == b.boundSeconds && a.boundMegabytes == b.boundMegabytes &&
         a.solverVersion == b.solverVersion;
}

}  // namespace

std::variant<std::vector<StudyRow>, std::string> MergeShards(const SolveOptions& options) {
  const int deals = options.studyDeals;
  std::vector<std::optional<StudyRow>> bySeed(static_cast<size_t>(deals));
  std::vector<Place> places(static_cast<size_t>(deals));
  std::optional<StudyRow> first;
  Place firstPlace;
  for (const std::filesystem::path& shard : options.shards) {
    auto read = ReadStudyTableFile(shard.string());
    if (const auto* error = std::get_if<TableError>(&read)) {
      return shard.string() + ": " + ErrorText(*error);
    }
    const StudyTable& table = std::get<StudyTable>(read);
    if (table.lastLineCut) {
      return shard.string() + ": its last line is cut short (take the shard up with --resume)";
    }
    for (size_t i = 0; i < table.rows.size(); ++i) {
      const StudyRow& row = table.rows[i];
      const Place place{shard.string(), static_cast<int>(i) + 2};
      if (!first) {
        first = row;
        firstPlace = place;
      } else if (!SameRun(row, *first)) {
        return place.Name() + " was solved with " + Run(row) + ", " + firstPlace.Name() + " with " +
               Run(*first) + ": these are not the shards of one study";
      }
      // Must come before the slots are indexed: they run from 0 to deals - 1, so in a study of 100
      // deals seed 100 is refused here.
      if (row.seed >= deals) {
        return place.Name() + " holds seed " + std::to_string(row.seed) + ", beyond the study's " +
               std::to_string(deals) + " first deals";
      }
      if (bySeed[row.seed]) {
        return "seed " + std::to_string(row.seed) + " is in " + places[row.seed].Name() +
               " and in " + place.Name();
      }
      bySeed[row.seed] = row;
      places[row.seed] = place;
    }
  }
  std::vector<StudyRow> rows;
  rows.reserve(bySeed.size());
  for (size_t seed = 0; seed < bySeed.size(); ++seed) {
    if (!bySeed[seed]) {
      size_t missing = 0;
      // An empty slot adds 1, so the message gives the first missing seed and the number of all
      // missing ones.
      for (const auto& row : bySeed) missing += !row;
      return "seed " + std::to_string(seed) + " is in no shard (" + std::to_string(missing) +
             " of the study's " + std::to_string(deals) + " rows are missing)";
    }
    // Moving the row out leaves the optional engaged, so a gap found at a later seed is still
    // counted correctly.
    rows.push_back(std::move(*bySeed[seed]));
  }
  return rows;
}

int RunMerge(const SolveOptions& options) {
  // With the signal ignored, a write beyond the file size limit fails with an error the writer can
  // report instead of ending the process.
  std::signal(SIGXFSZ, SIG_IGN);
  auto merged = MergeShards(options);
  if (const auto* problem = std::get_if<std::string>(&merged)) {
    std::cerr << "twofold-solve: cannot merge: " << *problem << "; no table written\n";
    return kStatusBadInput;
  }
  const std::vector<StudyRow>& rows = std::get<std::vector<StudyRow>>(merged);
  const std::string out = std::filesystem::absolute(options.tablePath).string();
  SolveOptions writing = options;
  // The output is never taken up as a table to resume, so a file that already holds rows needs
  // --force. The empty list of deals passed below is enough because only resuming looks at the
  // deals.
  writing.resume = false;
  auto plan = PlanStudyTable(writing, {}, out);
  if (const auto* problem = std::get_if<std::string>(&plan)) {
    std::cerr << "twofold-solve: " << *problem << '\n';
    return kStatusBadInput;
  }
  TableWriter writer(out, std::nullopt, false);
  std::string failure;
  // The first failed row ends the loop, and Finish runs only when every row was accepted.
  for (size_t i = 0; i < rows.size() && failure.empty(); ++i) failure = writer.Row(i, rows[i]);
  if (failure.empty()) failure = writer.Finish();
  if (!failure.empty()) {
    std::cerr << "twofold-solve: " << failure << '\n';
    return kStatusBadInput;
  }
  std::cout << "merged " << options.shards.size() << " shards: " << rows.size() << " rows in "
            << out << '\n';
  return 0;
}

}  // namespace twofold::solve
