// The record of games: the format's line, a header line, and one line per game, in
// stats.csv.
//
//   # twofold record of games, format 2
//   started,how,deal,start,moves,seconds,result,end,winnable
//   2026-05-01T14:03:27,new,13:58:02.37,<position>,212,754,won,,yes
//   2026-05-01T14:20:03,new,8421376,<position>,96,1301,lost,,
//
// started is the local date and time the game began; how is new, unshuffled, replay or
// continued (a saved game whose first part is not in the record); deal is the deal's
// name where it has one: "HH:MM:SS.hh" for the first deal of a run of the game (as
// twofold-solve --deal and twofold-replay --start name it), the random generator's state
// at the shuffle (0 to 16777215, as twofold-solve --seed-state takes it) for a later
// one, or "unshuffled"; start is the start position (stats/position_text.h); result is
// won, lost (another game was started) or open (the game is in play, or the program
// ended while it was played, so that it may be continued); end is an open game's
// position; winnable is the solver's verdict on the deal: yes, no, unknown, or empty
// while it has not judged it.
//
// Format 1 had no format line: its header came first. It is read as it is, and written
// again in the current format.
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

inline constexpr int kRecordFormat = 2;
// The first line: the prefix, then the format's number.
inline constexpr std::string_view kRecordFormatPrefix = "# twofold record of games, format ";
inline constexpr std::string_view kRecordHeader =
    "started,how,deal,start,moves,seconds,result,end,winnable";

// The whole file in the current format: its format line, the header and a line per
// game, each ending in a line feed.
std::string RecordFileText(const std::vector<GameRecord>& records);

struct RecordProblem {
  int lineNumber = 0;
  std::string message;
  // The file names a format later than this program knows: a newer version's record,
  // to be left as it is, never taken for damage.
  bool newerFormat = false;
};

// The games of a file of this format or an earlier one; an empty file holds none.
// Anything else than the format's lines and well-formed games is a problem: the file is
// not a record of these games.
std::variant<std::vector<GameRecord>, RecordProblem> ParseRecordFile(std::string_view text);

}  // namespace twofold
