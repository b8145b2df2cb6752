// What the end-to-end tests share: scratch directories, play directories laid out as
// the launcher lays them, the replay tool run on the same script, and comparisons of
// the files two runs leave behind.
#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/e2e/child_process.h"
#include "tests/support/file_bytes.h"

namespace twofold::testing {

// A fresh directory under the system's temporary one, removed with everything in it.
class ScratchDirectory {
 public:
  explicit ScratchDirectory(const std::string& prefix);
  ~ScratchDirectory();
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::string operator/(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

void WriteFileBytes(const std::filesystem::path& path, const std::string& bytes);

// Every file of build/data/ copied into the directory, as the launcher does.
void LayOutShippedData(const std::filesystem::path& directory);

// Every regular file of a directory by name, with its bytes; names in `left` are left
// out, and so is the lock file that every game leaves in its play directory.
std::map<std::string, std::string> FilesIn(const std::filesystem::path& directory,
                                           const std::set<std::string>& left = {});

// Empty when both hold the same files with the same bytes; otherwise what differs.
std::string CompareFiles(const std::map<std::string, std::string>& actual,
                         const std::map<std::string, std::string>& expected);

// The replay tool on a script, in a directory; its status and what it said.
CommandResult RunReplay(const std::string& scriptPath, const std::filesystem::path& directory,
                        const std::vector<std::string>& options = {});

// The script's text, from tests/e2e/scripts/.
std::string E2eScriptPath(const std::string& name);

// The names a script's shot and text commands write.
std::set<std::string> SnapshotNames(const std::string& scriptText);

}  // namespace twofold::testing
