// A game file read by the game's own reader, with its checks, as the game would read
// it from a play directory: a file the game would not use is refused with what is
// wrong in it.
#pragma once

#include <filesystem>
#include <string>
#include <variant>

#include "host/files/memory_files.h"
#include "table/table_state.h"

namespace twofold::solve {

// The name the file takes in the play directory, so that "continue" in the game menu
// reads it.
inline constexpr std::string_view kSavedGameName = "savegame.dat";

// files: the play directory's; the game file joins them as kSavedGameName.
std::variant<TableState, std::string> ReadGameFileAsTheGameDoes(const std::filesystem::path& file,
                                                                FileMap& files);
// The same for a game file's bytes, named so in what is wrong with them.
std::variant<TableState, std::string> ReadGameBytesAsTheGameDoes(const std::string& bytes,
                                                                 const std::string& name,
                                                                 FileMap& files);

// The position as the game writes it in a game file.
std::string GameFileText(const GamePosition& position);

}  // namespace twofold::solve
