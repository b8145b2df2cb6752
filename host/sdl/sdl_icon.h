// The window's icon: two cards, one over the other, drawn in code.
#pragma once

#include <SDL.h>

namespace twofold {

void SetWindowIcon(SDL_Window* window);

}  // namespace twofold
