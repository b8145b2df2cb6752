/*
 * Reads the settings text, up to a size limit, and hands it to the parser; with no path or no file
 * to open, the choices come back as default ones.
 */
#include "host/sdl/window_settings_file.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

namespace twofold {

namespace {

// Far more than two settings and their comments ever take.
constexpr std::streamsize kLargestFileBytes = 64 * 1024;

}  // namespace

WindowChoices ReadWindowSettingsFile() {
  const std::string path = WindowSettingsPath(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
  if (path.empty()) return {};
  std::ifstream file(path, std::ios::binary);
  if (!file) return {};
  std::string text(static_cast<size_t>(kLargestFileBytes), '\0');
  // A file shorter than the buffer makes this read fail at its end, which is expected: gcount
  // still gives the bytes received, and the resize drops the rest.
  file.read(text.data(), kLargestFileBytes);
  text.resize(static_cast<size_t>(file.gcount()));
  std::vector<std::string> problems;
  const WindowChoices choices = ParseWindowSettings(text, problems);
  for (const std::string& problem : problems) {
    std::cerr << "twofold: " << path << ": " << problem << std::endl;
  }
  return choices;
}

}  // namespace twofold
