#include <gtest/gtest.h>

#include <functional>

#include "screen/machine.h"
#include "tests/support/test_host.h"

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
