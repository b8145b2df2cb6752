// The record of games: one line per game, with a header line, in stats.csv.
//
//   started,how,deal,start,moves,seconds,result,end,winnable
//   2026-05-01T14:03:27,new,13:58:02.37,<position>,212,754,won,,yes
//
// started is the local date and time the game began; how is new, unshuffled, replay or
// continued (a saved game whose first part is not in the record); deal is the deal's
// name where it has one ("HH:MM:SS.hh" as twofold-solve --deal and twofold-replay
// --start name it, or "unshuffled"); start is the start position (stats/position_text.h);
// result is won, lost (another game was started) or open (the program ended while it was
// played, so that it may be continued); end is an open game's position; winnable is the
// solver's verdict on the deal: yes, no, unknown, or empty while it has not judged it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace twofold {

enum class GameOpening : uint8_t { NewDeal, Unshuffled, Replay, Continued };
enum class GameResult : uint8_t { Won, Lost, Open };
enum class Winnable : uint8_t { NotJudged, Yes, No, Unknown };

struct GameRecord {
  std::string started;  // "YYYY-MM-DDTHH:MM:SS"
  GameOpening opening = GameOpening::NewDeal;
  std::string deal;
  std::string start;
  int64_t moves = 0;
  int64_t seconds = 0;
  GameResult result = GameResult::Lost;
  std::string end;
  Winnable winnable = Winnable::NotJudged;
  friend bool operator==(const GameRecord&, const GameRecord&) = default;
};

inline constexpr std::string_view kRecordHeader =
    "started,how,deal,start,moves,seconds,result,end,winnable";

// The whole file: the header and a line per game, each ending in a line feed.
std::string RecordFileText(const std::vector<GameRecord>& records);

struct RecordProblem {
  int lineNumber = 0;
  std::string message;
};

// The games of a file; an empty file holds none. Anything else than the header and
// well-formed lines is a problem: the file is not a record of these games.
std::variant<std::vector<GameRecord>, RecordProblem> ParseRecordFile(std::string_view text);

}  // namespace twofold
