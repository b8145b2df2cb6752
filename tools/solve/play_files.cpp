/*
 * Loads the data directory into memory and works out where the data and the two sibling programs
 * lie. A directory counts as game data when it holds zarn.dat.
 */
#include "tools/solve/play_files.h"

#include <system_error>

#include "tools/watch/watch_directory.h"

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
  return watch::DataDirectoryBesideProgram(TWOFOLD_INSTALLED_DATA_DIR);
}

namespace {

// Linux keeps a link to the running executable at /proc/self/exe. The bare name comes back both
// when that link cannot be read and when the neighbour is no regular file.
fs::path ProgramBeside(const char* name) {
  std::error_code failure;
  const fs::path executable = fs::read_symlink("/proc/self/exe", failure);
  if (failure) return name;
  const fs::path beside = executable.parent_path() / name;
  if (fs::is_regular_file(beside, failure)) return beside;
  return name;
}

}  // namespace

fs::path ReplayToolBeside() {
  return ProgramBeside("twofold-replay");
}

fs::path GameBeside() {
  return ProgramBeside("twofold");
}

}  // namespace twofold::solve
