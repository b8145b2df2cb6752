// `twofold --stats`: the summary of the record of games, after the solver has judged
// the deals it has not judged yet.
#pragma once

#include <ostream>

#include "stats/deal_judge.h"
#include "stats/record_store.h"
#include "stats/stats_summary.h"

namespace twofold {

// judge is null when there is no solver to ask. The solver works outside the record's
// lock, so that a game ending meanwhile still keeps its line. Returns the exit status:
// 1 when the record could not be read, or the verdicts could not be kept in it (the
// summary is shown all the same, with them); 130 when the player stopped the judging
// (the verdicts found before are kept, and the summary shown).
int ShowStats(RecordStore& store, DealJudge* judge, std::ostream& out, TerminalText terminal);
// The same where the judge may answer without a solver behind it (from the table of
// first deals): solverFound says whether one stands behind it.
int ShowStats(RecordStore& store, DealJudge* judge, bool solverFound, std::ostream& out,
              TerminalText terminal);

}  // namespace twofold
