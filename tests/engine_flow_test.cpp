// Whole runs of the program from start-up: the first game, the Esc key, the game files
// at every turn, files that cannot be used, a game won and finished, and a thousand new
// games in a row on a stack that does not grow.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "engine/game_file.h"
#include "engine/new_deal.h"
#include "engine/win.h"
#include "screen/page_rgb.h"
#include "table/rule_messages.h"
#include "tests/support/card_table.h"
#include "tests/support/engine_harness.h"
#include "tests/support/file_bytes.h"

namespace twofold::testing {
namespace {

TEST(FlowTest, TheFirstStartShowsTheGameMenuBeforeAnyCard) {
  ProgramRun run;
  int waits = 0;
  run.host.onInputWait = [&] {
    if (++waits != 1) return;
    EXPECT_EQ(run.program.table.Board, BoardArray{});
    EXPECT_FALSE(run.host.FileExists("savegame.dat"));
    EXPECT_NE(TextRow(run.program.machine, 17).find("new game"), std::string::npos);
  };
  ClickNewGameInGameMenu(run.host);
  EXPECT_EQ(run.Run(), 0);
  EXPECT_EQ(waits, 2);
  // A shuffled deal: both files hold its start.
  const std::string& saved = run.host.files.at("savegame.dat");
  EXPECT_EQ(saved, run.host.files.at("strtgame.dat"));
  EXPECT_EQ(saved, GameFileBytes(run.program.table));
  EXPECT_EQ(run.program.table.UndoDepth, 3);
  EXPECT_EQ(run.program.table.FirstGame, 0);
}

TEST(FlowTest, EscBeforeTheGameGivesTheUnshuffledDeckWhateverTheMenuAsked) {
  ProgramRun run;
  run.host.files["strtgame.dat"] = "left alone";
  run.host.Key(27);
  ClickContinueInGameMenu(run.host);
  EXPECT_EQ(run.Run(), 0);
  const TableState expected = OrderedLayout();
  EXPECT_EQ(run.program.table.Board, expected.Board);
  EXPECT_EQ(run.program.table.StockPile, expected.StockPile);
  EXPECT_EQ(run.host.files.at("savegame.dat"), GameFileBytes(expected));
  EXPECT_EQ(run.host.files.at("strtgame.dat"), "left alone");
  // The screen shows the King of spades first: the same pixels as the layout alone.
  TableFixture reference;
  OrderedDeck(reference.program.table);
  LayOutDeal(reference.program);
  const auto& shown = run.program.machine.page().pixels;
  const auto& laid = reference.program.machine.page().pixels;
  EXPECT_TRUE(std::equal(shown.begin(), shown.begin() + kPageWidth * 360, laid.begin()));
}

TEST(FlowTest, SavegameHoldsTheStateAtTheStartOfEveryTurn) {
  ProgramRun run;
  int checked = 0;
  run.host.onInputWait = [&] {
    auto found = run.host.files.find("savegame.dat");
    if (found == run.host.files.end()) return;
    EXPECT_EQ(found->second, GameFileBytes(run.program.table)) << "at input wait " << checked;
    ++checked;
  };
  run.host.Key(27);
  ClickNewGameInGameMenu(run.host);
  // The ordered deck: column 10 ends with the King of hearts, column 9 with the Ace of
  // diamonds, the dealt card is the Queen of hearts.
  ClickDealButton(run.host);  // deals the Jack of hearts
  run.host.ClickSlot(39);     // the Ace of diamonds ...
  run.host.ClickSlot(121);    // ... to the ordered area
  run.host.ClickSlot(40);     // the King of hearts ...
  run.host.ClickSlot(9);      // ... below the 10 of diamonds: refused
  run.host.ClickSlot(40);     // dropped
  run.host.ClickSlot(1);      // the King of spades with cards below: not ordered
  ClickGoBack(run.host);      // the Ace comes back
  run.host.ClickSlot(124);    // an empty foundation: nothing to select
  ClickDealButton(run.host);
  EXPECT_EQ(run.Run(), 0);
  EXPECT_GE(checked, 10);
  EXPECT_EQ(run.program.table.Board[39], 14);
  EXPECT_EQ(run.program.table.Board[121], 0);
  EXPECT_EQ(run.program.table.NextStockIndex, 4);
}

TEST(FlowTest, GoBackWithNothingToRestoreChangesNoCardAndRedrawsTheButtons) {
  ProgramRun run;
  run.host.Key(27);
  ClickNewGameInGameMenu(run.host);
  for (int i = 0; i < 4; ++i) ClickGoBack(run.host);
  EXPECT_EQ(run.Run(), 0);
  EXPECT_EQ(run.program.table.UndoDepth, 0);
  EXPECT_EQ(run.program.table.Board, OrderedLayout().Board);
  EXPECT_EQ(run.program.table.ButtonsDrawn, 1);
  EXPECT_NE(TextRow(run.program.machine, 29).find("Options"), std::string::npos);
  EXPECT_EQ(TextRow(run.program.machine, 29).find("Go Back"), std::string::npos);
}

TEST(FlowTest, UndoAfterADealRepaintsTheDealtPileAndAfterAMoveTheWholeTable) {
  ProgramRun run;
  constexpr int kX = 300;  // empty table below the columns
  constexpr int kY = 300;
  int waits = 0;
  std::vector<int> markSeen;
  run.host.onInputWait = [&] {
    ++waits;
    markSeen.push_back(run.program.machine.GetPixel(kX, kY));
    run.program.machine.SetPixel(kX, kY, 9);
  };
  run.host.Key(27);
  ClickNewGameInGameMenu(run.host);
  ClickDealButton(run.host);  // wait 2, then the deal
  ClickGoBack(run.host);      // wait 3: undoes the deal
  run.host.ClickSlot(39);     // wait 4: the Ace of diamonds ...
  run.host.ClickSlot(121);    // wait 5: ... to the ordered area
  ClickGoBack(run.host);      // wait 6: undoes the move
  EXPECT_EQ(run.Run(), 0);
  ASSERT_EQ(markSeen.size(), 7u);
  EXPECT_EQ(markSeen[3], 9);  // the deal's undo left the table alone
  EXPECT_EQ(markSeen[6], 0);  // the move's undo repainted it
  EXPECT_EQ(run.program.table.Board[39], 14);
}

TEST(FlowTest, ContinuingWithoutASavedGameDealsANewGameInstead) {
  ProgramRun run(1, 0);
  ClickContinueInGameMenu(run.host);
  EXPECT_EQ(run.Run(), 0);
  EXPECT_EQ(MessageLineText(run.program.machine).substr(0, kNoSavedGame.size()), kNoSavedGame);
  EXPECT_TRUE(run.host.problems.empty());
  EXPECT_EQ(run.program.table.GameStartMode, StartMode::Shuffled);
  // Not yet the deal to replay: no move has been made.
  EXPECT_FALSE(run.host.files.contains("strtgame.dat"));
  EXPECT_TRUE(run.host.files.contains("savegame.dat"));
  int cards = 0;
  for (int slot = 1; slot <= 40; ++slot) cards += run.program.table.Board[slot] != 0 ? 1 : 0;
  EXPECT_EQ(cards, 40);
  // A beep, then the shuffle's 104 notes.
  ASSERT_GE(run.host.tones.size(), 2u);
  EXPECT_EQ(run.host.tones[0], (RecordedTone{800, 120000}));
}

TEST(FlowTest, ADamagedFileToReplayDealsANewGameInsteadAndIsKeptAsItWas) {
  ProgramRun run;
  std::string bytes = GameFileBytes(OrderedLayout());
  bytes.replace(bytes.find("\"dealt count\",1"), 15, "\"dealt count\",99");
  run.host.files["strtgame.dat"] = bytes;
  run.host.files["strtgame.bad"] = "the copy of an earlier time";
  ClickRestartInGameMenu(run.host);
  ClickDealButton(run.host);  // the new deal's first move
  EXPECT_EQ(run.Run(), 0);
  EXPECT_EQ(run.program.table.DealtTopIndex, 2);
  EXPECT_EQ(run.host.files.at("strtgame.bad"), bytes) << "one copy, the latest";
  EXPECT_NE(run.host.files.at("strtgame.dat"), bytes);
}

TEST(FlowTest, ADamagedSavedGameIsKeptBeforeTheNewDealWritesOverIt) {
  ProgramRun run;
  const std::string bytes = "1,52\r\n2,51\r\n";  // ends far too early
  run.host.files["savegame.dat"] = bytes;
  ClickContinueInGameMenu(run.host);
  EXPECT_EQ(run.Run(), 0);
  EXPECT_EQ(MessageLineText(run.program.machine).substr(0, kDamagedGameFile.size()),
            kDamagedGameFile);
  EXPECT_EQ(run.host.files.at("savegame.bad"), bytes);
  EXPECT_EQ(run.host.files.at("savegame.dat"), GameFileBytes(run.program.table));
}

TEST(FlowTest, AFailedContinueLeavesTheLastDealToReplayUntilTheNewDealsFirstMove) {
  // The deal the player last shuffled, and no saved game.
  const std::string lastDeal = GameFileBytes(OrderedLayout());
  struct Case {
    const char* name;
    bool move;
  };
  for (const Case c : {Case{"no move, then restart", false}, Case{"a deal, then restart", true}}) {
    SCOPED_TRACE(c.name);
    ProgramRun run;
    run.host.files["strtgame.dat"] = lastDeal;
    ClickContinueInGameMenu(run.host);
    GamePosition substitute;
    int waits = 0;
    run.host.onInputWait = [&] {
      // At the new deal's first turn nothing of the last deal has been touched.
      if (++waits != 2) return;
      substitute = PositionOf(run.program.table);
      EXPECT_EQ(run.host.files.at("strtgame.dat"), lastDeal);
    };
    if (c.move) ClickDealButton(run.host);
    // "new game", then "restart game" in the game menu.
    ClickOptions(run.host);
    ClickOptionsItem(run.host, 5);
    ClickRestartInGameMenu(run.host);
    EXPECT_EQ(run.Run(), 0);
    const TableState last = OrderedLayout();
    if (c.move) {
      // The new deal became the one to replay: its start, not the position after the move.
      EXPECT_EQ(PositionOf(run.program.table), substitute);
      EXPECT_NE(run.program.table.Board, last.Board);
    } else {
      EXPECT_EQ(run.program.table.Board, last.Board);
      EXPECT_EQ(run.host.files.at("strtgame.dat"), lastDeal);
    }
  }
}

TEST(FlowTest, WithHelpsOnTheReasonForTheNewDealStaysThroughItsFirstTurn) {
  // The unshuffled deck would offer an ordered move at once; a shuffled deal may or may
  // not, so the hint is seen to come back at the second turn by the message line alone.
  ProgramRun run(0, 1);
  std::vector<std::string> lines;
  run.host.onInputWait = [&] { lines.push_back(MessageLineText(run.program.machine)); };
  ClickContinueInGameMenu(run.host);
  ClickDealButton(run.host);
  EXPECT_EQ(run.Run(), 0);
  ASSERT_EQ(lines.size(), 3u);  // the game menu, the first turn, the second
  EXPECT_EQ(lines[1].substr(0, kNoSavedGame.size()), kNoSavedGame);
  EXPECT_EQ(lines[2].find("No saved game"), std::string::npos) << "cleared by the click";
}

TEST(FlowTest, AReplayStartsFromTheLastShuffledDealAndLeavesItsFile) {
  ProgramRun run;
  ClickNewGameInGameMenu(run.host);  // a shuffled deal, written to strtgame.dat
  ClickDealButton(run.host);
  ClickOptions(run.host);
  ClickOptionsItem(run.host, 5);
  run.host.Key(27);  // an unshuffled game in between, which writes no start file
  ClickNewGameInGameMenu(run.host);
  ClickOptions(run.host);
  ClickOptionsItem(run.host, 5);
  ClickRestartInGameMenu(run.host);
  std::string firstStart;
  int waits = 0;
  run.host.onInputWait = [&] {
    if (++waits == 3) firstStart = run.host.files.at("strtgame.dat");
  };
  EXPECT_EQ(run.Run(), 0);
  EXPECT_EQ(run.host.files.at("strtgame.dat"), firstStart);
  EXPECT_EQ(run.host.files.at("savegame.dat"), firstStart);
  EXPECT_EQ(run.program.table.UndoDepth, 3);
  for (int level = 1; level <= 3; ++level) {
    EXPECT_EQ(run.program.table.UndoHistory[level].Board, run.program.table.Board);
  }
}

// Every column a run of one suit from the King down to the 2, seven Aces on the
// foundations, and the eighth Ace alone in column 9: one move wins.
TableState AlmostWon() {
  TableState state;
  for (int column = 1; column <= 8; ++column) {
    const int king = 13 * ((column - 1) % 4 + 1);
    for (int row = 1; row <= 12; ++row) state.Board[10 * (row - 1) + column] = king + 1 - row;
  }
  const int aces[] = {1, 14, 27, 40, 1, 14, 27};
  for (int i = 0; i < 7; ++i) state.Board[121 + i] = aces[i];
  state.Board[9] = 40;
  state.NextStockIndex = 65;
  state.DealtTopIndex = 0;
  return state;
}

TEST(FlowTest, AWinningMoveIsSavedFinishedAndFollowedByTheOptionsMenu) {
  ProgramRun run;
  const TableState almostWon = AlmostWon();
  run.host.files["savegame.dat"] = GameFileBytes(almostWon);
  ClickContinueInGameMenu(run.host);
  run.host.ClickSlot(9);    // the Ace of spades ...
  run.host.ClickSlot(128);  // ... to the last foundation: won
  run.host.Wait(30);        // the celebration, until a key once its hold is over
  run.host.Key(' ');
  ClickOptionsItem(run.host, 5);
  int waits = 0;
  run.host.onInputWait = [&] {
    if (++waits != 4) return;
    const TableState& state = run.program.table;
    EXPECT_EQ(state.GameWon, 1);
    EXPECT_EQ(state.GameOver, 1);
    for (int slot = 1; slot <= 120; ++slot) EXPECT_EQ(state.Board[slot], 0) << slot;
    const int kings[] = {13, 26, 39, 52, 13, 26, 39, 52};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(state.Board[121 + i], kings[i]) << 121 + i;
    // The saved game is the winning position before the finish.
    TableState won = almostWon;
    won.Board[9] = 0;
    won.Board[128] = 40;
    EXPECT_EQ(run.host.files.at("savegame.dat"), GameFileBytes(won));
    EXPECT_EQ(TextRow(run.program.machine, 21).find("return to game"), std::string::npos);
  };
  EXPECT_EQ(run.Run(), 0);
  EXPECT_EQ(waits, 5);
  // The options menu's new game started a shuffled deal at once.
  EXPECT_EQ(run.program.table.GameOver, 0);
  EXPECT_EQ(run.program.table.GameWon, 1);  // until the next completed move
  EXPECT_EQ(run.host.files.at("savegame.dat"), run.host.files.at("strtgame.dat"));
}

// The clicks and keys of a replay script; waits and pictures are the replay tool's.
void LoadReplayScript(ScriptedHost& host, const std::string& name) {
  const std::string text =
      ReadFileBytes(std::filesystem::path(TWOFOLD_SOURCE_DIR) / "tests" / "replays" / name);
  auto parsed = ParseScript(text);
  ASSERT_TRUE(std::holds_alternative<std::vector<ScriptCommand>>(parsed)) << name;
  for (ScriptCommand& command : std::get<std::vector<ScriptCommand>>(parsed)) {
    host.script.push_back(std::move(command));
  }
}

TEST(FlowTest, TheWholeGameReplayIsWonAndFinishedAutomatically) {
  ProgramRun run(1, 1);
  run.host.script.clear();  // the script brings its own key for the title
  LoadReplayScript(run.host, "engine_whole_game.script");
  const size_t clicks = run.host.script.size();
  EXPECT_EQ(run.Run(), 0);
  const TableState& state = run.program.table;
  EXPECT_TRUE(run.host.ScriptRanOut());
  EXPECT_GT(clicks, 300u);
  EXPECT_EQ(state.GameWon, 1);
  EXPECT_EQ(state.GameOver, 1);
  for (int slot = 1; slot <= 120; ++slot) EXPECT_EQ(state.Board[slot], 0) << slot;
  for (int f = 121; f <= 128; ++f) EXPECT_EQ(state.Board[f] % 13, 0) << f;
  // The saved game holds the winning position, with the cards the finish played.
  TableFixture saved;
  saved.host.files["savegame.dat"] = run.host.files.at("savegame.dat");
  ASSERT_EQ(ReadGameFile(saved.program, kSavedGameFile), GameFileRead::Loaded);
  int tableauCards = 0;
  for (int slot = 1; slot <= 120; ++slot) tableauCards += saved.program.table.Board[slot] != 0;
  EXPECT_GT(tableauCards, 20);
  EXPECT_EQ(saved.program.table.NextStockIndex, 65);
  EXPECT_TRUE(CheckForWin(saved.program.table));
  EXPECT_FALSE(run.host.FileExists("strtgame.dat"));
  // Finishing the saved position again ends on the same foundations.
  saved.RunStep([&] { AutoFinish(saved.program); });
  EXPECT_EQ(saved.program.table.Board, state.Board);
  EXPECT_TRUE(KeepScreenshot(
      "engine_finished_game.png",
      RgbImage{kPageWidth, kPageHeight,
               PageToRgb(saved.program.machine.page(), saved.program.machine.dac())}));
}

TEST(FlowTest, AThousandNewGamesInARowRunOnAStackThatDoesNotGrow) {
  ProgramRun run;
  constexpr int kGames = 1000;
  ClickNewGameInGameMenu(run.host);
  for (int game = 0; game < kGames; ++game) {
    ClickOptions(run.host);
    ClickOptionsItem(run.host, 5);
    ClickNewGameInGameMenu(run.host);
  }
  std::set<uintptr_t> depths;
  run.host.onInputWait = [&] {
    depths.insert(reinterpret_cast<uintptr_t>(__builtin_frame_address(0)));
  };
  EXPECT_EQ(run.Run(), 0);
  EXPECT_EQ(run.host.clicksDelivered(), 1 + 3 * kGames);
  // The table, the options menu and the game menu each wait at one depth of their own,
  // however many games came before.
  ASSERT_FALSE(depths.empty());
  EXPECT_LE(depths.size(), 4u);
  EXPECT_LT(*depths.rbegin() - *depths.begin(), 16384u);
}

}  // namespace
}  // namespace twofold::testing
