// A private play directory for the program run in-process: a fresh temporary directory
// holding a copy of the data files, made the working directory while it lives (the
// headless host reads and writes the working directory's files).
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace twofold::solve {

class PlayDirectory {
 public:
  // Empty when the data directory cannot be copied; the reason is in error.
  static std::optional<PlayDirectory> LayOut(const std::filesystem::path& dataDirectory,
                                             std::string& error);
  PlayDirectory(PlayDirectory&& other) noexcept;
  PlayDirectory& operator=(PlayDirectory&&) = delete;
  PlayDirectory(const PlayDirectory&) = delete;
  ~PlayDirectory();

  const std::filesystem::path& path() const { return path_; }

 private:
  PlayDirectory(std::filesystem::path path, std::filesystem::path previous)
      : path_(std::move(path)), previous_(std::move(previous)) {}
  std::filesystem::path path_;
  std::filesystem::path previous_;  // the working directory before
};

// build/data beside the executable: where the build lays out the first start's files.
std::filesystem::path DefaultDataDirectory();

}  // namespace twofold::solve
