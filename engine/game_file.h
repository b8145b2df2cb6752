// "savegame.dat" and "strtgame.dat": Board, the stock, the dealt pile and the two
// counters as 259 CR LF lines of "index,value", the last two with a quoted label.
#pragma once

#include <string>
#include <string_view>

namespace twofold {

struct Program;
struct TableState;

inline constexpr std::string_view kSavedGameFile = "savegame.dat";
inline constexpr std::string_view kStartGameFile = "strtgame.dat";

// Replaces the file in one piece.
void WriteGameFile(Program& program, std::string_view name);
// The bytes WriteGameFile writes for the position, for a file that is not the game's.
std::string GameFileText(const TableState& table);

enum class GameFileRead { Loaded, Missing, Damaged };

// Loads the file and draws each slot as it is stored. A missing file, one that ends
// early, or one holding a value that would index outside the tables changes nothing
// and is only reported; values that are merely odd are taken as they are.
GameFileRead ReadGameFile(Program& program, std::string_view name);

}  // namespace twofold
