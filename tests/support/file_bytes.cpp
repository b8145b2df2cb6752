/*
 * Reads a file byte for byte; binary mode keeps each \r\n pair even where text mode would
 * translate it.
 */
#include "tests/support/file_bytes.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace twofold::testing {

std::string ReadFileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace twofold::testing
