// The steps of start-up that program tests begin after, done the way the game does
// them, so that no test repeats them by hand.
#pragma once

#include "engine/program.h"
#include "tests/support/test_host.h"

namespace twofold::testing {

// The shipped files in the host, the graphics mode, the pictures and the first
// settings loaded: what the game has done when its title begins.
void StartLikeTheGame(Program& program, TestHost& host);

// Only the shipped pictures, with no file left behind in the host, for tests that give
// the program its other files themselves.
void LoadShippedPictures(Program& program, TestHost& host);

}  // namespace twofold::testing
