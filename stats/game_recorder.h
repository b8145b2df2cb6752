// Keeps a line of the record for each game the program tells of: when and how it
// started, its deal and start position, its moves and seconds, and how it ended. The
// line is written as the game begins, open where it starts, and made whole as it ends,
// so that a game that ends without a word (killed, a crash, a power cut) stays in the
// record as left open. A game taken up from the saved game continues the open line it
// left off at.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/game_observer.h"
#include "stats/game_record.h"
#include "stats/record_store.h"

namespace twofold {

class StatsClock {
 public:
  virtual ~StatsClock() = default;
  // The local date and time, "YYYY-MM-DDTHH:MM:SS".
  virtual std::string LocalTimeText() = 0;
  virtual int64_t MonotonicMicroseconds() = 0;
};

class GameRecorder final : public GameObserver {
 public:
  GameRecorder(RecordStore& store, StatsClock& clock) : store_(store), clock_(clock) {}

  void NewDeal(const TableState& start, DealKind kind, const std::string& dealName) override;
  void ReplayedDeal(const TableState& start) override;
  void ContinuedGame(const TableState& position) override;
  void Moved() override;
  void Won() override;
  // The program has ended: the game in play is kept open, where it stood.
  void ProgramEnded(const TableState& table);

 private:
  struct Playing {
    GameRecord record;  // as the game began: the moves and seconds of its earlier parts
    GameRecord line;    // what the record holds for it, to be made whole as it ends
    int64_t startedAtMicroseconds = 0;
    int64_t moves = 0;
  };

  // A game begun afresh: its line goes into the record now.
  void Begin(GameRecord record);
  // A game that goes on from the open line the record holds for it.
  void GoOn(const GameRecord& line);
  void End(GameResult result, std::string endPosition);

  RecordStore& store_;
  StatsClock& clock_;
  std::optional<Playing> playing_;
};

}  // namespace twofold
