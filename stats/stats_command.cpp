/*
 * Reads the record, has a judge, where there is one, settle the deals without a verdict, stores
 * what it found, and prints the summary with an exit status.
 */
#include "stats/stats_command.h"

#include "stats/stats_summary.h"

namespace twofold {

int ShowStats(RecordStore& store, DealJudge* judge, std::ostream& out, TerminalText terminal) {
  return ShowStats(store, judge, judge != nullptr, out, terminal);
}

int ShowStats(RecordStore& store, DealJudge* judge, bool solverFound, std::ostream& out,
              TerminalText terminal) {
  std::optional<std::vector<GameRecord>> records = store.Read();
  if (!records) return 1;
  int status = 0;
  // The exit status of a command that stopped at SIGINT, as the shells have it.
  constexpr int kStoppedStatus = 130;
  if (judge != nullptr) {
    const std::map<std::string, Winnable> verdicts = JudgeNewDeals(*records, *judge);
    if (!verdicts.empty()) {
      // The judging may have taken long, and games may have been added to the store since the
      // read. So the verdicts go into this copy, which is shown below, and separately into the
      // games as the store has them now.
      KeepVerdicts(*records, verdicts);
      const bool kept =
          store.Update([&verdicts](std::vector<GameRecord>& now) { KeepVerdicts(now, verdicts); });
      if (!kept) status = 1;
    }
    // Tested last, so that 130 takes the place of 1 when both apply.
    if (judge->Stopped()) status = kStoppedStatus;
  }
  out << SummaryText(Summarize(*records), solverFound, terminal);
  return status;
}

}  // namespace twofold
