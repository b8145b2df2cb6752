// The record of games: a "stats.csv" from the input, read as the desktop game reads it;
// the games it holds summed up and shown as `twofold --stats` shows them, each deal's
// start position turned into the game file the solver is given, and the record written
// again, which must read back as the same games.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "stats/deal_judge.h"
#include "stats/game_record.h"
#include "stats/position_text.h"
#include "stats/stats_summary.h"
#include "table/game_file_layout.h"

namespace {

// Judges a deal by writing its start as the solver's game file, as the real judge does.
class GameFileJudge final : public twofold::DealJudge {
 public:
  twofold::Winnable Judge(const twofold::GameRecord& game) override {
    const auto start = twofold::PositionFromText(game.start);
    if (!start) __builtin_trap();  // the reader let an unreadable position through
    const std::string file = twofold::GameFileText(*start);
    return file.size() % 2 == 0 ? twofold::Winnable::Yes : twofold::Winnable::No;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace twofold;
  const std::string text(reinterpret_cast<const char*>(data), size);
  auto parsed = ParseRecordFile(text);
  if (std::holds_alternative<RecordProblem>(parsed)) return 0;
  std::vector<GameRecord>& records = std::get<std::vector<GameRecord>>(parsed);
  const std::string summary = SummaryText(Summarize(records), true, twofold::TerminalText::Utf8);
  if (summary.empty()) __builtin_trap();
  GameFileJudge judge;
  KeepVerdicts(records, JudgeNewDeals(records, judge));
  const auto again = ParseRecordFile(RecordFileText(records));
  if (!std::holds_alternative<std::vector<GameRecord>>(again)) __builtin_trap();
  if (std::get<std::vector<GameRecord>>(again) != records) __builtin_trap();
  return 0;
}
