// Runs a step that must end the program with a fatal error report, and checks the
// exit status and the line the host was told.
#pragma once

#include <functional>
#include <string_view>

#include "tests/support/test_host.h"

namespace twofold::testing {

// A key is queued so that the report's "Hit any key" wait ends.
void ExpectFatal(TestHost& host, const std::function<void()>& step, std::string_view message,
                 std::string_view subject = {});

}  // namespace twofold::testing
