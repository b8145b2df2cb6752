// The title animation shown once at start-up, until a key or a mouse button.
#pragma once

namespace twofold {

class Machine;
struct SpriteSet;

// tileCounter picks the pictures and is carried from pass to pass.
void StartupSplash(Machine& machine, const SpriteSet& sprites, int& tileCounter);

}  // namespace twofold
