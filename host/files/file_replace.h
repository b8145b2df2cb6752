// A file replaced in one piece: written whole to a temporary file beside it, then
// renamed over it, so that a reader, a crash or a power cut meets the old file or the
// new one, never a part. The temporary is ".NAME.PID.tmp" (PID this process's id).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace twofold {

// Whether a replaced file is forced to the disk before the call returns. A desktop run
// wants it (a power cut must leave the old file or the new one); a scripted run does
// not need it and is faster without.
enum class Durability : uint8_t { Synced, Unsynced };

struct ReplaceOutcome {
  int error = 0;              // 0 when the new file is in place
  bool atTemporary = false;   // the trouble lay at the temporary's name, not the disk's
  std::string temporaryPath;  // the temporary file this replace wrote first
};

// Replaces directory/name, keeping the permission bits of the file it replaces.
ReplaceOutcome ReplaceFileAt(const std::string& directory, std::string_view name,
                             std::string_view bytes, Durability durability);

// The temporary name this process's replace of NAME writes first.
std::string TemporaryFileName(std::string_view name);
// Whether a directory entry is a temporary file of a replace of NAME, of any process
// (".NAME.tmp" of earlier versions too).
bool IsTemporaryFileOf(std::string_view entry, std::string_view name);
// Every entry of the directory that may be one of them: ".SOMETHING.tmp".
std::vector<std::string> TemporaryLookingFiles(const std::string& directory);
// The entries of a directory that are temporary files of NAME.
std::vector<std::string> TemporaryFilesOf(const std::string& directory, std::string_view name);

}  // namespace twofold
