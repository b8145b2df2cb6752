// The data files the build lays out in build/data/, read into a test host's memory.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/test_host.h"

namespace twofold::testing {

inline std::string ReadShippedFile(const std::string& name) {
  std::ifstream in(std::filesystem::path(TWOFOLD_DATA_DIR) / name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every file of build/data/, as the program finds them on its first start.
inline void LoadShippedFiles(TestHost& host) {
  for (const auto& entry : std::filesystem::directory_iterator(TWOFOLD_DATA_DIR)) {
    if (!entry.is_regular_file()) continue;
    host.files[entry.path().filename().string()] =
        ReadShippedFile(entry.path().filename().string());
  }
}

}  // namespace twofold::testing
