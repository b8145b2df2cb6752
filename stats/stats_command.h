// `twofold --stats`: the summary of the record of games, after the solver has judged
// the deals it has not judged yet.
#pragma once

#include <ostream>

#include "stats/deal_judge.h"
#include "stats/record_store.h"

namespace twofold {

// judge is null when there is no solver to ask. The solver works outside the record's
// lock, so that a game ending meanwhile still keeps its line. Returns the exit status.
int ShowStats(RecordStore& store, DealJudge* judge, std::ostream& out);

}  // namespace twofold
