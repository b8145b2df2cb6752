// The data files the build lays out in build/data/, read into a test host's memory.
#pragma once

#include <string>

#include "tests/support/test_host.h"

namespace twofold::testing {

std::string ReadShippedFile(const std::string& name);

// Every file of build/data/, as the program finds them on its first start.
void LoadShippedFiles(TestHost& host);

}  // namespace twofold::testing
