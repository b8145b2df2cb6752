// The program's spine after start-up: games are started one after the other, each
// running its turn loop until a menu or the win asks for the next game. Nothing here
// nests a new game inside the one before.
#pragma once

namespace twofold {

struct Program;

enum class TurnEnd { NextPass, NewGame };

// Lays out or loads a game as GameStartMode says (the game menu first for the first
// game), with the start position in all three levels of "Go Back".
void StartGame(Program& program);
// One pass per player action; returns when a game is to start.
void TurnLoop(Program& program);
// Starts game after game; ends only when the program ends.
[[noreturn]] void PlayGames(Program& program);

// The one place the options menu runs, from the table's "Options" or after a win: it,
// the exit menu and the game menu as the player goes between them, until the table's
// next step is known, which it returns.
TurnEnd RunOptionsMenu(Program& program);

}  // namespace twofold
