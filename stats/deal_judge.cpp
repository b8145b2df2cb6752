/*
 * Gathers one verdict for each start position that no game carries one for yet, then writes
 * verdicts into the games still NotJudged. The map is all that joins the two steps, and it comes
 * back with what was judged before a stop.
 */
#include "stats/deal_judge.h"

namespace twofold {

std::map<std::string, Winnable> JudgeNewDeals(const std::vector<GameRecord>& records,
                                              DealJudge& judge) {
  std::map<std::string, Winnable> known;
  for (const GameRecord& game : records) {
    if (game.winnable != Winnable::NotJudged) known[game.start] = game.winnable;
  }
  std::map<std::string, Winnable> verdicts;
  for (const GameRecord& game : records) {
    if (game.opening == GameOpening::Continued) continue;
    if (known.contains(game.start) || verdicts.contains(game.start)) continue;
    const Winnable verdict = judge.Judge(game);
    // Tested after the judging, so that the answer of a judge stopped midway is dropped.
    if (judge.Stopped()) break;
    verdicts[game.start] = verdict;
  }
  return verdicts;
}

void KeepVerdicts(std::vector<GameRecord>& records,
                  const std::map<std::string, Winnable>& verdicts) {
  for (GameRecord& game : records) {
    const auto verdict = verdicts.find(game.start);
    if (verdict != verdicts.end() && game.winnable == Winnable::NotJudged) {
      game.winnable = verdict->second;
    }
  }
}

}  // namespace twofold
