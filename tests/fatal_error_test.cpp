#include <gtest/gtest.h>

#include <functional>

#include <filesystem>
#include <sstream>

#include "screen/machine.h"
#include "screen/page_rgb.h"
#include "tests/support/screenshots.h"
#include "tests/support/test_host.h"
#include "tools/png/png_file.h"

namespace twofold::testing {
namespace {

int StatusOf(const std::function<void()>& step) {
  try {
    step();
  } catch (const ProgramEnd& end) {
    return end.status;
  }
  return -1;
}

TEST(FatalErrorTest, WaitsForAFreshKeyThenEndsWithStatusOne) {
  TestHost host;
  Machine machine(host);
  host.PressKey(27);
  machine.ReadClock();  // the Esc is now in the keyboard buffer
  host.PressKey('x');
  host.Delay(3000000);
  EXPECT_EQ(StatusOf([&] { machine.FatalError("File not found", "zarn.dat"); }), 1);
  // The Esc typed before did not dismiss the report; the key at 3 s did.
  EXPECT_GE(host.now, 3000000);
  EXPECT_LT(host.now, 3100000);
  ASSERT_EQ(host.problems.size(), 1u);
  EXPECT_NE(host.problems[0].find("File not found"), std::string::npos);
  EXPECT_NE(host.problems[0].find("zarn.dat"), std::string::npos);
  // The wait sleeps between the clock's steps instead of spinning.
  EXPECT_LT(host.polls, 250);  // about 55 steps; spinning would poll 30000 times
}

std::vector<std::string> GridRows(const Machine& machine) {
  std::vector<std::string> rows;
  std::istringstream grid(machine.TextGridSnapshot());
  for (std::string row; std::getline(grid, row);) rows.push_back(row);
  return rows;
}

TEST(FatalErrorTest, UnderKeyboardPlayTheKeysItTakesEndTheReportToo) {
  for (const HostEvent key :
       {HostEvent::KeyPress(13, 28), HostEvent::KeyPress(' ', 0), HostEvent::KeyPress(0, 77)}) {
    TestHost host;
    Machine machine(host);
    machine.SetKeyboardPlay(true);
    host.pendingEvents.push_back(key);
    host.Delay(1000000);
    host.PressKey(27);  // which the layer never takes: a report still open ends here
    host.Delay(5000000);
    EXPECT_EQ(StatusOf([&] { machine.FatalError("File not found", "zarn.dat"); }), 1);
    EXPECT_GE(host.now, 1000000) << static_cast<int>(key.character);
    EXPECT_LT(host.now, 1100000) << static_cast<int>(key.character);
  }
}

TEST(FatalErrorTest, ReportIsPrintedAtTheCursorThenTheLineBelow) {
  TestHost host;
  Machine machine(host);
  machine.SetGraphicsMode();
  machine.LocateText(3, 10);
  machine.PrintText("Loading");
  host.PressKey(' ');
  host.Delay(200000);
  EXPECT_EQ(StatusOf([&] { machine.FatalError("File not found", "zarn.dat"); }), 1);
  const std::vector<std::string> rows = GridRows(machine);
  ASSERT_EQ(rows.size(), 30u);
  // The message goes on where the cursor stood; the prompt takes the next line.
  EXPECT_EQ(rows[2].substr(9, 21), "LoadingFile not found");
  EXPECT_EQ(rows[3].substr(0, 31), "Hit any key to return to system");
  // The report was on the screen while it waited.
  EXPECT_GE(host.presents, 1);

  EXPECT_TRUE(
      KeepScreenshot("fatal_report.png",
                     RgbImage{kPageWidth, kPageHeight, PageToRgb(machine.page(), machine.dac())}));
}

TEST(FatalErrorTest, ClosingTheWindowDuringTheReportStillFails) {
  TestHost host;
  Machine machine(host);
  host.Quit();
  host.Delay(500000);
  EXPECT_EQ(StatusOf([&] { machine.FatalError("Illegal function call"); }), 1);
}

TEST(FatalErrorTest, EndProgramEndsWithStatusZero) {
  TestHost host;
  Machine machine(host);
  EXPECT_EQ(StatusOf([&] { machine.EndProgram(); }), 0);
  EXPECT_TRUE(host.problems.empty());
}

}  // namespace
}  // namespace twofold::testing
