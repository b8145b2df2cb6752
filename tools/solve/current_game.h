// The game the player has in progress: savegame.dat in the play directory the game
// plays in, $XDG_DATA_HOME/twofold (by default ~/.local/share/twofold), where the
// installed game and scripts/play start it. Only read: a game that runs there holds
// the directory's lock and goes on saving its turns, each in one piece.
#pragma once

#include <filesystem>
#include <string>
#include <variant>

namespace twofold::solve {

// The saved game's path, or a line saying why there is none.
std::variant<std::filesystem::path, std::string> CurrentGameFile(const char* xdgDataHome,
                                                                 const char* home);

}  // namespace twofold::solve
