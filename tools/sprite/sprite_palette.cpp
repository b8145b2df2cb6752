/*
 * Builds the 16-colour table for a picture and paints pictures with it. SettingsPalette starts
 * from the default registers and replaces entries with levels read from the settings text, some of
 * them shifted lighter or darker. ToRgb then looks up every pixel's attribute and widens its 6-bit
 * levels to 8 bits.
 */
#include "tools/sprite/sprite_palette.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "screen/dac.h"

namespace twofold::sprite {

namespace {

// Holds each level within 6 bits, which the shifted colours need: 62 + 4 becomes 63 and 5 - 12
// becomes 0.
Rgb6 Level(int red, int green, int blue) {
  auto clamp = [](int level) { return static_cast<uint8_t>(std::clamp(level, 0, 63)); };
  return {clamp(red), clamp(green), clamp(blue)};
}

// Collects the integers in order and skips all other text, so "a=12, b=-3" gives 12 and -3.
std::vector<int> Numbers(std::string_view text) {
  std::vector<int> numbers;
  size_t i = 0;
  while (i < text.size()) {
    const bool digit = (text[i] >= '0' && text[i] <= '9') || text[i] == '-';
    if (!digit) {
      ++i;
      continue;
    }
    int value = 0;
    auto [end, error] = std::from_chars(text.data() + i, text.data() + text.size(), value);
    // A minus sign without a digit after it is no number; step over it.
    if (error != std::errc()) {
      ++i;
      continue;
    }
    numbers.push_back(value);
    i = static_cast<size_t>(end - text.data());
  }
  return numbers;
}

}  // namespace

Palette DefaultPalette() {
  return kDefaultDacRegisters;
}

std::optional<Palette> SettingsPalette(std::string_view settingsText) {
  const std::vector<int> n = Numbers(settingsText);
  if (n.size() < 12) return std::nullopt;
  Palette palette = DefaultPalette();
  // The numbers are four red, green, blue triples, starting at 0, 3, 6 and 9; further ones are
  // ignored.
  palette[0] = Level(n[0], n[1], n[2]);
  palette[1] = Level(n[3], n[4], n[5]);
  palette[2] = Level(n[0] + 4, n[1] + 4, n[2] + 4);
  palette[3] = Level(n[6], n[7], n[8]);
  // Entry 4 is entry 5 darkened by 12, as entry 2 is entry 0 lightened by 4.
  palette[4] = Level(n[9] - 12, n[10] - 12, n[11] - 12);
  palette[5] = Level(n[9], n[10], n[11]);
  palette[9] = Level(63, 0, 0);
  palette[10] = Level(0, 63, 0);
  palette[11] = Level(0, 0, 63);
  palette[12] = Level(63, 0, 0);
  palette[13] = Level(50, 50, 0);
  palette[14] = Level(0, 0, 0);
  return palette;
}

RgbImage ToRgb(const IndexedImage& image, const Palette& palette, int scale) {
  RgbImage rgb;
  rgb.width = image.width * scale;
  rgb.height = image.height * scale;
  rgb.rgb.resize(static_cast<size_t>(rgb.width) * rgb.height * 3);
  for (int y = 0; y < rgb.height; ++y) {
    for (int x = 0; x < rgb.width; ++x) {
      // Integer division repeats each pixel as a scale x scale block: at scale 3, columns 0 to 2
      // all read pixel 0.
      const Rgb6 colour = palette[image.At(x / scale, y / scale) & 15];
      uint8_t* out = &rgb.rgb[(static_cast<size_t>(y) * rgb.width + x) * 3];
      out[0] = Level6To8(colour.red);
      out[1] = Level6To8(colour.green);
      out[2] = Level6To8(colour.blue);
    }
  }
  return rgb;
}

}  // namespace twofold::sprite
