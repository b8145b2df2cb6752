/*
 * Asks the judge, if there is one, for verdicts, keeps them in the store and prints the summary.
 */
#include "stats/stats_command.h"

#include "stats/stats_summary.h"

namespace twofold {

int ShowStats(RecordStore& store, DealJudge* judge, std::ostream& out) {
  if (judge != nullptr) {
    const std::map<std::string, Winnable> verdicts = JudgeNewDeals(store.Read(), *judge);
    if (!verdicts.empty()) {
      store.Update(
          [&verdicts](std::vector<GameRecord>& records) { KeepVerdicts(records, verdicts); });
    }
  }
  // Read anew, to include the verdicts just kept.
  out << SummaryText(Summarize(store.Read()), judge != nullptr);
  return 0;
}

}  // namespace twofold
