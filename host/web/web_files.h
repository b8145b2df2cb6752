// The page's play directory: every file held in memory, and every change written to the
// browser's store (IndexedDB) in one transaction before it counts, so that a closed tab
// leaves each file as it was before the change or as it is after it.
#pragma once

#include <string>
#include <string_view>

#include "host/host.h"
#include "host/policy/play_directory.h"

namespace twofold {

class WebFiles {
 public:
  explicit WebFiles(FileSet files) : files_(std::move(files)) {}

  FileBytes Read(std::string_view name, size_t maxBytes) const;
  WriteResult Replace(std::string_view name, std::string_view bytes);
  bool Exists(std::string_view name) const;
  bool Remove(std::string_view name);
  // The bytes held for a file, or null.
  const std::string* Held(std::string_view name) const;

 private:
  FileSet files_;
};

// The files the page ships (its data package, at shippedDirectory) laid over those the
// browser kept (copied to storedDirectory by the page before the program starts), as the
// desktop launcher lays out a play directory. What the layout changed is stored in one
// transaction; false in `stored` when the store refused it.
WebFiles OpenPlayDirectory(const std::string& shippedDirectory, const std::string& storedDirectory,
                           bool& stored);

}  // namespace twofold
