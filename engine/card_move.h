// A move by two clicks: the first chose a source card, the later ones name the target,
// checked in a fixed order until one is legal or the selection is dropped.
#pragma once

#include "engine/turn_loop.h"
#include "render/board_geometry.h"

namespace twofold {

struct Program;

// band is the clamped band pair of the first click.
TurnEnd MoveFromClick(Program& program, BandPair band);

}  // namespace twofold
