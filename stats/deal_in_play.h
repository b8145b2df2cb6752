// The game in play, as "Can this deal be won?" beside the web page's table asks about
// it: whether the table stands where the last first deal began (the first shuffle from
// a fresh seed, which the table of first deals settles by its seed value). It only
// listens, and passes what it hears on.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/game_observer.h"
#include "table/table_state.h"

namespace twofold {

// The 16-bit value the generator was seeded with for the first deal of this name
// ("HH:MM:SS.hh", as the record names it); nothing for any other name.
std::optional<int> SeedValueOfDealName(std::string_view dealName);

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
