/*
 * Plays scripted clicks through the exit menu and checks the screen, the sounds and the two files
 * it may write, "instr.dat" for the opening instructions flag and "zarn.dat" for the settings. The
 * flag is changed in memory first and reaches its file only when the player leaves by one of the
 * exit buttons. Clicks have to be queued before the run starts, and a check attached to a click
 * sees the screen as it was before that click took effect. A run gives 0 when the program ended
 * and -1 when the menu returned to its caller.
 */
#include "menus/exit_menu.h"

#include <gtest/gtest.h>

#include <string>

#include "menus/settings_file.h"

#include "engine/program.h"
#include "engine/turn_loop.h"
#include "tests/support/fatal_expect.h"
#include "tests/support/settled_clicks.h"
#include "tests/support/test_host.h"

namespace twofold::testing {
namespace {

// The flag is five characters in both states, with a blank filling out "(ON) ". Only the quotes
// keep that blank when the file is read. Blanks, tabs and line ends before the item are skipped,
// and a comma ends an unquoted item.
TEST(InstructionsFlagTest, ReadsTheQuotedFlagsWithTheirBlanksAndTheUnquotedWithout) {
  struct Case {
    const char* file;
    const char* flag;
  };
  const Case cases[] = {
      {"\"(ON) \"\r\n", "(ON) "},  {"\"(OFF)\"\r\n", "(OFF)"},
      {"(ON) \r\n", "(ON)"},  // the trailing blank of an unquoted item is dropped
      {" \t\n\"(ON) \"", "(ON) "}, {"(OFF),more\r\n", "(OFF)"},
  };
  for (const Case& c : cases) {
    TestHost host;
    Program program(host);
    host.files["instr.dat"] = c.file;
    ReadInstructionsFlag(program);
    EXPECT_EQ(program.menus.InstructionsFlag, c.flag) << c.file;
  }
}

TEST(InstructionsFlagTest, WritesTheFlagQuotedOnOneLine) {
  TestHost host;
  Program program(host);
  host.files["instr.dat"] = "\"(OFF)\"\r\n";
  program.menus.InstructionsFlag = "(ON) ";
  WriteInstructionsFlag(program);
  // Spelled out byte by byte so that the blank inside the quotes and the closing CR LF are checked
  // exactly. Both states give nine bytes.
  EXPECT_EQ(host.files["instr.dat"], std::string("\x22\x28\x4F\x4E\x29\x20\x22\x0D\x0A"));
  program.menus.InstructionsFlag = "(OFF)";
  WriteInstructionsFlag(program);
  EXPECT_EQ(host.files["instr.dat"], std::string("\x22\x28\x4F\x46\x46\x29\x22\x0D\x0A"));
}

// Writing does not need an old file: it creates one and reports no problem. Reading a missing file
// is fatal, as the next test shows.
TEST(InstructionsFlagTest, WritingWhenTheOldFileHasGoneWritesItAnew) {
  TestHost host;
  Program program(host);
  program.menus.InstructionsFlag = "(OFF)";
  WriteInstructionsFlag(program);
  EXPECT_EQ(host.files["instr.dat"], "\"(OFF)\"\r\n");
  EXPECT_TRUE(host.problems.empty());
}

TEST(InstructionsFlagTest, AMissingOrEmptyFileAtStartUpEndsTheProgram) {
  TestHost host;
  Program program(host);
  program.machine.SetGraphicsMode();
  ExpectFatal(
      host, [&] { ReadInstructionsFlag(program); }, "File not found", "instr.dat");
  // A bare line end holds no item. It is skipped like any leading blank, so the read runs into the
  // end of the file.
  host.files["instr.dat"] = "\r\n";
  ExpectFatal(
      host, [&] { ReadInstructionsFlag(program); }, "Input past end of file", "instr.dat");
}

// A column inside all four buttons, whose labels cover columns 30 to 55.
constexpr int kColumn = 40;
// The blanks after the commas tell an untouched file from a rewritten one, because the program
// writes its numbers without them.
constexpr const char* kStoredSettings =
    "0, 28, 12\r\n0, 0, 40\r\n63, 52, 0\r\n63, 60, 30\r\n8\r\n1\r\n1\r\n";

class ExitMenuTest : public ::testing::Test {
 protected:
  // Both files must be in place before the loads, since a missing "instr.dat" would end the
  // program here.
  ExitMenuTest() {
    p.host.files["zarn.dat"] = kStoredSettings;
    p.host.files["instr.dat"] = "\"(ON) \"\r\n";
    LoadSettings(program);
    ReadInstructionsFlag(program);
  }

