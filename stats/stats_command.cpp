#include "stats/stats_command.h"

#include "stats/stats_summary.h"

namespace twofold {

int ShowStats(RecordStore& store, DealJudge* judge, std::ostream& out, TerminalText terminal) {
  std::optional<std::vector<GameRecord>> records = store.Read();
  if (!records) return 1;
  int status = 0;
  if (judge != nullptr) {
    const std::map<std::string, Winnable> verdicts = JudgeNewDeals(*records, *judge);
    if (!verdicts.empty()) {
      KeepVerdicts(*records, verdicts);
      const bool kept =
          store.Update([&verdicts](std::vector<GameRecord>& now) { KeepVerdicts(now, verdicts); });
      if (!kept) status = 1;
    }
  }
  out << SummaryText(Summarize(*records), judge != nullptr, terminal);
  return status;
}

}  // namespace twofold
