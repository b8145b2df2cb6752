/*
 * Lays out a throwaway play directory and finds the data files to fill it from. The constructor
 * works in stages and stops at the first failure with a line in problem_, so a caller must look at
 * that before using the path. Whatever had been made by then is still removed by the destructor.
 */
#include "tools/watch/watch_directory.h"

#include <stdlib.h>

#include <fstream>
#include <system_error>

namespace twofold::watch {

namespace fs = std::filesystem;

fs::path DataDirectoryBesideProgram(const fs::path& installedRelative) {
  std::error_code failure;
  const fs::path executable = fs::read_symlink("/proc/self/exe", failure);
  if (failure) return "data";
  const fs::path beside = executable.parent_path() / "data";
  if (fs::is_regular_file(beside / "zarn.dat", failure)) return beside;
  // This path is returned unchecked; the constructor's look for zarn.dat finds out whether it is
  // right.
  return (executable.parent_path() / installedRelative).lexically_normal();
}

WatchDirectory::WatchDirectory(const fs::path& dataDirectory,
                               const std::optional<std::string>& savedGameBytes) {
  std::error_code failure;
  if (!fs::is_regular_file(dataDirectory / "zarn.dat", failure)) {
    problem_ = "no game data at " + dataDirectory.string() + " (it lacks zarn.dat)";
    return;
  }
  std::string pattern = (fs::temp_directory_path(failure) / "twofold-watch-XXXXXX").string();
  if (failure || ::mkdtemp(pattern.data()) == nullptr) {
    problem_ = "cannot make a directory to play in: " + pattern;
    return;
  }
  // Set only once mkdtemp has made the directory and filled in its name, so the destructor never
  // removes anything else.
  path_ = pattern;
  for (const fs::directory_entry& entry : fs::directory_iterator(dataDirectory, failure)) {
    if (!entry.is_regular_file(failure)) continue;
    fs::copy_file(entry.path(), path_ / entry.path().filename(), failure);
    if (failure) {
      problem_ = "cannot copy " + entry.path().string() + ": " + failure.message();
      return;
    }
  }
  if (failure) {
    problem_ = "cannot read " + dataDirectory.string() + ": " + failure.message();
    return;
  }
  // Written after the copying, so it replaces a savegame.dat that came with the data.
  if (savedGameBytes) {
    std::ofstream saved(path_ / "savegame.dat", std::ios::binary | std::ios::trunc);
    saved << *savedGameBytes;
    saved.close();
    // Tested after the close, so that a failure to flush the last bytes is noticed too.
    if (!saved) problem_ = "cannot write " + (path_ / "savegame.dat").string();
  }
}

WatchDirectory::~WatchDirectory() {
  std::error_code ignored;
  if (!path_.empty()) fs::remove_all(path_, ignored);
}

}  // namespace twofold::watch
