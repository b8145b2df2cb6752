/*
 * Answers reads from a map of file bytes and keeps that map in step with the browser's store.
 * Replace and Remove hand over one change, commit it, and touch the map only if the commit
 * succeeds, so a refused change leaves the old bytes readable. OpenPlayDirectory builds the first
 * map and commits its copies together.
 */
#include "host/web/web_files.h"

#include "host/files/memory_files.h"
#include "host/files/working_directory.h"
#include "host/web/web_bridge.h"

namespace twofold {

FileBytes WebFiles::Read(std::string_view name, size_t maxBytes) const {
  if (!IsPlainFileName(name)) return {FileStatus::AccessError, {}};
  const auto found = files_.find(name);
  if (found == files_.end()) return {FileStatus::NotFound, {}};
  // A longer file is cut at maxBytes and still reported as Ok: ten bytes read with a limit of four
  // give the first four.
  return {FileStatus::Ok, found->second.substr(0, maxBytes)};
}

WriteResult WebFiles::Replace(std::string_view name, std::string_view bytes) {
  if (!IsPlainFileName(name)) return {WriteStatus::AccessError, {}};
  // A string_view need not end in a zero byte, which the store's C string needs.
  const std::string key(name);
  twofold_store_put(key.c_str(), bytes.data(), static_cast<int>(bytes.size()));
  switch (twofold_store_commit()) {
    case kStoreCommitted:
      files_[key] = std::string(bytes);
      return {};
    case kStoreFull:
      return {WriteStatus::DiskFull, {}};
    default:
      return {WriteStatus::AccessError, {}};
  }
}

bool WebFiles::Exists(std::string_view name) const {
  return IsPlainFileName(name) && files_.contains(name);
}

const std::string* WebFiles::Held(std::string_view name) const {
  const auto found = files_.find(name);
  return found == files_.end() ? nullptr : &found->second;
}

bool WebFiles::Remove(std::string_view name) {
  const auto found = files_.find(name);
  if (!IsPlainFileName(name) || found == files_.end()) return false;
  twofold_store_remove(found->first.c_str());
  if (twofold_store_commit() != kStoreCommitted) return false;
  files_.erase(found);
  return true;
}

WebFiles OpenPlayDirectory(const std::string& shippedDirectory, const std::string& storedDirectory,
                           bool& stored) {
  const FileSet shipped = ReadDirectoryFiles(shippedDirectory);
  FileSet files = ReadDirectoryFiles(storedDirectory);
  const std::vector<std::string> copies = ShippedFilesToCopy(shipped, files);
  for (const std::string& name : copies) {
    const std::string& bytes = shipped.find(name)->second;
    twofold_store_put(name.c_str(), bytes.data(), static_cast<int>(bytes.size()));
    files[name] = bytes;
  }
  // With nothing to copy, no commit is made and the result is true. After a refused commit the
  // returned map still holds the shipped bytes.
  stored = copies.empty() || twofold_store_commit() == kStoreCommitted;
  return WebFiles(std::move(files));
}

}  // namespace twofold
