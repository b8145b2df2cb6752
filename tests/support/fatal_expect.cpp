/*
 * Runs a step, catches the ProgramEnd it should throw, and compares its status and the host's
 * newest problem line with what the test expects.
 */
#include "tests/support/fatal_expect.h"

#include <gtest/gtest.h>
#include <functional>
#include <string_view>

#include "screen/machine.h"

namespace twofold::testing {

void ExpectFatal(TestHost& host, const std::function<void()>& step, std::string_view message,
                 std::string_view subject) {
  host.PressKey(' ');
  const size_t problemsBefore = host.problems.size();
  // Stays -1 when the step returns normally, so the check for status 1 then fails.
  int status = -1;
  try {
    step();
  } catch (const ProgramEnd& end) {
    status = end.status;
  }
  EXPECT_EQ(status, 1) << "expected the fatal error " << message;
  ASSERT_EQ(host.problems.size(), problemsBefore + 1) << message;
  const std::string& problem = host.problems.back();
  EXPECT_NE(problem.find(message), std::string::npos) << problem;
  if (!subject.empty()) {
    EXPECT_NE(problem.find(subject), std::string::npos) << problem;
  }
}

}  // namespace twofold::testing
