// The game menu (replay the deal, continue the saved game, new game) and the options
// menu. Neither starts a game or ends the program: they set the table's requests.
#pragma once

namespace twofold {

struct Program;

void GameMenu(Program& program);
// withEntry: called from the table or after the win celebration (not from the exit
// menu, which has already cleared the screen).
void OptionsMenu(Program& program, bool withEntry);

}  // namespace twofold
