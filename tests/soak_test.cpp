// The whole program under a seeded monkey on the headless host: after every action
// the table's invariants hold and all 104 cards are where the table says, no wait
// runs away, and the heap does not grow. TWOFOLD_SOAK_TURNS and TWOFOLD_SOAK_SEED
// make the long form (scripts/soak-long).
#include <gtest/gtest.h>
#include <malloc.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <string>

#include "engine/program.h"
#include "host/headless/headless_host.h"
#include "tests/support/soak_monkey.h"
#include "tests/support/table_invariants.h"

namespace twofold::testing {
namespace {

namespace fs = std::filesystem;

int64_t FromEnvironment(const char* name, int64_t fallback) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? std::strtoll(value, nullptr, 10) : fallback;
}

// The heap in use, or 0 where the allocator does not tell (under AddressSanitizer).
size_t HeapInUseBytes() {
  return mallinfo2().uordblks;
}

// What the monkey reached, to show that the soak went where it should.
struct SoakReach {
  int64_t tableTurns = 0;
  int64_t mostFoundationCards = 0;
  int64_t restartedPileTurns = 0;
  int64_t gameOverTurns = 0;
  int64_t undoneTurns = 0;
  int lastUndoDepth = 0;
  int64_t changedTurns = 0;  // the table differs from the turn before
  BoardArray lastBoard{};
  // Every 50th turn, the screen the monkey is on, told by a text it shows.
  std::map<std::string, int64_t> screens;
};

void NoteScreen(const Program& program, SoakReach& reach) {
  static constexpr std::pair<const char*, const char*> kScreens[] = {
      {"decrease             increase", "colour editor"},
      {"change card color", "colour menu"},
      {"opening instructions", "exit menu"},
      {"toggle helps", "options menu"},
      {"restart game", "game menu"},
      {"Page ", "help viewer"},
      {"Cards left", "table"},
  };
  const std::string grid = program.machine.TextGridSnapshot();
  for (const auto& [text, screen] : kScreens) {
    if (grid.find(text) != std::string::npos) {
      ++reach.screens[screen];
      return;
    }
  }
  ++reach.screens["other"];
}

// A saved game one move from a win: seven piles complete, the second deck's hearts in
// two ordered runs in columns 3 and 4. Continuing it, the monkey can play the Ace onto
// the completed hearts pile (restarting it) or the empty one, and the win, the
// automatic finish and the celebration follow.
std::string NearlyWonGame() {
  TableState table;
  const int kings[7] = {13, 26, 39, 52, 0, 26, 39};
  for (int pile = 0; pile < 7; ++pile) table.Board[kFirstFoundation + pile] = kings[pile];
  table.Board[kFirstFoundation + 7] = 52;
  for (int rank = 13; rank >= 7; --rank) table.Board[10 * (13 - rank) + 3] = rank;
  for (int rank = 6; rank >= 1; --rank) table.Board[10 * (6 - rank) + 4] = rank;
  for (int i = 1; i <= kStockSize; ++i) table.StockPile[i] = (i - 1) % 52 + 1;
  table.NextStockIndex = kStockSize + 1;
  std::string file;
  auto line = [&file](const std::string& first, int value) {
    file += first + "," + std::to_string(value) + "\r\n";
  };
  for (int i = 1; i <= kSlotCount; ++i) line(std::to_string(i), table.Board[i]);
  for (int i = 1; i <= kStockSize; ++i) line(std::to_string(i), table.StockPile[i]);
  for (int i = 1; i <= kStockSize; ++i) line(std::to_string(i), table.DealtPile[i]);
  line("\"pile count\"", table.NextStockIndex);
  line("\"dealt count\"", table.DealtTopIndex);
  return file;
}

class SoakTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = fs::current_path();
    std::string pattern = (fs::temp_directory_path() / "twofold-soak-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    directory_ = pattern;
    for (const auto& entry : fs::directory_iterator(TWOFOLD_DATA_DIR)) {
      fs::copy_file(entry.path(), directory_ / entry.path().filename());
    }
    fs::current_path(directory_);
    std::ofstream("savegame.dat", std::ios::binary) << NearlyWonGame();
  }
  void TearDown() override {
    fs::current_path(previous_);
    fs::remove_all(directory_);
  }

  fs::path previous_;
  fs::path directory_;
};

std::string CheckTable(const TableState& table, SoakReach& reach) {
  // Before the first game is laid out the table is all zeros.
  if (table.NextStockIndex == 0) return {};
  std::string fault = TableInvariantFault(table);
  if (!fault.empty()) return fault;
  const CardAccount account = AccountForCards(table);
  if (!account.copiesOk) return account.problem;
  if (account.count.Total() != 104)
    return "the cards add up to " + std::to_string(account.count.Total());
  ++reach.tableTurns;
  reach.mostFoundationCards =
      std::max<int64_t>(reach.mostFoundationCards, account.count.foundations);
  if (account.count.restartedPiles > 0) ++reach.restartedPileTurns;
  if (table.GameOver != 0) ++reach.gameOverTurns;
  if (table.UndoDepth < reach.lastUndoDepth) ++reach.undoneTurns;
  if (table.Board != reach.lastBoard) ++reach.changedTurns;
  reach.lastBoard = table.Board;
  reach.lastUndoDepth = table.UndoDepth;
  return {};
}

