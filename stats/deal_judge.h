// The solver's verdict on each deal of the record, asked once a deal and kept in it.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "stats/game_record.h"

namespace twofold {

class DealJudge {
 public:
  virtual ~DealJudge() = default;
  // Can the deal this game was dealt be won? NotJudged when it could not be asked.
  virtual Winnable Judge(const GameRecord& game) = 0;
  // Whether the player asked to stop while a deal was judged (Ctrl+C, say): no more
  // deals are put to the judge then.
  virtual bool Stopped() { return false; }
};

// Verdicts by start position for every deal of the record that has none yet, each deal
// judged once, until the judge is stopped; a saved game whose first part is not in the
// record is no deal.
std::map<std::string, Winnable> JudgeNewDeals(const std::vector<GameRecord>& records,
                                              DealJudge& judge);
// Writes the verdicts into every game of their deals that has none yet.
void KeepVerdicts(std::vector<GameRecord>& records,
                  const std::map<std::string, Winnable>& verdicts);

}  // namespace twofold
