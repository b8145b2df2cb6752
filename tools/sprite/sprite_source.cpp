/*
 * Turns drawn text into a grid of attributes and back, with one character table for both
 * directions so that they agree on every attribute. Parsing appends pixels row after row and gives
 * up at the first bad line, so an image comes back only when every row fitted.
 */
#include "tools/sprite/sprite_source.h"

#include <string>

#include "host/policy/text_lines.h"

namespace twofold::sprite {

namespace {

// A character's position is its attribute, so order and case matter: 'r' stands at 9, 'R' at 12.
// Space and ';' must stay out, since the parser trims the one and reads the other as a comment.
constexpr std::string_view kByAttribute = "_cfhpPNLDrGBRY#.";

std::string LineError(int line, const std::string& what) {
  return "line " + std::to_string(line) + ": " + what;
}

}  // namespace

char SourceCharacter(uint8_t attribute) {
  // The mask keeps the index inside the table: 17 gives 'c', as 1 does.
  return kByAttribute[attribute & 15];
}

int SourceAttribute(char character) {
  const size_t found = kByAttribute.find(character);
  return found == std::string_view::npos ? -1 : static_cast<int>(found);
}

SourceResult ParseSpriteSource(std::string_view text) {
  IndexedImage image;
  int lineNumber = 0;
  TextLines lines(text);
  std::string_view line;
  while (lines.Next(line)) {
    lineNumber = lines.lineNumber();
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.remove_suffix(1);
    if (line.empty() || line.front() == ';') continue;
    // The height stays 0 until the first row is complete, so that row alone sets the width, which
    // is at least 1 as blank lines were skipped.
    if (image.height == 0) image.width = static_cast<int>(line.size());
    if (static_cast<int>(line.size()) != image.width) {
      return {std::nullopt, LineError(lineNumber, "the row is " + std::to_string(line.size()) +
                                                      " pixels wide, the first row " +
                                                      std::to_string(image.width))};
    }
    for (char c : line) {
      const int attribute = SourceAttribute(c);
      if (attribute < 0) {
        return {std::nullopt, LineError(lineNumber, std::string("'") + c + "' is no attribute")};
      }
      image.attributes.push_back(static_cast<uint8_t>(attribute));
    }
    ++image.height;
  }
  if (image.height == 0) return {std::nullopt, LineError(lineNumber, "the picture has no rows")};
  if (image.width > 0xFFFF || image.height > 0xFFFF) {
    return {std::nullopt, LineError(lineNumber, "the picture is too large")};
  }
  return {std::move(image), {}};
}

std::string FormatSpriteSource(const IndexedImage& image, std::string_view comment) {
  std::string text;
  size_t start = 0;
  while (start < comment.size()) {
    // "a\nb" becomes "; a" and "; b"; a newline at the very end adds no further comment line.
    size_t end = comment.find('\n', start);
    if (end == std::string_view::npos) end = comment.size();
    text += "; ";
    text += comment.substr(start, end - start);
    text += '\n';
    start = end + 1;
  }
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) text += SourceCharacter(image.At(x, y));
    text += '\n';
  }
  return text;
}

}  // namespace twofold::sprite
