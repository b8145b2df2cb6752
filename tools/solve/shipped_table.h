// The study's table in the compact form shipped with the game (stats/first_deal_table.h):
// made from docs/deals.csv at build time, and read back for --deal.
#pragma once

#include <optional>
#include <string>

#include "solver/search.h"
#include "stats/first_deal_table.h"
#include "tools/solve/solve_options.h"
#include "tools/solve/study_table.h"

namespace twofold::solve {

// The letters of every seed value: a row's verdict (W only with a well-formed line), U
// for a seed value the table has no row for, N where no time of day deals it. A table
// that is not a study of first deals in seed order is refused with what is wrong.
// Empty, with the reason in problem, for such a table.
std::string ShippedLetters(const StudyTable& table, std::string& problem);

// twofold-solve --ship TABLE.csv FIRST-DEALS.txt: writes the file (only when its bytes
// change, so that the build sees no change otherwise); a missing TABLE.csv gives a table
// of U and N. Status 0, or 2 with a line.
int ShipTable(const SolveOptions& options);

// The verdict the shipped table gives a first deal, when it settles it.
std::optional<solver::Verdict> VerdictFromTable(const SolveOptions& options,
                                                int64_t startMicroseconds, std::string& problem);

}  // namespace twofold::solve
