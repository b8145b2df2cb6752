// Whole files on the disk, for tests that look at what a program wrote.
#pragma once

#include <filesystem>
#include <string>

namespace twofold::testing {

// The file's bytes; empty when it cannot be read.
std::string ReadFileBytes(const std::filesystem::path& path);

}  // namespace twofold::testing
