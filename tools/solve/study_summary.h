// The figures of a study: counts, the winnability with its 95 % interval (Wilson),
// counting the unknown deals both ways, and the times to a verdict. Rows of seed values
// no time of day gives are no deal of the game and count nowhere.
#pragma once

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

#include "solver/search.h"
#include "tools/solve/solve_options.h"
#include "tools/solve/study_table.h"

namespace twofold::solve {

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

// The rows of a study's table, for the benchmark: none for a table that is damaged or
// no study's.
std::vector<StudyRow> ReadCsvRows(std::istream& csv);

// How many distinct deals the rows hold: rows of one seed value, or of a seed value
// that deals as a lower one does, are one deal.
int DistinctDeals(const std::vector<StudyRow>& rows);

// The figures a study prints at its end: a sample's with its interval; for first deals
// the counts over the deals a new game can deal.
std::string StudySummaryText(const SolveOptions& options, const std::vector<StudyRow>& rows);

// The counts over the deals a new game can deal, for a table of every first deal (one
// row a seed value, in order); empty for any other table.
std::string FirstDealsSummaryText(const std::vector<StudyRow>& rows);

}  // namespace twofold::solve
