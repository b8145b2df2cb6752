#include "host/sdl/window_settings_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "host/files/descriptor.h"

namespace twofold {

namespace {

// Far more than two settings and their comments ever take.
constexpr size_t kLargestFileBytes = 64 * 1024;

void Say(const std::string& path, const std::string& problem) {
  std::cerr << "twofold: " << path << ": " << problem << std::endl;
}

// The file's first kLargestFileBytes, up to its last whole line when it is longer; a
// file that is not a regular one (a FIFO would block the start for ever, a device
// never end) is not read at all.
std::string ReadSettingsText(const std::string& path) {
  // Non-blocking, so that opening a FIFO with no writer cannot hang.
  Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!file.valid()) {
    if (errno != ENOENT && errno != ENOTDIR)
      Say(path, std::string("not read: ") + std::strerror(errno));
    return {};
  }
  struct stat status {};
  if (::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode)) {
    Say(path, "not a regular file; not read");
    return {};
  }
  std::string text(kLargestFileBytes + 1, '\0');
  size_t filled = 0;
  while (filled < text.size()) {
    const ssize_t got = ::read(file.get(), text.data() + filled, text.size() - filled);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      Say(path, std::string("not read: ") + std::strerror(errno));
      return {};
    }
    if (got == 0) break;
    filled += static_cast<size_t>(got);
  }
  text.resize(filled);
  if (text.size() > kLargestFileBytes) {
    text.resize(kLargestFileBytes);
    const size_t lastLineEnd = text.rfind('\n');
    text.resize(lastLineEnd == std::string::npos ? 0 : lastLineEnd + 1);
    Say(path, "longer than 64 KiB; only the lines of its first 64 KiB are read");
  }
  return text;
}

}  // namespace

WindowChoices ReadWindowSettingsFile() {
  const std::string path = WindowSettingsPath(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
  if (path.empty()) return {};
  const std::string text = ReadSettingsText(path);
  std::vector<std::string> problems;
  const WindowChoices choices = ParseWindowSettings(text, problems);
  for (const std::string& problem : problems) Say(path, problem);
  return choices;
}

}  // namespace twofold