  int Run() {
    return p.Run([&] { ExitMenu(program); });
  }
  // From the table's options menu, as the table runs it.
  int RunFromOptions() {
    // turnEnd is assigned only if the options menu returns. If the program ends inside it, the
    // initial value stays.
    return p.Run([&] { turnEnd = RunOptionsMenu(program); });
  }

  // The references below are bound in the order of declaration, so p has to come first, then
  // program, then table.
  SettledProgram p;
  Program& program = *p.program;
  TableState& table = program.table;
  TurnEnd turnEnd = TurnEnd::NextPass;
};

TEST_F(ExitMenuTest, ShowsItsFourButtons) {
  // Fills the screen with colour 9 so that the black pixel near the corner proves the menu clears
  // what was there before.
  p.program->machine.FillBox(0, 0, 639, 479, 9);
  p.Click(17, kColumn, [&] {
    EXPECT_EQ(p.TextAt(13, 30, 26), "opening instructions (ON) ");
    EXPECT_EQ(p.TextAt(15, 30, 26), "  save settings and exit  ");
    EXPECT_EQ(p.TextAt(17, 30, 26), "           exit           ");
    EXPECT_EQ(p.TextAt(19, 30, 26), "  return to options menu  ");
    EXPECT_EQ(p.Pixel(630, 470), 0);
    p.KeepScreenshot("exit_menu.png");
  });
  EXPECT_EQ(Run(), 0);
  EXPECT_FALSE(p.host.ranOut());
}

// Three toggles lead from ON to OFF, ON and OFF again, so the file must end up with "(OFF)". The
// settings file has to stay the same down to its blanks, although the background was changed in
// memory.
TEST_F(ExitMenuTest, TogglingThreeTimesAndLeavingByExitWritesOnlyTheFlag) {
  program.settings.background = {1, 2, 3};  // changed in this run, and lost
  p.Click(13, kColumn);
  p.Click(13, kColumn, [&] { EXPECT_EQ(p.TextAt(13, 30, 26), "opening instructions (OFF)"); });
  p.Click(13, kColumn, [&] { EXPECT_EQ(p.TextAt(13, 30, 26), "opening instructions (ON) "); });
  p.Click(17, kColumn, [&] {
    EXPECT_EQ(p.TextAt(13, 30, 26), "opening instructions (OFF)");
    // Nothing is written before a way out is taken.
    EXPECT_EQ(p.host.files["instr.dat"], "\"(ON) \"\r\n");
  });
  EXPECT_EQ(Run(), 0);
  EXPECT_FALSE(p.host.ranOut());
  EXPECT_EQ(p.host.files["instr.dat"], "\"(OFF)\"\r\n");
  EXPECT_EQ(p.host.files["zarn.dat"], kStoredSettings);
  EXPECT_EQ(p.Beeps(), 0);
}

TEST_F(ExitMenuTest, SaveAndExitWritesBothFilesAndShowsItsOwnLabelWhileHeld) {
  program.settings.background = {0, 0, 42};
  program.settings.mouseSensitivity = 12;
  p.Click(13, kColumn);
  p.Click(15, kColumn);
  EXPECT_EQ(Run(), 0);
  EXPECT_FALSE(p.host.ranOut());
  EXPECT_EQ(p.host.files["zarn.dat"],
            "0,0,42\r\n0,0,40\r\n63,52,0\r\n63,60,30\r\n12\r\n1\r\n1\r\n");
  EXPECT_EQ(p.host.files["instr.dat"], "\"(OFF)\"\r\n");
  // The label changes while the button is held, and it is still on the screen after the program
  // has ended.
  EXPECT_EQ(p.TextAt(15, 30, 26), "   save settings on exit  ");
  p.KeepScreenshot("exit_menu_saving.png");
}

TEST_F(ExitMenuTest, FilesThatHaveGoneMissingAreWrittenAnew) {
  // The files vanish after they were loaded, so what is written can come only from the values in
  // memory.
  p.host.files.clear();
  p.Click(15, kColumn);
  EXPECT_EQ(Run(), 0);
  EXPECT_TRUE(p.host.problems.empty());
  EXPECT_EQ(p.host.files["zarn.dat"],
            "0,28,12\r\n0,0,40\r\n63,52,0\r\n63,60,30\r\n8\r\n1\r\n1\r\n");
  EXPECT_EQ(p.host.files["instr.dat"], "\"(ON) \"\r\n");
}

// The four misses lie left of the buttons, one column past their labels, between two buttons and
// below the last one. Each beeps once, and none of them toggles the flag or leaves the menu.
TEST_F(ExitMenuTest, ClicksOffTheButtonsBeepWhenSoundIsOn) {
  p.Click(13, 27);
  p.Click(13, 56);
  p.Click(14, kColumn);
  p.Click(20, kColumn);
  p.Click(17, kColumn, [&] { EXPECT_EQ(p.Beeps(), 4); });
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(p.host.files["instr.dat"], "\"(ON) \"\r\n");

  // A second program with the sound off, for the same miss between two buttons: it stays silent.
  SettledProgram quiet;
  quiet.host.files["instr.dat"] = "\"(OFF)\"\r\n";
  ReadInstructionsFlag(*quiet.program);
  quiet.program->settings.soundOn = 0;
  quiet.Click(14, kColumn);
  quiet.Click(17, kColumn);
  EXPECT_EQ(quiet.Run([&] { ExitMenu(*quiet.program); }), 0);
  EXPECT_EQ(quiet.Beeps(), 0);
}

TEST_F(ExitMenuTest, TheMiddleButtonEndsTheProgramAndWritesNothing) {
  // With the file erased, any write of the flag would create it again, so its absence at the end
  // proves that nothing was written.
  p.host.files.erase("instr.dat");
  Gesture middle;
  middle.cell = {17, kColumn};
  middle.button = MouseButton::Middle;
  // Held a while, as a hand holds it: the script must not run out (and close the
  // window) before the program has read the press.
  middle.holdMicroseconds = 500 * kMs;
  p.host.script.push_back(middle);
  EXPECT_EQ(Run(), 0);
  EXPECT_FALSE(p.host.ranOut());
  EXPECT_EQ(p.host.files.count("instr.dat"), 0u);
  EXPECT_EQ(p.host.files["zarn.dat"], kStoredSettings);
}

TEST_F(ExitMenuTest, ReturnToOptionsMenuThenBackToTheGame) {
  p.Click(19, kColumn);  // "        exit menu        " of the options menu
  // Row 19 holds a button in both menus: the first click opens the exit menu, the second returns
  // from it. The label check on the third click shows that the options menu was drawn again.
  p.Click(19, kColumn);
  p.Click(21, kColumn, [&] {
    EXPECT_EQ(p.TextAt(21, 30, 25), "return to game in process");
    EXPECT_EQ(p.TextAt(13, 30, 26), "       color menu         ");
  });
  EXPECT_EQ(RunFromOptions(), -1);
  EXPECT_EQ(turnEnd, TurnEnd::NextPass);
  EXPECT_EQ(p.host.files["instr.dat"], "\"(ON) \"\r\n");
}

// The toggled flag lives in memory across both showings of the exit menu. Leaving by way of the
// options menu does not write it, so the file still says ON when the new game starts.
TEST_F(ExitMenuTest, TheOptionsMenuCanOpenThisMenuAgainOrStartAGame) {
  p.Click(19, kColumn);  // "        exit menu        " of the options menu
  p.Click(13, kColumn);  // the flag, toggled in the first showing, stays toggled
  p.Click(19, kColumn);
  p.Click(19, kColumn);  // "        exit menu        "
  p.Click(19, kColumn, [&] { EXPECT_EQ(p.TextAt(13, 30, 26), "opening instructions (OFF)"); });
  p.Click(17, kColumn);  // "        new game         ", then the game menu
  p.Click(17, kColumn);  // "        new game         "
  EXPECT_EQ(RunFromOptions(), -1);
  EXPECT_EQ(turnEnd, TurnEnd::NewGame);
  EXPECT_EQ(table.GameStartMode, StartMode::Shuffled);
  EXPECT_TRUE(p.host.script.empty());
  EXPECT_EQ(p.host.files["instr.dat"], "\"(ON) \"\r\n");
}

}  // namespace
}  // namespace twofold::testing
