// The game's icon, two cards one over the other, as 32 x 32 ARGB pixels. The window
// shows it, and the installed icon files are made from it.
#pragma once

#include <cstdint>

namespace twofold {

inline constexpr int kIconSize = 32;

// 0xAARRGGBB; fully transparent outside the cards.
uint32_t IconPixelArgb(int x, int y);

}  // namespace twofold
