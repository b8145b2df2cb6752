// The celebration of a won game: fanfare, picture, palette fades, notes, fireworks
// and a star trail, then the options menu in its after-a-win form.
#pragma once

namespace twofold {

struct Program;

void WinCelebration(Program& program);

}  // namespace twofold
