// "savegame.dat" and "strtgame.dat": Board, the stock, the dealt pile and the two
// counters as 259 CR LF lines of "index,value", the last two with a quoted label.
#pragma once

#include <string>
#include <string_view>

#include "table/table_state.h"

namespace twofold {

struct Program;
struct TableState;

inline constexpr std::string_view kSavedGameFile = "savegame.dat";
inline constexpr std::string_view kStartGameFile = "strtgame.dat";
// Where a game file that could not be used is kept before it is written over.
inline constexpr std::string_view kSavedGameCopy = "savegame.bad";
inline constexpr std::string_view kStartGameCopy = "strtgame.bad";

GamePosition PositionOf(const TableState& table);

// Replaces the file in one piece, with the table's position or the one given.
void WriteGameFile(Program& program, std::string_view name);
void WriteGameFile(Program& program, std::string_view name, const GamePosition& position);
// The bytes WriteGameFile writes for the position, for a file that is not the game's.
std::string GameFileText(const GamePosition& position);
inline std::string GameFileText(const TableState& table) {
  return GameFileText(PositionOf(table));
}

enum class GameFileRead { Loaded, Missing, Damaged };

// Loads the file and draws each slot as it is stored. A missing file, one that ends
// early, or one holding a value that would index outside the tables changes nothing
// and is only reported; values that are merely odd are taken as they are.
GameFileRead ReadGameFile(Program& program, std::string_view name);

}  // namespace twofold