TEST(TableInvariantsTest, ACardLostOrDuplicatedIsCaughtAndARestartedPileIsCounted) {
  TableState table;
  // Both decks: the foundations complete but for one pile restarted on its King.
  for (int pile = 0; pile < 8; ++pile) table.Board[kFirstFoundation + pile] = 13 * (pile % 4) + 13;
  table.NextStockIndex = kStockSize + 1;
  EXPECT_EQ(TableInvariantFault(table), "");
  CardAccount account = AccountForCards(table);
  EXPECT_TRUE(account.copiesOk);
  EXPECT_EQ(account.count.Total(), 104);

  // Hearts: one pile restarted and topped by the 3 (the first deck's 13 and the second
  // deck's Ace to 3), the other empty, the second deck's 4 to King in the tableau.
  table.Board[kFirstFoundation] = 3;
  table.Board[kFirstFoundation + 4] = 0;
  for (int rank = 4; rank <= 13; ++rank) table.Board[rank - 3] = rank;
  account = AccountForCards(table);
  EXPECT_TRUE(account.copiesOk) << account.problem;
  EXPECT_EQ(account.count.restartedPiles, 1);
  EXPECT_EQ(account.count.Total(), 104);

  table.Board[1] = 5;  // the 4 became a second 5
  EXPECT_FALSE(AccountForCards(table).copiesOk);
  table.Board[1] = 0;  // the 4 is lost
  EXPECT_FALSE(AccountForCards(table).copiesOk);
  table.Board[1] = 4;
  EXPECT_TRUE(AccountForCards(table).copiesOk);
  std::swap(table.Board[10], table.Board[30]);  // column 10 with a card in row 3 alone
  EXPECT_NE(TableInvariantFault(table), "");
}

TEST_F(SoakTest, TheMonkeyNeverBreaksTheTable) {
  // Seed 5 reaches a win with a restarted pile within the short form's turns.
  const int64_t turns = FromEnvironment("TWOFOLD_SOAK_TURNS", 20000);
  const auto seed = static_cast<uint64_t>(FromEnvironment("TWOFOLD_SOAK_SEED", 5));
  SoakReach reach;
  // The most heap in use over the first half of the turns (after the first tenth, by
  // which every screen has been seen) and over the second: a leak grows the second.
  size_t heapEarly = 0;
  size_t heapMost = 0;
  int64_t checked = 0;
  SoakMonkey monkey(seed, turns, [&](Program& program) {
    ++checked;
    const size_t heap = HeapInUseBytes();
    if (checked > turns / 10 && checked <= turns / 2) heapEarly = std::max(heapEarly, heap);
    if (checked > turns / 2) heapMost = std::max(heapMost, heap);
    if (checked % 50 == 0) NoteScreen(program, reach);
    return CheckTable(program.table, reach);
  });
  HeadlessHost host(monkey);
  auto program = std::make_unique<Program>(host);
  monkey.Attach(*program);
  const int status = RunProgram(*program);

  EXPECT_EQ(monkey.fault(), "");
  EXPECT_EQ(status, 0) << "the program ended by itself after " << monkey.turns() << " turns";
  EXPECT_GE(monkey.turns(), turns);
  std::cout << "soak: seed " << seed << ", " << monkey.turns() << " turns (" << reach.tableTurns
            << " at the table), " << host.NowMicroseconds() / 1000000
            << " virtual seconds, longest turn " << monkey.longestTurnMicroseconds() / 1000
            << " ms; most foundation cards " << reach.mostFoundationCards
            << ", turns with a restarted pile " << reach.restartedPileTurns << ", after a win "
            << reach.gameOverTurns << ", undone " << reach.undoneTurns << ", the table changed "
            << reach.changedTurns << "; heap " << heapEarly << " -> " << heapMost
            << " bytes; screens every 50 turns:";
  for (const auto& [screen, count] : reach.screens) std::cout << " " << screen << " " << count;
  std::cout << "\n";
  for (const char* screen :
       {"table", "options menu", "colour menu", "colour editor", "help viewer", "exit menu"}) {
    EXPECT_GT(reach.screens[screen], 0) << "the monkey never saw the " << screen;
  }
  EXPECT_GT(reach.tableTurns, turns / 4) << "the monkey hardly saw the table";
  if (heapEarly != 0) {
    EXPECT_LE(heapMost, heapEarly + 64 * 1024) << "the heap grows with the turns";
  }
}

}  // namespace
}  // namespace twofold::testing
