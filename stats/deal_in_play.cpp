#include "stats/deal_in_play.h"

#include "stats/first_deal_table.h"
#include "table/game_file_layout.h"

namespace twofold {

void DealInPlay::NewDeal(const TableState& start, DealKind kind, const std::string& dealName) {
  const std::optional<int> seed =
      kind == DealKind::Shuffled ? FirstDealSeedOfName(dealName) : std::nullopt;
  if (seed) firstDeal_ = FirstDeal{*seed, PositionOf(start)};
  if (next_) next_->NewDeal(start, kind, dealName);
}

void DealInPlay::ReplayedDeal(const TableState& start) {
  if (next_) next_->ReplayedDeal(start);
}

void DealInPlay::ContinuedGame(const TableState& position) {
  if (next_) next_->ContinuedGame(position);
}

void DealInPlay::Moved() {
  if (next_) next_->Moved();
}

void DealInPlay::Won() {
  if (next_) next_->Won();
}

std::optional<int> DealInPlay::FirstDealAtItsStart() const {
  // The position is the whole game: a table standing where that deal began (replayed,
  // continued or gone back to) is that deal at its start.
  if (!firstDeal_ || PositionOf(table_) != firstDeal_->start) return std::nullopt;
  return firstDeal_->seed;
}

}  // namespace twofold
