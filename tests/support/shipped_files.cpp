/*
 * Copies data files from disk into a string or a host's memory.
 */
#include "tests/support/shipped_files.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "host/files/memory_files.h"

namespace twofold::testing {

std::string ReadShippedFile(const std::string& name) {
  std::ifstream in(std::filesystem::path(TWOFOLD_DATA_DIR) / name, std::ios::binary);
  // A file that cannot be opened gives an empty string.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void LoadShippedFiles(TestHost& host) {
  // Overwrites same-named host files and keeps the others.
  for (auto& [name, bytes] : ReadDirectoryFiles(TWOFOLD_DATA_DIR)) host.files[name] = bytes;
}

}  // namespace twofold::testing
