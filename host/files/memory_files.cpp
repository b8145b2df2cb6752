/*
 * Keeps files as map entries from name to bytes, so reading, replacing and removing touch no disk;
 * a separate function fills such a map from a real directory.
 */
#include "host/files/memory_files.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace twofold {

FileBytes MemoryFiles::Read(std::string_view name, size_t maxBytes) const {
  const auto found = files.find(name);
  if (found == files.end()) return {FileStatus::NotFound, {}};
  // A longer file is shortened to maxBytes and still reported as Ok.
  return {FileStatus::Ok, found->second.substr(0, maxBytes)};
}

WriteResult MemoryFiles::Replace(std::string_view name, std::string_view bytes) {
  if (readOnly) return writeFailure;
  files[std::string(name)] = std::string(bytes);
  return {};
}

bool MemoryFiles::Exists(std::string_view name) const {
  return files.find(name) != files.end();
}

bool MemoryFiles::Remove(std::string_view name) {
  const auto found = files.find(name);
  if (found == files.end() || readOnly) return false;
  files.erase(found);
  return true;
}

FileMap ReadDirectoryFiles(const std::string& directory) {
  FileMap read;
  for (const auto& entry : std::filesystem::directory_iterator(directory)) {
    // Subdirectories are skipped, not entered; a link to a regular file passes and is stored under
    // the link's own name.
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    read[entry.path().filename().string()] = {std::istreambuf_iterator<char>(in),
                                              std::istreambuf_iterator<char>()};
  }
  return read;
}

}  // namespace twofold
