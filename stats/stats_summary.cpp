/*
 * Adds up the games of the record and words the totals. A single pass takes the games in their
 * stored order, on which the streaks depend, and gathers the deals in a map keyed by start
 * position. The map is counted only after the pass, so a deal played several times counts once,
 * with all its games taken into account. The text is then built from the totals alone.
 */
#include "stats/stats_summary.h"

#include <algorithm>
#include <cstdio>
#include <map>

namespace twofold {

namespace {

struct DealSeen {
  Winnable winnable = Winnable::NotJudged;
  bool won = false;
};

// The label is padded to 24 columns so that the values line up. A line longer than 127 bytes is
// cut, and its line break goes first.
std::string Line(const char* label, const std::string& value) {
  char line[128];
  std::snprintf(line, sizeof line, "%-24s%s\n", label, value.c_str());
  return line;
}

std::string Number(int64_t value) {
  return std::to_string(value);
}

// Hours appear only from 3600 seconds on: 125 gives "2:05", 3725 gives "1:02:05".
std::string Duration(int64_t seconds) {
  char text[32];
  if (seconds >= 3600) {
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
  } else {
    std::snprintf(text, sizeof text, "%lld:%02lld", static_cast<long long>(seconds / 60),
                  static_cast<long long>(seconds % 60));
  }
  return text;
}

// The whole must not be 0; WinRate sees to that before it calls.
std::string Percent(int64_t part, int64_t whole) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f %%",
                100.0 * static_cast<double>(part) / static_cast<double>(whole));
  return text;
}

// An empty record passes this test too, as 0 equals 0. Once a game has ended, the open ones still
// weigh on the rate: 2 wins, 1 loss and 1 open game give "50.0 %".
std::string WinRate(const StatsSummary& summary, TerminalText terminal) {
  if (summary.games == summary.open) return terminal == TerminalText::Utf8 ? "\u2014" : "-";
  return Percent(summary.wins, summary.games);
}

// A deal falls into exactly one of the four groups, so their counts add up to summary.deals.
void CountDeals(StatsSummary& summary, const std::map<std::string, DealSeen>& deals) {
  summary.deals = static_cast<int64_t>(deals.size());
  for (const auto& [start, deal] : deals) {
    switch (deal.winnable) {
      case Winnable::Yes:
        ++summary.winnableDeals;
        if (deal.won) ++summary.winnableDealsWon;
        break;
      case Winnable::No:
        ++summary.unwinnableDeals;
        break;
      case Winnable::Unknown:
        ++summary.unsettledDeals;
        break;
      case Winnable::NotJudged:
        ++summary.unjudgedDeals;
        break;
    }
  }
}

}  // namespace

StatsSummary Summarize(const std::vector<GameRecord>& records) {
  StatsSummary summary;
  std::map<std::string, DealSeen> deals;
  int64_t streak = 0;
  for (const GameRecord& game : records) {
    // A continued game adds no deal, since its start is not a dealt position, but it still counts
    // below among the games, wins and streaks.
    if (game.opening != GameOpening::Continued) {
      DealSeen& deal = deals[game.start];
      // A replay that was not judged must not wipe out an earlier verdict; of two verdicts the
      // later one stands.
      if (game.winnable != Winnable::NotJudged) deal.winnable = game.winnable;
      deal.won = deal.won || game.result == GameResult::Won;
    }
    switch (game.result) {
      case GameResult::Open:
        ++summary.open;
        // An open game breaks the streak just as a loss does: won, won, open, won ends with a
        // current streak of 1 and a longest of 2.
        streak = 0;
        break;
      case GameResult::Won:
        ++summary.wins;
        ++streak;
        summary.longestStreak = std::max(summary.longestStreak, streak);
        if (!summary.fastestWinSeconds || game.seconds < *summary.fastestWinSeconds) {
          summary.fastestWinSeconds = game.seconds;
        }
        break;
      case GameResult::Lost:
        streak = 0;
        break;
    }
    ++summary.games;
  }
  summary.currentStreak = streak;
  CountDeals(summary, deals);
  return summary;
}

std::string SummaryText(const StatsSummary& summary, bool solverFound, TerminalText terminal) {
  std::string text;
  text += Line("games:", Number(summary.games));
  text += Line("wins:", Number(summary.wins));
  text += Line("win rate:", WinRate(summary, terminal));
  text += Line("current winning streak:", Number(summary.currentStreak));
  text += Line("longest winning streak:", Number(summary.longestStreak));
  text += Line("fastest win:",
               summary.fastestWinSeconds ? Duration(*summary.fastestWinSeconds) : "none yet");
  if (summary.open > 0) text += Line("left open:", Number(summary.open) + " (to be continued)");
  text += Line("deals played:", Number(summary.deals));
  // Unsettled deals stay out of this number: 3 winnable, 1 unwinnable and 2 unsettled read "3 (of
  // 4 the solver settled)", with the 2 on their own line.
  const int64_t judged = summary.winnableDeals + summary.unwinnableDeals;
  if (judged > 0 || summary.unsettledDeals > 0) {
    text += Line("  could be won:",
                 Number(summary.winnableDeals) + " (of " + Number(judged) + " the solver settled)");
    text += Line("  of those, won:", Number(summary.winnableDealsWon));
    if (summary.unsettledDeals > 0) {
      text +=
          Line("  not settled:", Number(summary.unsettledDeals) + " (the solver ran out of time)");
    }
    // The solver sees the stock's order, which the player did not.
    text += "  (could be won by a player who knew the stock's order)\n";
  }
  if (summary.unjudgedDeals > 0) {
    text +=
        Line("  not judged:", Number(summary.unjudgedDeals) +
                                  (solverFound ? " (could not tell: twofold-solve did not answer)"
                                               : " (could not tell: twofold-solve was not found)"));
  }
  return text;
}

}  // namespace twofold
