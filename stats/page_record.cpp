/*
 * Keeps the record of games as texts in a map by file name, hands changed ones to the page through
 * a callback, and serves the page's summary. A read parses the text afresh; an update reads,
 * applies the change, and gives the new text to both the callback and the map. A text that is no
 * record is moved to a free name, so a read can change the map too. For the verdicts, one function
 * lists the deals to judge and another stores an answer, the judging itself being left to the
 * caller.
 */
#include "stats/page_record.h"

#include <utility>
#include <variant>

#include "stats/deal_judge.h"
#include "stats/first_deal_table.h"
#include "stats/position_text.h"
#include "table/game_file_layout.h"

namespace twofold {

namespace {

// As the desktop's: a record this large is no record of a player's games.
constexpr size_t kLargestRecordBytes = 64 * 1024 * 1024;
constexpr int kMostKeptAside = 1000;

// Hears every deal the summary would put to the solver, and judges none.
class CollectingJudge final : public DealJudge {
 public:
  std::vector<GameRecord> asked;
  Winnable Judge(const GameRecord& game) override {
    asked.push_back(game);
    return Winnable::NotJudged;
  }
};

}  // namespace

PageRecordStore::PageRecordStore(std::map<std::string, std::string> files, Keep keep, Report report)
    : files_(std::move(files)), keep_(std::move(keep)), report_(std::move(report)) {}

std::optional<std::vector<GameRecord>> PageRecordStore::Read() {
  const auto found = files_.find(std::string(kPageRecordName));
  if (found == files_.end()) return std::vector<GameRecord>{};
  // Tested before parsing, so that no games are built in memory from an oversized text.
  if (found->second.size() > kLargestRecordBytes) {
    if (!KeepAside("it is far too large")) return std::nullopt;
    return std::vector<GameRecord>{};
  }
  auto parsed = ParseRecordFile(found->second);
  if (const auto* problem = std::get_if<RecordProblem>(&parsed)) {
    if (problem->newerFormat) {
      // The refusal comes back at each read, but the flag keeps the report to one for the life of
      // this store.
      if (!newerRecordSaid_) {
        report_("twofold: the record of games this page keeps is a newer twofold's (" +
                problem->message + "): it is left as it is, and no game is recorded");
      }
      newerRecordSaid_ = true;
      return std::nullopt;
    }
    if (!KeepAside("line " + std::to_string(problem->lineNumber) + ": " + problem->message)) {
      return std::nullopt;
    }
    return std::vector<GameRecord>{};
  }
  return std::get<std::vector<GameRecord>>(std::move(parsed));
}

bool PageRecordStore::Update(const std::function<void(std::vector<GameRecord>&)>& change) {
  std::optional<std::vector<GameRecord>> records = Read();
  if (!records) return false;
  // Read has set aside a text that is no record by now, so what is written below replaces a good
  // record, an absent one or one moved away.
  change(*records);
  std::string text = RecordFileText(*records);
  keep_(std::string(kPageRecordName), text);
  files_[std::string(kPageRecordName)] = std::move(text);
  return true;
}

bool PageRecordStore::KeepAside(const std::string& why) {
  const std::string name(kPageRecordName);
  // Numbers 1, 2 and 3 give stats.csv.bad, stats.csv.bad.2 and stats.csv.bad.3. The first name not
  // in the map is taken, so records kept aside before stay as they are.
  for (int number = 1; number <= kMostKeptAside; ++number) {
    const std::string aside = name + (number == 1 ? ".bad" : ".bad." + std::to_string(number));
    if (files_.contains(aside)) continue;
    files_[aside] = std::move(files_[name]);
    // This erases the entry that Read looked up, so Read must not use it again after calling here.
    files_.erase(name);
    // The copy goes to the page before the record is emptied there, so the old bytes have been
    // handed over by the time their first place is cleared. Keep has no way to delete; an empty
    // text does instead, as it parses to no games.
    keep_(aside, files_[aside]);
    keep_(name, std::string());
    report_("twofold: the record of games this page keeps is not one (" + why +
            "); kept aside as " + aside + ", a new record starts");
    return true;
  }
  report_("twofold: the record of games this page keeps is not one (" + why +
          ") and every name to keep it aside is taken; no game is recorded");
  return false;
}

std::vector<DealToJudge> DealsToJudge(const std::vector<GameRecord>& records) {
  CollectingJudge judge;
  // The verdicts returned here are of no use: the judge's list is the result, chosen by the same
  // code that picks the deals for a real judge.
  JudgeNewDeals(records, judge);
  std::vector<DealToJudge> deals;
  for (const GameRecord& game : judge.asked) {
    deals.push_back({game.start, FirstDealSeedOfName(game.deal)});
  }
  return deals;
}

bool KeepVerdictOfDeal(RecordStore& store, const std::string& start, Winnable verdict) {
  const std::map<std::string, Winnable> verdicts{{start, verdict}};
  return store.Update(
      [&verdicts](std::vector<GameRecord>& records) { KeepVerdicts(records, verdicts); });
}

std::optional<std::string> StartPositionFile(const std::string& start) {
  const std::optional<TableState> table = PositionFromText(start);
  if (!table) return std::nullopt;
  return GameFileText(*table);
}

std::string PageSummaryText(const std::vector<GameRecord>& records) {
  return SummaryText(Summarize(records), true, TerminalText::Utf8);
}

}  // namespace twofold
