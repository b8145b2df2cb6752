// A game file read by the game's own reader, with its checks, in the play directory:
// a file the game would not use is refused with what is wrong in it.
#pragma once

#include <filesystem>
#include <string>
#include <variant>

#include "engine/table_state.h"

namespace twofold::solve {

// The working directory must be a play directory; the file is copied into it first.
std::variant<TableState, std::string> ReadGameFileAsTheGameDoes(const std::filesystem::path& file);

}  // namespace twofold::solve
