/*
 * Turns the events of a game into lines of the record. A start event first ends the game in play
 * as lost, then writes an open line through the store or takes up one already there. Moves are
 * counted in memory, and the line is replaced when the game is won, given up for another or left
 * at the program's end. The handlers share playing_, which is empty between games and else holds
 * the game's figures along with a copy of its stored line, by which End finds that line again.
 */
#include "stats/game_recorder.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "stats/position_text.h"

namespace twofold {

namespace {

constexpr int64_t kMicrosecondsPerSecond = 1000000;

// A deal played before keeps its name and the solver's verdict: a replay is the same
// deal as the new deal it replays.
void TakeWhatIsKnownOfTheDeal(GameRecord& game, const std::vector<GameRecord>& records) {
  // The search goes on after a match, and a field once filled is left alone, so name and verdict
  // may come from different lines. In End the records still hold the game's own open line, so a
  // verdict stored during play is carried over before that line is replaced.
  for (const GameRecord& earlier : records) {
    if (earlier.start != game.start) continue;
    if (game.deal.empty()) game.deal = earlier.deal;
    if (game.winnable == Winnable::NotJudged) game.winnable = earlier.winnable;
  }
}

// The line of a game in play, whatever verdict `twofold --stats` has given its deal
// meanwhile.
bool IsTheLineOf(const GameRecord& line, const GameRecord& game) {
  GameRecord judgedAlike = line;
  judgedAlike.winnable = game.winnable;
  return judgedAlike == game;
}

}  // namespace

void GameRecorder::NewDeal(const TableState& start, DealKind kind, const std::string& dealName) {
  End(GameResult::Lost, {});
  GameRecord record;
  record.opening = kind == DealKind::Shuffled ? GameOpening::NewDeal : GameOpening::Unshuffled;
  record.deal = dealName;
  record.start = PositionText(start);
  Begin(std::move(record));
}

void GameRecorder::ReplayedDeal(const TableState& start) {
  End(GameResult::Lost, {});
  GameRecord record;
  record.opening = GameOpening::Replay;
  record.start = PositionText(start);
  Begin(std::move(record));
}

void GameRecorder::ContinuedGame(const TableState& position) {
  End(GameResult::Lost, {});
  const std::string where = PositionText(position);
  const std::vector<GameRecord> records = store_.Read().value_or(std::vector<GameRecord>{});
  // Searched from the newest line back: of two games left open at the same position, the later one
  // goes on.
  const auto left = std::find_if(records.rbegin(), records.rend(), [&where](const GameRecord& g) {
    return g.result == GameResult::Open && g.end == where;
  });
  if (left != records.rend()) {
    GoOn(*left);
    return;
  }
  GameRecord record;
  record.opening = GameOpening::Continued;
  record.start = where;
  Begin(std::move(record));
}

void GameRecorder::Moved() {
  // A move told of while no game is in play, as after Won, is dropped.
  if (playing_) ++playing_->moves;
}

void GameRecorder::Won() {
  End(GameResult::Won, {});
}

void GameRecorder::ProgramEnded(const TableState& table) {
  End(GameResult::Open, PositionText(table));
}

void GameRecorder::Begin(GameRecord record) {
  record.started = clock_.LocalTimeText();
  record.result = GameResult::Open;
  record.end = record.start;
  store_.Update([&record](std::vector<GameRecord>& records) {
    TakeWhatIsKnownOfTheDeal(record, records);
    records.push_back(record);
  });
  // Built after the update, so that the copy kept as line has the deal name and verdict the change
  // filled in, as the stored line does.
  Playing playing;
  playing.record = record;
  playing.line = std::move(record);
  playing.startedAtMicroseconds = clock_.MonotonicMicroseconds();
  playing_ = std::move(playing);
}

void GameRecorder::GoOn(const GameRecord& line) {
  Playing playing;
  // The stored moves and seconds are the base End adds to: a line with 40 moves, and 25 more made
  // now, ends with 65.
  playing.record = line;
  playing.line = line;
  playing.startedAtMicroseconds = clock_.MonotonicMicroseconds();
  playing_ = std::move(playing);
}

void GameRecorder::End(GameResult result, std::string endPosition) {
  if (!playing_) return;
  // Taken out of playing_ first, so that a second end, such as ProgramEnded after Won, returns at
  // the check above and adds no line.
  Playing playing = std::move(*playing_);
  playing_.reset();
  GameRecord game = std::move(playing.record);
  game.moves += playing.moves;
  // Whole seconds: 2,999,999 microseconds add 2.
  game.seconds +=
      (clock_.MonotonicMicroseconds() - playing.startedAtMicroseconds) / kMicrosecondsPerSecond;
  game.result = result;
  game.end = std::move(endPosition);
  // A line that is gone (the record was kept aside, or its lock could not be had as
  // the game began) is written anew.
  store_.Update([&](std::vector<GameRecord>& records) {
    TakeWhatIsKnownOfTheDeal(game, records);
    // The line is sought by playing.line, since game has its final moves, seconds and result by
    // now and would match no open line.
    const auto left = std::find_if(
        records.rbegin(), records.rend(),
        [&playing](const GameRecord& line) { return IsTheLineOf(line, playing.line); });
    if (left != records.rend()) {
      *left = game;
    } else {
      records.push_back(game);
    }
  });
}

}  // namespace twofold
