// The record of games as the web page keeps it: stats.csv, in the desktop's format,
// held in memory and handed whole to the page's store (IndexedDB) at every change,
// since the page has no files. As on the desktop, a record that is not one is never
// written over: it is kept aside as stats.csv.bad (stats.csv.bad.2 and so on), with a
// line to the report, and a new record starts; a newer version's record is left as it
// is, and nothing is recorded.
//
// The page's summary asks the same of it as `twofold --stats` does of the file: the
// deals not judged yet, each once, and then their verdicts kept.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "stats/game_record.h"
#include "stats/record_store.h"
#include "stats/stats_summary.h"

namespace twofold {

inline constexpr std::string_view kPageRecordName = "stats.csv";

class PageRecordStore final : public RecordStore {
 public:
  // Puts a file of the record into the page's store (the record, or one kept aside).
  using Keep = std::function<void(const std::string& name, const std::string& bytes)>;
  using Report = std::function<void(const std::string& line)>;

  // files: what the page's store held for the record at the start, by name.
  PageRecordStore(std::map<std::string, std::string> files, Keep keep, Report report);

  std::optional<std::vector<GameRecord>> Read() override;
  bool Update(const std::function<void(std::vector<GameRecord>&)>& change) override;

 private:
  bool KeepAside(const std::string& why);

  std::map<std::string, std::string> files_;
  Keep keep_;
  Report report_;
  bool newerRecordSaid_ = false;
};

// A deal of the record to judge: its start position (the word of stats/position_text.h),
// and the seed value of its first deal, where it is one (the table of first deals knows
// it by that).
struct DealToJudge {
  std::string start;
  std::optional<int> seed;
};

// The deals the solver has not judged yet, each once (a continued game's is none).
std::vector<DealToJudge> DealsToJudge(const std::vector<GameRecord>& records);

// Keeps the solver's verdict in every game of the deal of this start position that has
// none yet; false when the record could not be changed.
bool KeepVerdictOfDeal(RecordStore& store, const std::string& start, Winnable verdict);

// The game file the solver reads for a start position, or nothing for a word that is
// none.
std::optional<std::string> StartPositionFile(const std::string& start);

// The summary `twofold --stats` prints, the solver being at hand in the page.
std::string PageSummaryText(const std::vector<GameRecord>& records);

}  // namespace twofold
