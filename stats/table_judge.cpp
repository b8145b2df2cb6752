/*
 * Finds a first deal's seed from its name and answers from the table; without a table, a seed or a
 * settling verdict, the judge behind decides, if there is one.
 */
#include "stats/table_judge.h"

namespace twofold {

Winnable TableJudge::Judge(const GameRecord& game) {
  const std::optional<int> seed = table_ ? FirstDealSeedOfName(game.deal) : std::nullopt;
  if (seed) {
    switch (table_->At(*seed)) {
      case FirstDealVerdict::Winnable:
        return Winnable::Yes;
      case FirstDealVerdict::NotWinnable:
        return Winnable::No;
      default:
        break;
    }
  }
  return behind_ ? behind_->Judge(game) : Winnable::NotJudged;
}

}  // namespace twofold
