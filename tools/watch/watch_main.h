// twofold --watch SCRIPT [--start HH:MM:SS.hh] [--saved-game FILE] [window options]:
// the script played in the game's own window, in a play directory of its own laid out
// fresh from the shipped data, at a pace a person can follow.
#pragma once

#include <filesystem>

#include "game_command_line.h"
#include "host/policy/window_options.h"

namespace twofold::watch {

// The whole watch, the shipped data files taken from `data`; its exit status: the
// game's own (0 when the script ran out or the player ended it), 1 when no window or
// play directory could be had, 2 for a start time, script or game file it cannot use
// (with a line on standard error).
int WatchMain(const WatchWords& words, WindowOptions window, const std::filesystem::path& data);

}  // namespace twofold::watch
