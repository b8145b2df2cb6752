// A working directory held in memory, for hosts that must not touch the disk (the
// tests, the fuzz targets, the benchmarks).
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "host/host.h"

namespace twofold {

using FileMap = std::map<std::string, std::string, std::less<>>;

struct MemoryFiles {
  FileMap files;
  bool readOnly = false;  // every write and removal fails, as on a read-only disk
  WriteResult writeFailure{WriteStatus::PermissionDenied, {}};  // what a write gets then

  FileBytes Read(std::string_view name, size_t maxBytes) const;
  WriteResult Replace(std::string_view name, std::string_view bytes);
  bool Exists(std::string_view name) const;
  bool Remove(std::string_view name);
};

// Every regular file of a directory by its plain name, read once (the shipped data
// files, say).
FileMap ReadDirectoryFiles(const std::string& directory);

}  // namespace twofold
