// The colours a picture is shown in: the screen mode's defaults, or the palette the
// first settings load.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "host/host.h"
#include "tools/png/png_file.h"
#include "tools/sprite/sprite_image.h"

namespace twofold::sprite {

using Palette = std::array<Rgb6, kAttributeCount>;

Palette DefaultPalette();
// From the text of a settings file: its four colours and the colours derived from
// them, the fixed colours, and the defaults elsewhere. Nothing when the file has fewer
// than twelve numbers.
std::optional<Palette> SettingsPalette(std::string_view settingsText);

RgbImage ToRgb(const IndexedImage& image, const Palette& palette, int scale);

}  // namespace twofold::sprite
