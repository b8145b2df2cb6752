// The title animation shown once at start-up, until a key or a mouse button.
#pragma once

namespace twofold {

struct Program;

void StartupSplash(Program& program);

}  // namespace twofold
