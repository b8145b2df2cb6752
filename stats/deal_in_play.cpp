#include "stats/deal_in_play.h"

#include <charconv>

#include "engine/game_file.h"
#include "screen/dos_clock.h"
#include "screen/random_generator.h"

namespace twofold {

namespace {

// Two digits at `at` of "HH:MM:SS.hh", below `limit`; -1 otherwise.
int TwoDigits(std::string_view text, size_t at, int limit) {
  int value = -1;
  const char* first = text.data() + at;
  const auto [end, error] = std::from_chars(first, first + 2, value);
  return error == std::errc{} && end == first + 2 && value >= 0 && value < limit ? value : -1;
}

}  // namespace

std::optional<int> SeedValueOfDealName(std::string_view dealName) {
  if (dealName.size() != 11 || dealName[2] != ':' || dealName[5] != ':' || dealName[8] != '.') {
    return std::nullopt;
  }
  const int hours = TwoDigits(dealName, 0, 24);
  const int minutes = TwoDigits(dealName, 3, 60);
  const int seconds = TwoDigits(dealName, 6, 60);
  const int hundredths = TwoDigits(dealName, 9, 100);
  if (hours < 0 || minutes < 0 || seconds < 0 || hundredths < 0) return std::nullopt;
  const int64_t startMicroseconds =
      ((int64_t{hours} * 60 + minutes) * 60 + seconds) * 1000000 + int64_t{hundredths} * 10000;
  // The generator as the game seeds it from the clock's reading at that start.
  RandomGenerator generator;
  SeedRandomFrom(generator, ClockReadingAt(startMicroseconds));
  return static_cast<int>(generator.state >> 8 & 0xFFFF);
}

void DealInPlay::NewDeal(const TableState& start, DealKind kind, const std::string& dealName) {
  const std::optional<int> seed =
      kind == DealKind::Shuffled ? SeedValueOfDealName(dealName) : std::nullopt;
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
