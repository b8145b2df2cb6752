/*
 * Paints the icon into a temporary surface, which can be freed afterwards because SDL keeps its
 * own copy.
 */
#include "host/sdl/sdl_icon.h"

#include <cstdint>

#include "host/output/icon_picture.h"

namespace twofold {

void SetWindowIcon(SDL_Window* window) {
  SDL_Surface* icon =
      SDL_CreateRGBSurfaceWithFormat(0, kIconSize, kIconSize, 32, SDL_PIXELFORMAT_ARGB8888);
  if (icon == nullptr) return;
  for (int y = 0; y < kIconSize; ++y) {
    // Pitch counts bytes and may include padding, so the row is found before the cast.
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(icon->pixels) + y * icon->pitch);
    for (int x = 0; x < kIconSize; ++x) row[x] = IconPixelArgb(x, y);
  }
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}

}  // namespace twofold
