// The game files: their exact bytes, reading them back, and files that cannot be used.
#include <gtest/gtest.h>

#include <string>

#include "engine/game_file.h"
#include "engine/new_deal.h"
#include "tests/support/engine_harness.h"

namespace twofold::testing {
namespace {

// Tests that write a table to a named file held by the scripted host and read it back into a
// second, fresh fixture. OrderedGame builds the fixed deal they start from; the deck must be on
// the board before LayOutDeal can share it out. The damage tests alter the bytes of a good file,
// or leave the file out, and expect the read to be refused with table, screen and problem list
// untouched.
void OrderedGame(TableFixture& table) {
  OrderedDeck(table.program.table);
  LayOutDeal(table.program);
}

TEST(WriteGameFileTest, WritesTheTwoHundredFiftyNineLinesExactly) {
  TableFixture table;
  OrderedGame(table);
  WriteGameFile(table.program, kSavedGameFile);
  const std::string& bytes = table.host.files.at("savegame.dat");
  EXPECT_EQ(bytes, GameFileBytes(table.program.table));
  EXPECT_EQ(bytes.substr(0, 6), "1,52\r\n");
  // The same bytes for a file the game does not write itself.
  EXPECT_EQ(GameFileText(table.program.table), bytes);
}

TEST(WriteGameFileTest, LinesRestartTheirIndexForEachTable) {
  TableFixture table;
  OrderedGame(table);
  WriteGameFile(table.program, kSavedGameFile);
  const std::string& bytes = table.host.files.at("savegame.dat");
  // 129 board slots, 64 stock cards, 64 dealt cards and the two counts make 129 + 64 + 64 + 2 =
  // 259.
  int lines = 0;
  for (const char c : bytes) lines += c == '\n' ? 1 : 0;
  EXPECT_EQ(lines, 259);
  // Board slot 129 holds the dealt 12. The stock then starts again at 1, also with 12, because
  // dealing a card leaves it in the stock array.
  EXPECT_NE(bytes.find("129,12\r\n1,12\r\n2,11\r\n"), std::string::npos);
  EXPECT_TRUE(bytes.ends_with("64,0\r\n\"pile count\",2\r\n\"dealt count\",1\r\n"));
}

TEST(ReadGameFileTest, LoadsWhatWasWritten) {
  TableFixture writer;
  OrderedGame(writer);
  // These edits differ from what the ordered deal leaves, so a field the reader skipped would
  // show. Stock cards 3 to 64 are still to deal; those 62 and the 2 already dealt fill the pile to
  // exactly 64, which still loads.
  writer.program.table.Board[125] = 40;
  writer.program.table.DealtPile[2] = 11;
  writer.program.table.DealtTopIndex = 2;
  writer.program.table.NextStockIndex = 3;
  // The reader draws while it loads, so the writer's page must show the edited table too before
  // the two are compared.
  writer.DrawBoard();
  WriteGameFile(writer.program, kSavedGameFile);

  TableFixture reader;
  reader.host.files["savegame.dat"] = writer.host.files.at("savegame.dat");
  EXPECT_EQ(ReadGameFile(reader.program, kSavedGameFile), GameFileRead::Loaded);
  const TableState& loaded = reader.program.table;
  const TableState& saved = writer.program.table;
  EXPECT_EQ(loaded.Board, saved.Board);
  EXPECT_EQ(loaded.StockPile, saved.StockPile);
  EXPECT_EQ(loaded.DealtPile, saved.DealtPile);
  EXPECT_EQ(loaded.NextStockIndex, 3);
  EXPECT_EQ(loaded.DealtTopIndex, 2);
  // Every card was drawn: the screen shows the same table as the writer's.
  EXPECT_EQ(reader.program.machine.page().pixels, writer.program.machine.page().pixels);
}

TEST(ReadGameFileTest, OddValuesAreTakenAsTheyAre) {
  TableFixture table;
  OrderedGame(table);
  table.program.table.Board[1] = 7;  // a third 7 of hearts
  // The ordered deal already has two 7s of hearts in the stock, at positions 6 and 58, so the
  // table now holds four.
  table.program.table.Board[2] = 7;
  WriteGameFile(table.program, kStartGameFile);
  TableFixture reader;
  reader.host.files["strtgame.dat"] = table.host.files.at("strtgame.dat");
  EXPECT_EQ(ReadGameFile(reader.program, kStartGameFile), GameFileRead::Loaded);
  EXPECT_EQ(reader.program.table.Board[2], 7);
}

struct DamageCase {
  const char* name;
  std::string from;  // a line of the good file ("*" the whole file) ...
  std::string to;    // ... replaced by this
  GameFileRead result;
};

class UnusableGameFileTest : public ::testing::TestWithParam<DamageCase> {};

TEST_P(UnusableGameFileTest, ChangesNothingAndDrawsNothing) {
  const DamageCase& c = GetParam();
  TableFixture writer;
  OrderedGame(writer);
  WriteGameFile(writer.program, kSavedGameFile);
  std::string bytes = writer.host.files.at("savegame.dat");
  if (c.from == "*") {
    bytes = c.to;
  } else if (!c.from.empty()) {
    // The first match is the one replaced, so the line break that opens many patterns matters: it
    // ties them to a whole line. The assertion stops a mistyped pattern from testing an undamaged
    // file.
    const size_t at = bytes.find(c.from);
    ASSERT_NE(at, std::string::npos);
    bytes.replace(at, c.from.size(), c.to);
  }
  TableFixture reader;
  if (c.result != GameFileRead::Missing) reader.host.files["savegame.dat"] = bytes;
  const Page before = reader.program.machine.page();
  // 9 differs from the 2 in the file, so a reader that stored the count before finding the damage
  // would be caught.
  reader.program.table.NextStockIndex = 9;
  EXPECT_EQ(ReadGameFile(reader.program, kSavedGameFile), c.result);
  EXPECT_EQ(reader.program.table.Board, BoardArray{});
  EXPECT_EQ(reader.program.table.StockPile, PileArray{});
  EXPECT_EQ(reader.program.table.NextStockIndex, 9);
  EXPECT_EQ(reader.program.machine.page().pixels, before.pixels);
  EXPECT_TRUE(reader.host.problems.empty());  // no fatal report
}

// The patterns rely on the ordered deal: board slot 7 holds 53 - 7 = 46, and stock card 13 is 65 -
// 13 = 52. The end mark replaces one board line while the rest of the text still follows it, so
// the reader must stop at the mark.
INSTANTIATE_TEST_SUITE_P(
    Files, UnusableGameFileTest,
    ::testing::Values(
        DamageCase{"Missing", "", "", GameFileRead::Missing},
        DamageCase{"EndsBeforeTheLastLine", "\"dealt count\",1\r\n", "", GameFileRead::Damaged},
        DamageCase{"EmptyFile", "*", "", GameFileRead::Damaged},
        DamageCase{"EndMarkHalfWay", "\r\n60,0\r\n", "\r\n\x1a", GameFileRead::Damaged},
        DamageCase{"CardCodeAbove52", "\r\n7,46\r\n", "\r\n7,53\r\n", GameFileRead::Damaged},
        DamageCase{"NegativeCardCode", "\r\n129,12\r\n", "\r\n129,-1\r\n", GameFileRead::Damaged},
        DamageCase{"StockCardOutOfRange", "\r\n13,52\r\n", "\r\n13,999\r\n", GameFileRead::Damaged},
        DamageCase{"PileCountAbove65", "\"pile count\",2", "\"pile count\",66",
                   GameFileRead::Damaged},
        DamageCase{"PileCountZero", "\"pile count\",2", "\"pile count\",0", GameFileRead::Damaged},
        DamageCase{"DealtCountAbove64", "\"dealt count\",1", "\"dealt count\",65",
                   GameFileRead::Damaged},
        DamageCase{"DealtCountNegative", "\"dealt count\",1", "\"dealt count\",-1",
                   GameFileRead::Damaged},
        // 63 cards still to deal onto a pile that already holds 2: the 64th deal would
        // write past the pile's end.
        DamageCase{"NoRoomOnTheDealtPileForTheStock", "\"dealt count\",1", "\"dealt count\",2",
                   GameFileRead::Damaged}),
    [](const ::testing::TestParamInfo<DamageCase>& testCase) {
      return std::string(testCase.param.name);
    });

}  // namespace
}  // namespace twofold::testing
