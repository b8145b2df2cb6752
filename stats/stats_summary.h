// What `twofold --stats` tells: games, wins, the win rate, the winning streaks, the
// fastest win, and how many of the deals played could be won and were.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "stats/game_record.h"

namespace twofold {

struct StatsSummary {
  // Every game of the record. A game left open (the program ended while it was played,
  // or was killed) counts as not won until it is continued and won.
  int64_t games = 0;
  int64_t wins = 0;
  int64_t open = 0;
  int64_t currentStreak = 0;  // wins since the last game not won
  int64_t longestStreak = 0;
  std::optional<int64_t> fastestWinSeconds;
  // Deals: the distinct start positions of the games dealt or replayed (a saved game
  // whose first part is not in the record has no deal).
  int64_t deals = 0;
  int64_t winnableDeals = 0;
  int64_t winnableDealsWon = 0;
  int64_t unwinnableDeals = 0;
  int64_t unsettledDeals = 0;  // the solver ran out of time or memory
  int64_t unjudgedDeals = 0;
};

StatsSummary Summarize(const std::vector<GameRecord>& records);

// How the summary may write: a terminal that takes UTF-8, or plain ASCII.
enum class TerminalText : uint8_t { Utf8, Ascii };

// solverFound: twofold-solve stands beside the game, so that every deal has been put to
// it. The win rate is a dash until a game has ended, won or lost.
std::string SummaryText(const StatsSummary& summary, bool solverFound, TerminalText text);

}  // namespace twofold
