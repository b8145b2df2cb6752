// "savegame.dat" and "strtgame.dat" through the machine's record files, in the layout of
// table/game_file_layout.h.
#pragma once

#include <string_view>

#include "table/game_file_layout.h"
#include "table/table_state.h"

namespace twofold {

struct Program;

inline constexpr std::string_view kSavedGameFile = "savegame.dat";
inline constexpr std::string_view kStartGameFile = "strtgame.dat";
// Where a game file that could not be used is kept before it is written over.
inline constexpr std::string_view kSavedGameCopy = "savegame.bad";
inline constexpr std::string_view kStartGameCopy = "strtgame.bad";

// Replaces the file in one piece, with the table's position or the one given.
void WriteGameFile(Program& program, std::string_view name);
void WriteGameFile(Program& program, std::string_view name, const GamePosition& position);

enum class GameFileRead { Loaded, Missing, Damaged };

// Loads the file and draws each slot as it is stored. A missing file, one that ends
// early, or one holding a value that would index outside the tables changes nothing
// and is only reported; values that are merely odd are taken as they are.
GameFileRead ReadGameFile(Program& program, std::string_view name);

}  // namespace twofold
