// How a play directory is laid out before each start from the files the game ships, as
// the desktop launcher does it: the player's own files (the settings, the instructions
// flag, the two saved games) are put there only when missing and never overwritten;
// every other shipped file (the pictures, the help text) is brought up to date, so that
// a new version's pictures reach a player who already has a play directory.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace twofold {

// File name to bytes.
using FileSet = std::map<std::string, std::string, std::less<>>;

// The player's own files. scripts/twofold-launch, the desktop's launcher, keeps the same
// list (PlayDirectoryTest holds the two equal).
inline constexpr std::array<std::string_view, 4> kPlayersOwnFiles = {
    "zarn.dat", "instr.dat", "savegame.dat", "strtgame.dat"};

bool IsPlayersOwnFile(std::string_view name);

// The names of the shipped files to copy into a play directory that now holds `kept`.
std::vector<std::string> ShippedFilesToCopy(const FileSet& shipped, const FileSet& kept);

}  // namespace twofold
