// The figures of a study: counts, the winnability with its 95 % interval (Wilson),
// counting the unknown deals both ways, and the times to a verdict.
#pragma once

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

#include "solver/search.h"

namespace twofold::solve {

struct StudyRow {
  int64_t dealMicroseconds = 0;  // the time of day that names the deal
  solver::Verdict verdict = solver::Verdict::Unknown;
  size_t moves = 0;
  uint64_t states = 0;
  double seconds = 0;  // to the verdict, a retry included
  double peakMegabytes = 0;
};

struct Interval {
  double low = 0;
  double high = 0;
};

// The Wilson score interval for successes out of trials, at 95 %.
Interval WilsonInterval(double successes, double trials);

struct StudySummary {
  int deals = 0;
  int winnable = 0;
  int notWinnable = 0;
  int unknown = 0;
  // From the lower end with every unknown deal lost to the upper end with every one won.
  Interval winnability;
  double medianSeconds = 0;         // over every deal, an unknown one counting as its bound
  double medianDecidedSeconds = 0;  // over the decided deals alone
  int decidedWithin = 0;            // decided within the first bound
};

StudySummary Summarize(const std::vector<StudyRow>& rows, double boundSeconds);
std::string SummaryText(const StudySummary& summary, double boundSeconds);

// "time,verdict,moves,states,seconds,peak_mb" and one line a deal.
std::string CsvHeader();
std::string CsvLine(const StudyRow& row);
// The rows of a study's CSV as CsvLine writes them (the header line first), up to
// the first line that is not whole.
std::vector<StudyRow> ReadCsvRows(std::istream& csv);
std::string VerdictName(solver::Verdict verdict);

}  // namespace twofold::solve
