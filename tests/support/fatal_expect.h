// Runs a step that must end the program with a fatal error report, and checks the
// exit status and the line the host was told.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string_view>

#include "screen/machine.h"
#include "tests/support/test_host.h"

namespace twofold::testing {

// A key is queued so that the report's "Hit any key" wait ends.
inline void ExpectFatal(TestHost& host, const std::function<void()>& step, std::string_view message,
                        std::string_view subject = {}) {
  host.PressKey(' ');
  const size_t problemsBefore = host.problems.size();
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
