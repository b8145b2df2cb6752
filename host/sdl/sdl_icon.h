// The window's icon (host/output/icon_picture.h).
#pragma once

#include <SDL.h>

namespace twofold {

void SetWindowIcon(SDL_Window* window);

}  // namespace twofold
