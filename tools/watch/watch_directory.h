// The play directory a watch plays in: a temporary directory laid out fresh from the
// shipped data files, as the first start of the game finds its directory, with a saved
// game copied in as savegame.dat when the script continues one. Never the player's
// own directory; removed with everything in it when the watch is over.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace twofold::watch {

// The shipped data files of a program: data/ beside it in a build tree, else those of
// the installed game at the relative path the install gives.
std::filesystem::path DataDirectoryBesideProgram(const std::filesystem::path& installedRelative);

class WatchDirectory {
 public:
  // The directory, or a line saying why it could not be laid out (in problem()).
  WatchDirectory(const std::filesystem::path& dataDirectory,
                 const std::optional<std::string>& savedGameBytes);
  ~WatchDirectory();
  WatchDirectory(const WatchDirectory&) = delete;
  WatchDirectory& operator=(const WatchDirectory&) = delete;

  const std::filesystem::path& path() const { return path_; }
  const std::string& problem() const { return problem_; }

 private:
  std::filesystem::path path_;
  std::string problem_;
};

}  // namespace twofold::watch
