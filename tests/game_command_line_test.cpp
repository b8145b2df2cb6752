/*
 * Gives ParseGameCommandLine lists of words and checks the structure it returns, without starting
 * a game. The command in the result says what to do; the choices hold the settings named on the
 * line, the watch part holds the names that go with a script, and the problem text explains a
 * refusal. Several words can ask for different commands, so many checks are about which one wins.
 * The word lists leave out the program's own name.
 */
#include "game_command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace twofold::testing {
namespace {

TEST(GameCommandLineTest, TakesTheGamesOptionsTheSummaryHelpAndVersion) {
  using Words = std::vector<std::string_view>;
  const GameCommandLine plain = ParseGameCommandLine(Words{});
  EXPECT_EQ(plain.command, GameCommand::Play);
  // A choice that was not named stays without a value, so a caller can tell "not said" from "said
  // no", as --no-stats does below with false.
  EXPECT_FALSE(plain.choices.pointer.has_value());
  EXPECT_FALSE(plain.choices.scale.has_value());
  EXPECT_FALSE(plain.choices.keyboardPlay.has_value());
  EXPECT_FALSE(plain.choices.keepRecord.has_value());

  const GameCommandLine both = ParseGameCommandLine(Words{"--integer-scale", "--capture"});
  EXPECT_EQ(both.command, GameCommand::Play);
  EXPECT_EQ(both.choices.pointer, PointerMode::CaptureOnClick);
  EXPECT_EQ(both.choices.scale, ScaleMode::Integer);

  const GameCommandLine keys = ParseGameCommandLine(Words{"--keyboard", "--no-stats"});
  EXPECT_EQ(keys.command, GameCommand::Play);
  EXPECT_EQ(keys.choices.keyboardPlay, true);
  EXPECT_EQ(keys.choices.keepRecord, false);
  // The summary replaces play even beside a play option, help in turn replaces the summary, and an
  // unknown word spoils the line even when a valid command precedes it.
  EXPECT_EQ(ParseGameCommandLine(Words{"--keyboard", "--stats"}).command, GameCommand::ShowStats);
  EXPECT_EQ(ParseGameCommandLine(Words{"--stats", "--help"}).command, GameCommand::ShowHelp);
  EXPECT_EQ(ParseGameCommandLine(Words{"--stats", "--bogus"}).command, GameCommand::BadUsage);

  EXPECT_EQ(ParseGameCommandLine(Words{"--capture", "--help"}).command, GameCommand::ShowHelp);
  EXPECT_EQ(ParseGameCommandLine(Words{"-h"}).command, GameCommand::ShowHelp);
  EXPECT_EQ(ParseGameCommandLine(Words{"--version"}).command, GameCommand::ShowVersion);

  const GameCommandLine unknown = ParseGameCommandLine(Words{"--fast"});
  EXPECT_EQ(unknown.command, GameCommand::BadUsage);
  EXPECT_NE(unknown.problem.find("--fast"), std::string::npos);
  // A word without dashes is refused like an unknown option. The problem must quote the word, so
  // the user sees which one was meant.
  const GameCommandLine word = ParseGameCommandLine(Words{"savegame.dat"});
  EXPECT_EQ(word.command, GameCommand::BadUsage);
  EXPECT_NE(word.problem.find("savegame.dat"), std::string::npos);
}

TEST(GameCommandLineTest, AWatchTakesItsScriptStartAndSavedGameWithTheWindowsOptions) {
  using Words = std::vector<std::string_view>;
  // Options that take a value use up the next word, and their order is free: here a window option
  // comes before --watch, and further down the saved game does.
  const GameCommandLine watch = ParseGameCommandLine(
      Words{"--integer-scale", "--watch", "won.script", "--start", "04:36:29.17"});
  EXPECT_EQ(watch.command, GameCommand::Watch);
  EXPECT_EQ(watch.watch.script, "won.script");
  EXPECT_EQ(watch.watch.start, "04:36:29.17");
  // No saved game was named, which shows as an empty name.
  EXPECT_EQ(watch.watch.savedGame, "");
  EXPECT_EQ(watch.choices.scale, ScaleMode::Integer);
  const GameCommandLine saved =
      ParseGameCommandLine(Words{"--saved-game", "game.dat", "--watch", "line.script"});
  EXPECT_EQ(saved.command, GameCommand::Watch);
  EXPECT_EQ(saved.watch.savedGame, "game.dat");
  EXPECT_EQ(ParseGameCommandLine(Words{"--watch", "x", "--help"}).command, GameCommand::ShowHelp);
  // In turn: a watch without its script, a start and a saved game without a watch to use them, and
  // a watch together with the summary. Unlike --help, --stats does not win over a watch.
  for (const Words& bad : {Words{"--watch"}, Words{"--start", "04:36:29.17"},
                           Words{"--saved-game", "game.dat"}, Words{"--watch", "x", "--stats"}}) {
    const GameCommandLine line = ParseGameCommandLine(bad);
    EXPECT_EQ(line.command, GameCommand::BadUsage) << bad.front();
    EXPECT_FALSE(line.problem.empty());
  }
}

}  // namespace
}  // namespace twofold::testing
