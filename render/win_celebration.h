// The celebration of a won game: fanfare, picture, palette fades, notes, fireworks
// and a star trail, until a key or a button once the hold has ended. What follows it is
// the win sequence's (engine/win.h).
#pragma once

#include "screen/dac.h"

namespace twofold {

class Machine;
struct SpriteSet;

// soundOn as the settings hold it: the notes play only at 1, a quiet pass waits only
// at 0.
void WinCelebration(Machine& machine, const SpriteSet& sprites, const RgbTriple& background,
                    int soundOn);

}  // namespace twofold
