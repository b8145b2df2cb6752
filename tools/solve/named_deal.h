// A deal named by the time of day a game starts at (or the unshuffled deck), laid out
// by the game itself: the program run in-process from start-up to its first new game,
// by the shortest way a player can take.
#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include "host/files/memory_files.h"
#include "table/table_state.h"

namespace twofold::solve {

enum class Opening : uint8_t { NewDeal, UnshuffledDeal, ContinueSavedGame };

// The replay commands from start-up to the table: the title ended, the instructions
// left if they open, then "new game" (after an Esc for the unshuffled deck) or
// "continue" in the game menu.
std::string OpeningScript(Opening opening);

// The table as the new game lays it out in a play directory holding these files, or
// what went wrong.
std::variant<TableState, std::string> LayOutNamedDeal(Opening opening, int64_t startMicroseconds,
                                                      const FileMap& files);

}  // namespace twofold::solve
