/*
 * Copies the regular files of the data directory into a new temporary directory, makes that the
 * working directory, and undoes both in the destructor. The working directory belongs to the whole
 * process, so relative paths elsewhere change meaning while an object lives, and nested objects
 * must end in reverse order.
 */
#include "tools/solve/play_directory.h"

#include <cstdlib>
#include <system_error>

namespace twofold::solve {

namespace fs = std::filesystem;

std::optional<PlayDirectory> PlayDirectory::LayOut(const fs::path& dataDirectory,
                                                   std::string& error) {
  std::error_code failure;
  if (!fs::is_regular_file(dataDirectory / "zarn.dat", failure)) {
    error = "no data directory at " + dataDirectory.string() + " (it lacks zarn.dat)";
    return {};
  }
  std::string pattern = (fs::temp_directory_path(failure) / "twofold-solve-XXXXXX").string();
  // mkdtemp writes the final name over the X's in place, so pattern must be a writable string.
  if (::mkdtemp(pattern.data()) == nullptr) {
    error = "cannot make a temporary directory";
    return {};
  }
  const fs::path path = pattern;
  for (const fs::directory_entry& entry : fs::directory_iterator(dataDirectory, failure)) {
    if (!entry.is_regular_file()) continue;
    fs::copy_file(entry.path(), path / entry.path().filename(), failure);
    // Stops at once, because the next successful copy would clear failure and hide the error.
    if (failure) break;
  }
  const fs::path previous = fs::current_path();
  if (!failure) fs::current_path(path, failure);
  if (failure) {
    // The message is built before remove_all, which overwrites failure.
    error =
        "cannot lay out a play directory from " + dataDirectory.string() + ": " + failure.message();
    fs::remove_all(path, failure);
    return {};
  }
  return PlayDirectory(path, previous);
}

PlayDirectory::PlayDirectory(PlayDirectory&& other) noexcept
    : path_(std::move(other.path_)), previous_(std::move(other.previous_)) {
  // An empty path marks the object as moved from; otherwise its destructor would delete the
  // directory the new owner is using.
  other.path_.clear();
}

PlayDirectory::~PlayDirectory() {
  if (path_.empty()) return;
  std::error_code failure;
  // Goes back first, so that the process is not left standing in a deleted directory.
  fs::current_path(previous_, failure);
  fs::remove_all(path_, failure);
}

fs::path DefaultDataDirectory() {
  std::error_code failure;
  const fs::path executable = fs::read_symlink("/proc/self/exe", failure);
  if (failure) return "data";
  return executable.parent_path() / "data";
}

}  // namespace twofold::solve
