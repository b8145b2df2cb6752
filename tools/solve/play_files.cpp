#include "tools/solve/play_files.h"

#include <system_error>

namespace twofold::solve {

namespace fs = std::filesystem;

std::optional<FileMap> ReadPlayFiles(const fs::path& dataDirectory, std::string& error) {
  std::error_code failure;
  if (!fs::is_regular_file(dataDirectory / "zarn.dat", failure)) {
    error = "no data directory at " + dataDirectory.string() + " (it lacks zarn.dat)";
    return {};
  }
  return ReadDirectoryFiles(dataDirectory.string());
}

fs::path DefaultDataDirectory() {
  std::error_code failure;
  const fs::path executable = fs::read_symlink("/proc/self/exe", failure);
  if (failure) return "data";
  return executable.parent_path() / "data";
}

}  // namespace twofold::solve
