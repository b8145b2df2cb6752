// The record of games as text: positions as one word, the lines of stats.csv and what
// makes a file no record of games, the summary `twofold --stats` prints, and where the
// record lives.
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "engine/game_file.h"
#include "engine/new_deal.h"
#include "stats/game_record.h"
#include "stats/position_text.h"
#include "stats/stats_file.h"
#include "stats/stats_summary.h"
#include "tests/support/engine_harness.h"
#include "tests/support/file_bytes.h"

namespace twofold::testing {
namespace {

// Both tables go to text and back, and they are compared through GameFileText rather than member
// by member. Whatever a game file holds must therefore survive the round trip through the one-word
// form.
TEST(PositionTextTest, APositionReadsBackAsTheSameGameFile) {
  TableState layout = OrderedLayout();
  TableState played = layout;
  played.Board[121] = 1;  // an Ace of hearts on a foundation
  played.Board[40] = 0;
  played.Board[50] = 52;  // a King of spades below
  // 65 and 0 sit at the outer ends of the ranges the reader accepts, 1-65 for the stock's next
  // index and 0-64 for the dealt count. The next test rejects the values just outside them, such
  // as 66 and -1.
  played.NextStockIndex = 65;
  played.DealtTopIndex = 0;
  for (const TableState& table : {layout, played}) {
    const std::string text = PositionText(table);
    EXPECT_EQ(text.size(), 257u + text.substr(257).size());
    // The word is stored as one field of a comma-separated line, so a comma inside it would split
    // the field.
    EXPECT_EQ(text.find(','), std::string::npos);
    const std::optional<TableState> back = PositionFromText(text);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(GameFileText(*back), GameFileText(table));
  }
  // The unshuffled deck's first row: the King of spades (52, "z") down to the 4 (43, "q").
  EXPECT_EQ(PositionText(layout).substr(0, 10), "zyxwvutsrq");
  // The counters follow the 257 card letters, each after a dot: first the stock's next index, here
  // 2, then the dealt count, here 1.
  EXPECT_TRUE(PositionText(layout).ends_with(".2.1"));
}

TEST(PositionTextTest, AnythingButSuchAWordIsNoPosition) {
  const std::string good = PositionText(OrderedLayout());
  // The 257 card letters without their counters. The entries below join them to bad counters, or
  // spoil the letters and keep the good ending ".2.1", so that an entry has one thing wrong.
  const std::string cards = good.substr(0, 257);
  const std::string bad[] = {
      "",
      cards,                           // no counters
      cards + ".2",                    // one counter
      cards + ".2.1.3",                // three
      cards + ".0.1",                  // the stock's next index is 1-65
      cards + ".66.1",                 //
      cards + ".2.65",                 // the dealt count 0-64
      cards + ".2.-1",                 //
      cards + ". 2.1",                 //
      cards.substr(1) + ".2.1",        // a card short
      cards + "A.2.1",                 // a card over
      "*" + cards.substr(1) + ".2.1",  // not a card's letter
  };
  for (const std::string& text : bad) {
    EXPECT_FALSE(PositionFromText(text).has_value()) << text.substr(250);
  }
}

// A valid, won game that the file tests copy and alter. Its values are also searched for as
// literal text in the expected lines and in the table of damaged files, so changing one here means
// changing it there. The end position stays unset, which is written as an empty field.
GameRecord SomeGame() {
  GameRecord game;
  game.started = "2026-05-01T14:03:27";
  game.opening = GameOpening::NewDeal;
  game.deal = "13:58:02.37";
  game.start = PositionText(OrderedLayout());
  game.moves = 212;
  game.seconds = 754;
  game.result = GameResult::Won;
  game.winnable = Winnable::Yes;
  return game;
}

// Covers the ways a deal can be named or left out: a clock time, nothing for a continued game, the
// word "unshuffled", and a number. The four games also differ in result and in the solver's
// verdict.
TEST(GameRecordFileTest, TheGamesReadBackAsTheyWereWritten) {
  GameRecord open = SomeGame();
  open.opening = GameOpening::Continued;
  open.deal = "";
  open.result = GameResult::Open;
  // Of the four games only the open one carries an end position. The finished ones leave that
  // field empty, as the two commas in ",won,,yes" show.
  open.end = open.start;
  open.winnable = Winnable::NotJudged;
  GameRecord unshuffled = SomeGame();
  unshuffled.opening = GameOpening::Unshuffled;
  unshuffled.deal = "unshuffled";
  unshuffled.result = GameResult::Lost;
  unshuffled.winnable = Winnable::Unknown;
  GameRecord later = SomeGame();  // a later deal of a run, by the generator's state
  // 16777215 is 2^24 - 1, the largest state accepted. The damaged-file table below uses 16777216
  // to check that the next number up is refused.
  later.deal = "16777215";
  const std::vector<GameRecord> games{SomeGame(), open, unshuffled, later};
  const std::string text = RecordFileText(games);
  EXPECT_TRUE(
      text.starts_with("# twofold record of games, format 2\n"
                       "started,how,deal,start,moves,seconds,result,end,winnable\n"));
  EXPECT_NE(text.find("\n2026-05-01T14:03:27,new,13:58:02.37,zyx"), std::string::npos);
  EXPECT_NE(text.find(",212,754,won,,yes\n"), std::string::npos);
  EXPECT_NE(text.find("\n2026-05-01T14:03:27,new,16777215,zyx"), std::string::npos);
  const auto parsed = ParseRecordFile(text);
  ASSERT_TRUE(std::holds_alternative<std::vector<GameRecord>>(parsed));
  EXPECT_EQ(std::get<std::vector<GameRecord>>(parsed), games);
  // Text with no bytes at all is an empty record, not a problem, and so is a file with just its
  // two heading lines. std::get throws if the parser returned a RecordProblem instead.
  EXPECT_TRUE(std::get<std::vector<GameRecord>>(ParseRecordFile("")).empty());
  EXPECT_TRUE(std::get<std::vector<GameRecord>>(ParseRecordFile(RecordFileText({}))).empty());
}

// The first format had no format line: the header came first. Such a record is read
// whole, never taken for damage.
TEST(GameRecordFileTest, ARecordUnderTheFirstFormatsHeaderReadsWhole) {
  const std::vector<GameRecord> games{SomeGame(), SomeGame()};
  const std::string current = RecordFileText(games);
  // Dropping everything up to and including the first newline removes the format line and leaves
  // the column header on top, which is how the first format began. The game lines themselves stay
  // as they are.
  const std::string first = current.substr(current.find('\n') + 1);
  ASSERT_TRUE(first.starts_with("started,how,deal,start,moves,seconds,result,end,winnable\n"));
  const auto parsed = ParseRecordFile(first);
  ASSERT_TRUE(std::holds_alternative<std::vector<GameRecord>>(parsed));
  EXPECT_EQ(std::get<std::vector<GameRecord>>(parsed), games);

  // A format this program does not know yet is a newer version's record, not damage.
  const auto newer = ParseRecordFile("# twofold record of games, format 3\nanything at all\n");
  ASSERT_TRUE(std::holds_alternative<RecordProblem>(newer));
  EXPECT_TRUE(std::get<RecordProblem>(newer).newerFormat);
  EXPECT_EQ(std::get<RecordProblem>(newer).lineNumber, 1);
}

// The fuzz target's seeds are records of games, so that the fuzzer starts from lines
// that get past the reader.
TEST(GameRecordFileTest, TheFuzzSeedsAreRecordsOfGames) {
  // The seed is read from the source tree, so a change to the record format that stops this file
  // from parsing fails here.
  const auto parsed = ParseRecordFile(ReadFileBytes(std::filesystem::path(TWOFOLD_SOURCE_DIR) /
                                                    "fuzz/seeds/game_record_fuzz/four_games"));
  ASSERT_TRUE(std::holds_alternative<std::vector<GameRecord>>(parsed));
  const auto& games = std::get<std::vector<GameRecord>>(parsed);
  ASSERT_EQ(games.size(), 4u);
  EXPECT_EQ(games[0].start, PositionText(OrderedLayout()));
  // The third game carries an end position equal to the first game's start, so the seed gives the
  // fuzzer a filled end field too.
  EXPECT_EQ(games[2].end, games[0].start);

  // And one of the current format, with a later deal named by the generator's state.
  const auto current = ParseRecordFile(ReadFileBytes(std::filesystem::path(TWOFOLD_SOURCE_DIR) /
                                                     "fuzz/seeds/game_record_fuzz/format_two"));
  ASSERT_TRUE(std::holds_alternative<std::vector<GameRecord>>(current));
  ASSERT_EQ(std::get<std::vector<GameRecord>>(current).size(), 2u);
  EXPECT_EQ(std::get<std::vector<GameRecord>>(current)[1].deal, "8421376");
}

TEST(GameRecordFileTest, AFileThatIsNotARecordOfGamesSaysWhere) {
  const std::string header = RecordFileText({});
  // Writing one game and cutting off the heading leaves just its line, with the newline still at
  // the end.
  const std::string line = RecordFileText({SomeGame()}).substr(header.size());
  const std::string format = header.substr(0, header.find('\n') + 1);
  // Builds a file with one game whose line has a single piece of text swapped. If the piece is not
  // in the line, find returns npos and replace throws, so an outdated literal stops the test
  // instead of passing unnoticed.
  auto with = [&](const std::string& from, const std::string& to) {
    std::string changed = line;
    changed.replace(changed.find(from), from.size(), to);
    return header + changed;
  };
  struct Case {
    std::string text;
    int lineNumber;
  };
  const Case cases[] = {
      {"name,score\nann,3\n", 1},                            // a foreign file
      {std::string(kRecordHeader), 1},                       // cut short
      {"# twofold record of games, format 1\n" + line, 1},   // no such format
      {"# twofold record of games, format 02\n" + line, 1},  //
      {"# twofold record of games, format x\n" + line, 1},   //
      {format + line, 2},                                    // no header
      {format, 2},                                           // cut short
      {header + line.substr(0, line.size() - 1), 3},         // the last line cut short
      {header + line + "\n", 4},                             // an empty line
      {with("2026-05-01T14:03:27", "yesterday"), 3},         //
      {with(",new,", ",fresh,"), 3},                         //
      {with("13:58:02.37", "13:58"), 3},                     //
      {with("13:58:02.37", "--deal x"), 3},                  //
      {with("13:58:02.37", "16777216"), 3},                  // past 24 bits
      {with("13:58:02.37", "0123"), 3},                      //
      {with(",212,", ",-1,"), 3},                            //
      {with(",212,", ",1e3,"), 3},                           //
      {with(",754,", ",99999999999,"), 3},                   //
      {with(",won,", ",tied,"), 3},                          //
      {with(",won,,", ",won,x,"), 3},                        // no end position
      {with(",yes\n", ",maybe\n"), 3},                       //
      {with(",yes\n", ",yes,\n"), 3},                        // ten fields
      {with("zyx", "zy,x"), 3},                              //
      {with("zyx", "zy\"x"), 3},                             //
      {header + line + "2026-05-01T14:03:27,new\n", 4},      //
  };
  for (const Case& c : cases) {
    const auto parsed = ParseRecordFile(c.text);
    // The assertion has to come first and end the test on failure, because std::get below would
    // throw if the text had parsed as games.
    ASSERT_TRUE(std::holds_alternative<RecordProblem>(parsed)) << c.text.substr(0, 80);
    EXPECT_EQ(std::get<RecordProblem>(parsed).lineNumber, c.lineNumber) << c.text.substr(0, 80);
    EXPECT_FALSE(std::get<RecordProblem>(parsed).message.empty());
    // Malformed or unknown format lines such as "02", "x" and 1 must count as damage. Treating
    // them as a newer format would give the wrong reason for refusing the file.
    EXPECT_FALSE(std::get<RecordProblem>(parsed).newerFormat);
  }
}

// Builds a game for the summary tests with just the values they count. The start is a short tag
// such as "a" instead of a real position, which works because a summary needs it only to tell
// whether two games share a deal.
GameRecord Game(GameResult result, int64_t seconds, const std::string& start,
                Winnable winnable = Winnable::NotJudged,
                GameOpening opening = GameOpening::NewDeal) {
  GameRecord game;
  game.started = "2026-05-01T14:03:27";
  game.opening = opening;
  game.start = start;
  game.seconds = seconds;
  game.result = result;
  game.winnable = winnable;
  return game;
}

TEST(StatsSummaryTest, CountsGamesStreaksTheFastestWinAndTheDealsThatCouldBeWon) {
  using R = GameResult;
  using W = Winnable;
  const std::vector<GameRecord> games{
      Game(R::Won, 900, "a", W::Yes),
      Game(R::Won, 400, "b", W::Yes),
      Game(R::Open, 50, "c"),  // not won (yet): a game that ends the streak
      Game(R::Won, 300, "c", W::Yes),
      Game(R::Lost, 100, "d", W::No),
      Game(R::Lost, 200, "e", W::Yes),
      Game(R::Won, 100, "e", W::Yes),  // the same deal replayed and won
      Game(R::Won, 20, "f", W::Unknown),
      Game(R::Lost, 10, "g"),
      Game(R::Won, 5, "x", W::NotJudged, GameOpening::Continued),  // no deal of the record
      Game(R::Lost, 50, "i", W::Yes),                              // could have been won
      Game(R::Won, 700, "h", W::Yes),
  };
  const StatsSummary summary = Summarize(games);
  EXPECT_EQ(summary.games, 12);
  // Seven of twelve games gives the 58.3 % expected below, so the open game counts in the total as
  // a game not won.
  EXPECT_EQ(summary.wins, 7);
  EXPECT_EQ(summary.open, 1);
  // The list is read in order. Games 1 and 2 make a streak of two, the open game breaks it, and
  // games 7 and 8 make two again. The loss just before the last win leaves the current streak at
  // 1.
  EXPECT_EQ(summary.currentStreak, 1);
  EXPECT_EQ(summary.longestStreak, 2);
  // The 5-second win is the continued game "x". It counts as a win and can be the fastest,
  // although its start is left out of the deals.
  EXPECT_EQ(summary.fastestWinSeconds, 5);
  // Nine different starts remain once "x" is left out and the repeats of "c" and "e" are merged.
  // They split into 6 winnable, 1 unwinnable, 1 unsettled and 1 not judged.
  EXPECT_EQ(summary.deals, 9);
  // The winnable deals are a, b, c, e, h and i. Deal "c" counts although its first game was not
  // judged, because a later game of the same deal has the verdict Yes.
  EXPECT_EQ(summary.winnableDeals, 6);
  // Of the six only "i" was never won. Deal "e" counts as won because its replay succeeded after a
  // loss.
  EXPECT_EQ(summary.winnableDealsWon, 5);
  EXPECT_EQ(summary.unwinnableDeals, 1);
  // Deal "f" was won, yet it stays unsettled: the recorded verdict decides the group, not the
  // result of play.
  EXPECT_EQ(summary.unsettledDeals, 1);
  EXPECT_EQ(summary.unjudgedDeals, 1);
  // The text reports 6 "of 7 the solver settled": the 6 winnable deals plus the 1 unwinnable,
  // leaving out the unsettled and unjudged ones.
  const std::string text = SummaryText(summary, true, TerminalText::Utf8);
  for (const char* line :
       {"games:                  12\n", "wins:                   7\n",
        "win rate:               58.3 %\n", "current winning streak: 1\n",
        "longest winning streak: 2\n", "left open:              1 (to be continued)\n",
        "fastest win:            0:05\n", "deals played:           9\n",
        "  could be won:         6 (of 7 the solver settled)\n", "  of those, won:        5\n",
        "  (could be won by a player who knew the stock's order)\n"}) {
    EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
  }
}

TEST(StatsSummaryTest, AnEmptyRecordAndAMissingSolverAreSaidPlainly) {
  const std::string empty = SummaryText(Summarize({}), false, TerminalText::Utf8);
  EXPECT_NE(empty.find("games:                  0\n"), std::string::npos) << empty;
  EXPECT_NE(empty.find("win rate:               \u2014\n"), std::string::npos) << empty;
  EXPECT_NE(empty.find("fastest win:            none yet\n"), std::string::npos) << empty;
  // No game has ended yet: no rate, in either alphabet.
  const std::string open =
      SummaryText(Summarize({Game(GameResult::Open, 30, "a")}), false, TerminalText::Ascii);
  EXPECT_NE(open.find("games:                  1\n"), std::string::npos) << open;
  EXPECT_NE(open.find("win rate:               -\n"), std::string::npos) << open;
  const std::string unjudged =
      SummaryText(Summarize({Game(GameResult::Won, 3725, "a")}), false, TerminalText::Ascii);
  // 3725 seconds is 1 hour, 2 minutes and 5 seconds. Hours appear here, while the 5-second win
  // above prints as 0:05.
  EXPECT_NE(unjudged.find("fastest win:            1:02:05\n"), std::string::npos) << unjudged;
  EXPECT_NE(unjudged.find("not judged:           1 (could not tell: twofold-solve was not found)"),
            std::string::npos)
      << unjudged;
  // With nothing judged and no solver found, both the winnable count and its explanatory note must
  // be gone, since both contain this phrase.
  EXPECT_EQ(unjudged.find("could be won"), std::string::npos) << unjudged;
}

// An absolute data home wins. One that is relative, empty or unset is ignored in favour of
// .local/share under the home directory.
TEST(RecordDirectoryTest, FollowsTheXdgRuleForTheDataHome) {
  EXPECT_EQ(RecordDirectory("/data", "/home/ann"), std::filesystem::path("/data/twofold"));
  EXPECT_EQ(RecordDirectory("data", "/home/ann"),
            std::filesystem::path("/home/ann/.local/share/twofold"));
  EXPECT_EQ(RecordDirectory(nullptr, "/home/ann"),
            std::filesystem::path("/home/ann/.local/share/twofold"));
  EXPECT_EQ(RecordDirectory("", "/home/ann"),
            std::filesystem::path("/home/ann/.local/share/twofold"));
  EXPECT_FALSE(RecordDirectory(nullptr, nullptr).has_value());
  // The home directory must be absolute too. With neither path usable the result is empty, so the
  // record never lands relative to the working directory.
  EXPECT_FALSE(RecordDirectory("relative", "also/relative").has_value());
}

}  // namespace
}  // namespace twofold::testing
