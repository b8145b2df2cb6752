// The game in play, as "Can this deal be won?" beside the web page's table asks about
// it: whether the table stands where the last deal that seeding alone gives began (a
// first deal, which the table of first deals settles by its seed value,
// stats/first_deal_table.h). It only listens, and passes what it hears on.
#pragma once

#include <optional>
#include <string>

#include "engine/game_observer.h"
#include "table/table_state.h"

namespace twofold {

class DealInPlay final : public GameObserver {
 public:
  // table: the program's, read when asked; next hears everything this one hears (may
  // be null).
  DealInPlay(const TableState& table, GameObserver* next) : table_(table), next_(next) {}

  void NewDeal(const TableState& start, DealKind kind, const std::string& dealName) override;
  void ReplayedDeal(const TableState& start) override;
  void ContinuedGame(const TableState& position) override;
  void Moved() override;
  void Won() override;

  // The seed value of the last first deal while the table stands where it began;
  // nothing otherwise (no first deal yet, or the table has moved on).
  std::optional<int> FirstDealAtItsStart() const;

 private:
  struct FirstDeal {
    int seed = 0;
    GamePosition start{};
  };

  const TableState& table_;
  GameObserver* next_ = nullptr;
  std::optional<FirstDeal> firstDeal_;
};

}  // namespace twofold
