// The text form the pictures are drawn in: one character per pixel, one line per row,
// lines starting with ';' are comments. The characters, by attribute:
//   _ 0 table     c 1 card colour   f 2 button face   h 3 highlight   p 4 pressed label
//   P 5 prompt    N 6 brown         L 7 light grey    D 8 dark grey   r 9 red
//   G 10 green    B 11 blue         R 12 red          Y 13 yellow     # 14 black
//   . 15 white
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "tools/sprite/sprite_image.h"

namespace twofold::sprite {

struct SourceResult {
  std::optional<IndexedImage> image;
  std::string error;  // "line N: ..." when image is empty
};

SourceResult ParseSpriteSource(std::string_view text);

// The source character of an attribute, and back (-1 for a character of no attribute).
char SourceCharacter(uint8_t attribute);
int SourceAttribute(char character);

// The text form of an image, comment lines first.
std::string FormatSpriteSource(const IndexedImage& image, std::string_view comment);

}  // namespace twofold::sprite
