/*
 * Decides what happens to the file at a study's table path. PlanStudyTable looks at the path
 * first: a new or header-only file gets a plan to write at once, a file with rows is refused or
 * replaced, and with --resume TakeUp reads it. TakeUp pairs row i with deal i, lets Keep judge
 * each row, and files it under kept or retried while Reasons gathers the counts that Account turns
 * into a sentence. Nothing here changes the file: the result is a TablePlan for the caller, or the
 * text of a refusal.
 */
#include "tools/solve/study_resume.h"

#include <sys/stat.h>

#include <algorithm>
#include <fstream>

#include "solver/solver_version.h"
#include "tools/solve/single_solve.h"

namespace twofold::solve {

namespace {

// Holds more than a header line (or anything that is not one).
bool HoldsRows(const std::string& path, uintmax_t bytes) {
  const std::string header = CsvHeader();
  if (bytes == 0) return false;
  // A file with only a header has exactly this size, so any other size above zero is settled
  // without reading. Even a header one byte short counts as content to protect.
  if (bytes != header.size()) return true;
  std::ifstream file(path, std::ios::binary);
  std::string text(header.size(), '\0');
  file.read(text.data(), static_cast<std::streamsize>(text.size()));
  // If the read fails or stops early, the rest of the text stays zero bytes and differs from the
  // header, so a file that cannot be read counts as holding rows.
  return text != header;
}

std::string DealName(const StudyDeal& deal) {
  return "seed " + std::to_string(deal.seed) +
         (deal.startMicroseconds ? " at " + TimeOfDayName(*deal.startMicroseconds) : "");
}

std::string RowName(const StudyRow& row) {
  return "seed " + std::to_string(row.seed) +
         (row.dealMicroseconds ? " at " + TimeOfDayName(*row.dealMicroseconds) : "");
}

// Each row of the table adds to exactly one of these counts: Keep raises one of the last four when
// it says no, and TakeUp raises kept when it says yes.
struct Reasons {
  int kept = 0;
  int newerSolver = 0;  // first deals: unknown under an older solver
  int largerBound = 0;  // first deals: unknown at a smaller bound
  int otherBound = 0;   // a sample: solved with other bounds
  int otherSolver = 0;  // a sample: solved by another version of the solver
};

std::string Account(const Reasons& reasons, size_t rows, size_t deals, bool lastLineCut,
                    const std::string& path) {
  std::string text = "taking up " + path + ": " + std::to_string(reasons.kept) + " of its " +
                     std::to_string(rows) + " rows kept";
  const auto clause = [&](int count, const std::string& why) {
    if (count > 0) text += "; " + std::to_string(count) + " solved again (" + why + ")";
  };
  clause(reasons.newerSolver, "unknown under an older solver");
  clause(reasons.largerBound, "unknown at a smaller bound than this run's");
  clause(reasons.otherBound, "solved with other bounds than this run's");
  clause(reasons.otherSolver, "solved by another version of the solver");
  // The subtraction is unsigned and cannot wrap, because TakeUp has already refused a table with
  // more rows than the study has deals.
  text += "; " + std::to_string(deals - rows) + " deals still to solve";
  if (lastLineCut) text += "; its last line, cut short, is left out";
  return text;
}

bool Keep(const SolveOptions& options, const StudyRow& row, Reasons& reasons) {
  // The longest time this run may give a deal: with 5 s and a retry of 60 s, rows are judged
  // against 60 s.
  const double bound = std::max(options.seconds, options.retrySeconds);
  if (options.studyKind == SolveOptions::StudyKind::Sample) {
    if (row.solverVersion != solver::kSolverVersion) {
      ++reasons.otherSolver;
      return false;
    }
    if (row.boundSeconds != bound || row.boundMegabytes != options.memoryMegabytes) {
      ++reasons.otherBound;
      return false;
    }
    return true;
  }
  if (row.NeverDealt() || row.Settled()) return true;
  // Checked before the bounds, so a row with both an older solver and a smaller bound is counted
  // once, under the solver.
  if (row.solverVersion < solver::kSolverVersion) {
    ++reasons.newerSolver;
    return false;
  }
  // One smaller bound is enough to solve again. An unknown row at 10 s is retried by a run of 60
  // s, while one at 60 s is kept by a run of 10 s if its memory bound is no smaller either.
  if (row.boundSeconds < bound || row.boundMegabytes < options.memoryMegabytes) {
    ++reasons.largerBound;
    return false;
  }
  return true;
}

std::variant<TablePlan, std::string> TakeUp(const SolveOptions& options,
                                            const std::vector<StudyDeal>& deals,
                                            const std::string& path) {
  auto read = ReadStudyTableFile(path);
  if (const auto* error = std::get_if<TableError>(&read)) {
    return "cannot resume from " + path + ": " + ErrorText(*error);
  }
  StudyTable& table = std::get<StudyTable>(read);
  if (table.rows.size() > deals.size()) {
    return "cannot resume from " + path + ": it holds " + std::to_string(table.rows.size()) +
           " rows, more than the study's " + std::to_string(deals.size()) + " deals";
  }
  TablePlan plan;
  plan.kept.resize(deals.size());
  plan.retried.resize(deals.size());
  Reasons reasons;
  for (size_t i = 0; i < table.rows.size(); ++i) {
    const StudyRow& row = table.rows[i];
    // Rows are matched by position, so both the seed and the time must agree with the deal at the
    // same index. One mismatch refuses the whole table, since its rows then belong to another
    // study or another draw.
    if (row.seed != deals[i].seed || row.dealMicroseconds != deals[i].startMicroseconds) {
      return "cannot resume from " + path + ": its line " + std::to_string(i + 2) + " names " +
             RowName(row) + ", where this study has " + DealName(deals[i]) +
             (options.studyKind == SolveOptions::StudyKind::Sample
                  ? " (seed " + std::to_string(options.seed) + " draws them)"
                  : "");
    }
    if (Keep(options, row, reasons)) {
      plan.kept[i] = row;
      ++reasons.kept;
    } else {
      // kept[i] stays empty here, which marks the deal as still to solve. Deals beyond the table's
      // end are empty in both lists.
      plan.retried[i] = row;
    }
  }
  plan.account = Account(reasons, table.rows.size(), deals.size(), table.lastLineCut, path);
  // A cut last line has no newline, so a row appended to the file as it stands would run into it.
  // Rewriting first removes the fragment.
  plan.replaceAtOnce = table.lastLineCut;
  // Must follow the call to Account, which still needs the number of rows that this move takes
  // away.
  plan.onDisk = std::move(table.rows);
  return plan;
}

}  // namespace

std::variant<TablePlan, std::string> PlanStudyTable(const SolveOptions& options,
                                                    const std::vector<StudyDeal>& deals,
                                                    const std::string& csvPath) {
  struct stat status {};
  // lstat looks at the path itself, so a symbolic link is refused below as not a regular file,
  // even when it points to one. Any failure of the call leads to a plan for a new table.
  if (::lstat(csvPath.c_str(), &status) != 0) {
    TablePlan plan;
    plan.replaceAtOnce = true;
    return plan;
  }
  if (!S_ISREG(status.st_mode)) return csvPath + " is not a regular file";
  // Tested before force, so --resume wins when both are given.
  if (options.resume) return TakeUp(options, deals, csvPath);
  TablePlan plan;
  if (!HoldsRows(csvPath, static_cast<uintmax_t>(status.st_size))) {
    plan.replaceAtOnce = true;
    return plan;
  }
  if (!options.force) {
    return csvPath +
           " already holds rows: --resume takes them up, --force replaces them with this study's";
  }
  // replaceAtOnce stays false, so the plan does not ask for the old rows to go before there is a
  // new one to put in their place.
  plan.account = "replacing " + csvPath + " with this study's rows once the first is done";
  return plan;
}

}  // namespace twofold::solve
