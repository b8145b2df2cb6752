// The placement and colour rules every picture of the set must keep, so that the cards,
// the title animation, the deal button and the win picture draw as intended. Each
// complaint names the picture's file.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "tools/sprite/sprite_image.h"

namespace twofold::sprite {

using SpriteImages = std::map<std::string, IndexedImage, std::less<>>;

// Checks the whole set, keyed by file name ("card.s16", ...); empty when all is well.
std::vector<std::string> CheckSpriteSet(const SpriteImages& images);

}  // namespace twofold::sprite
