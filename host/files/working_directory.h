// The files of the working directory, by plain name, as every host offers them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "host/host.h"

namespace twofold {

// Whether a replaced file is forced to the disk before the call returns. A desktop run
// wants it (a power cut must leave the old file or the new one); a scripted run does
// not need it and is faster without.
enum class Durability : uint8_t { Synced, Unsynced };

// A plain name: no directory part, not empty, not "." or "..". Anything else is
// refused, so that no name can reach outside the working directory.
bool IsPlainFileName(std::string_view name);

// Reading NAME or asking whether it exists also removes a ".NAME.tmp" that a replace
// cut short by a crash left behind.
FileBytes ReadWorkingFile(std::string_view name, size_t maxBytes);
// Writes ".NAME.tmp" beside the file and renames it over the old one.
bool ReplaceWorkingFile(std::string_view name, std::string_view bytes, Durability durability);
bool WorkingFileExists(std::string_view name);
bool RemoveWorkingFile(std::string_view name);

// The temporary name ReplaceWorkingFile writes first.
std::string TemporaryFileName(std::string_view name);

}  // namespace twofold
