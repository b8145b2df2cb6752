// Judges a deal from the shipped table of first deals when the table settles it, at
// once and without a word; any other deal goes to the judge behind it (the solver), as
// before.
#pragma once

#include <optional>

#include "stats/deal_judge.h"
#include "stats/first_deal_table.h"

namespace twofold {

class TableJudge final : public DealJudge {
 public:
  // Either may be missing: no table (or a damaged one) asks the solver for every deal,
  // no solver leaves the deals the table does not settle unjudged.
  TableJudge(std::optional<FirstDealTable> table, DealJudge* behind)
      : table_(std::move(table)), behind_(behind) {}

  Winnable Judge(const GameRecord& game) override;
  // A stop asked of the solver behind it (Ctrl+C) stops the table's judging too.
  bool Stopped() override { return behind_ != nullptr && behind_->Stopped(); }

 private:
  std::optional<FirstDealTable> table_;
  DealJudge* behind_ = nullptr;
};

}  // namespace twofold
