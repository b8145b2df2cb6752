// The files of a play directory laid out fresh from the data directory, read once and
// handed to every program run in memory (the headless host's in-memory files), so that
// nothing here touches a working directory.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "host/files/memory_files.h"

namespace twofold::solve {

// Empty, with the reason in error, when the directory holds no game data.
std::optional<FileMap> ReadPlayFiles(const std::filesystem::path& dataDirectory,
                                     std::string& error);

// data/ beside the executable, where the build lays out the first start's files; for an
// installed solver, the installed game's data.
std::filesystem::path DefaultDataDirectory();

// The replay tool that came with this solver (beside it, in the build tree as when
// installed), or its plain name when there is none.
std::filesystem::path ReplayToolBeside();

// The same for the game itself (in the build tree the game, installed its launcher,
// which hands a watch straight to the game).
std::filesystem::path GameBeside();

}  // namespace twofold::solve
