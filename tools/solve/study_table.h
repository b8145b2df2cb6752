// A study's table: a header line naming the columns, then one whole line a deal.
//
//   seed,time,same_as,verdict,moves,states,seconds,peak_mb,bound_seconds,bound_mb,solver,line
//
// seed: the 16-bit value seeding took from the clock; time: the time of day that names
// the deal (empty where no time of day gives the seed: "never dealt"); same_as: a lower
// seed value whose deal is this one; seconds: all the solver time the row has cost, in
// every attempt; bound_seconds, bound_mb: the most a run would give the deal; solver:
// the search's version; line: a winning line in the compact form of compact_line.h.
#pragma once

#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "solver/search.h"

namespace twofold::solve {

struct StudyRow {
  int seed = 0;
  std::optional<int64_t> dealMicroseconds;  // nothing: no time of day deals it
  std::optional<int> sameAs;
  solver::Verdict verdict = solver::Verdict::Unknown;
  size_t moves = 0;
  uint64_t states = 0;
  double seconds = 0;
  double peakMegabytes = 0;
  double boundSeconds = 0;
  int boundMegabytes = 0;
  int solverVersion = 0;
  std::string line;
  bool NeverDealt() const { return !dealMicroseconds; }
  bool Settled() const { return !NeverDealt() && verdict != solver::Verdict::Unknown; }
};

// The header line, with its LF.
std::string CsvHeader();
// The row as one whole line, with its LF.
std::string CsvLine(const StudyRow& row);

// "winnable", "not winnable", "unknown".
std::string VerdictName(solver::Verdict verdict);
// The verdict column of a row: the above, or "never dealt".
std::string VerdictText(const StudyRow& row);

struct TableError {
  int lineNumber = 0;  // 0: the file as a whole
  std::string message;
};

struct StudyTable {
  std::vector<StudyRow> rows;
  bool lastLineCut = false;  // a last line without its LF (a run stopped while writing) left out
};

// Every row of a table, each line checked; the first line that is not a whole row is
// refused with its number, except a last line cut short, which is left out and said.
std::variant<StudyTable, TableError> ReadStudyTable(std::istream& csv);

// The same for a table's path, refusing anything but a regular file.
std::variant<StudyTable, TableError> ReadStudyTableFile(const std::string& path);

// "line 12: ..." or the message alone.
std::string ErrorText(const TableError& error);

}  // namespace twofold::solve
