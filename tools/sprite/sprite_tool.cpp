// Builds the picture files from their text sources and shows picture files as PNG.
//
//   twofold_sprite build SOURCE_DIR OUT_DIR
//       every picture of the set from SOURCE_DIR/<name>.txt to OUT_DIR/<name>.s16,
//       after checking the whole set; fails naming the file of each fault
//   twofold_sprite png FILE.s16 OUT.png [--scale N] [--settings zarn.dat]
//   twofold_sprite sheet DATA_DIR OUT.png [--scale N] [--settings zarn.dat]
//       all pictures of the set on one contact sheet
//   twofold_sprite source FILE.s16 OUT.txt
//       a picture file back into its text form
//
// Without --settings the pictures are shown in the screen mode's default colours.
#include <algorithm>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "screen/sprite_set.h"
#include "tools/png/png_file.h"
#include "tools/sprite/sprite_image.h"
#include "tools/sprite/sprite_palette.h"
#include "tools/sprite/sprite_rules.h"
#include "tools/sprite/sprite_source.h"

namespace twofold::sprite {
namespace {

// Binary mode hands over the bytes unchanged, for picture files and text alike. When the file
// cannot be opened, text keeps its old content.
bool ReadWhole(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

bool WriteWhole(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Flushing before the test brings out errors that buffered output would otherwise hide until the
  // stream closes. A failed open shows here as well.
  return static_cast<bool>(out.flush());
}

// Cuts at the last dot: "card.s16" gives "card". A name without a dot comes back whole.
std::string Stem(std::string_view fileName) {
  return std::string(fileName.substr(0, fileName.rfind('.')));
}

// Reports its own failures on stderr, so callers only have to return 1.
std::optional<IndexedImage> ReadSpritePath(const std::string& path) {
  std::string bytes;
  if (!ReadWhole(path, bytes)) {
    std::cerr << path << ": cannot be read\n";
    return std::nullopt;
  }
  auto image =
      ParseSpriteFile(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
  if (!image) std::cerr << path << ": is no picture file\n";
  return image;
}

// What the positional paths mean is up to the command. An empty settingsPath selects the default
// colours.
struct Options {
  std::vector<std::string> positional;
  int scale = 1;
  std::string settingsPath;
};

std::optional<Options> ParseOptions(int argc, char** argv) {
  Options options;
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    // An option that is the last argument has no value, so it falls through to the "unknown
    // option" branch.
    if ((arg == "--scale" || arg == "--settings") && i + 1 < argc) {
      const std::string value = argv[++i];
      if (arg == "--settings") {
        options.settingsPath = value;
      } else {
        // atoi gives 0 for text that is no number, which the clamp raises to 1; 40 becomes 16.
        options.scale = std::clamp(std::atoi(value.c_str()), 1, 16);
      }
    } else if (arg.starts_with("--")) {
      std::cerr << "unknown option " << arg << "\n";
      return std::nullopt;
    } else {
      options.positional.push_back(arg);
    }
  }
  return options;
}

std::optional<Palette> ChoosePalette(const Options& options) {
  if (options.settingsPath.empty()) return DefaultPalette();
  std::string text;
  if (!ReadWhole(options.settingsPath, text)) {
    std::cerr << options.settingsPath << ": cannot be read\n";
    return std::nullopt;
  }
  auto palette = SettingsPalette(text);
  if (!palette) std::cerr << options.settingsPath << ": holds too few colour levels\n";
  return palette;
}

// Works in stages: parse every source, check the set as a whole, then write. No output is touched
// until all pictures have passed, since the rules look at the complete set. A return of 2 makes
// main print the usage.
int Build(const Options& options) {
  if (options.positional.size() != 2) return 2;
  const std::string& sourceDir = options.positional[0];
  const std::string& outDir = options.positional[1];
  SpriteImages images;
  bool ok = true;
  for (const SpriteFile& file : kSpriteFiles) {
    const std::string path = sourceDir + "/" + Stem(file.name) + ".txt";
    std::string text;
    if (!ReadWhole(path, text)) {
      std::cerr << path << ": cannot be read\n";
      ok = false;
      // Goes on to the next picture, so that one run reports every bad source.
      continue;
    }
    SourceResult parsed = ParseSpriteSource(text);
    if (!parsed.image) {
      std::cerr << path << ": " << parsed.error << "\n";
      ok = false;
      continue;
    }
    // Keyed by the .s16 name, which CheckSpriteSet expects and the writing loop looks up again.
    images.emplace(std::string(file.name), std::move(*parsed.image));
  }
  if (!ok) return 1;
  const std::vector<std::string> errors = CheckSpriteSet(images);
  for (const std::string& error : errors) {
    // "name.s16: what" names the source the fault must be mended in.
    const size_t colon = error.find(':');
    // Turns "card.s16: fault" into "SOURCE_DIR/card.txt: fault". Every complaint must contain a
    // colon, because substr throws when given npos.
    std::cerr << sourceDir << "/" << Stem(error.substr(0, colon)) << ".txt" << error.substr(colon)
              << "\n";
  }
  if (!errors.empty()) return 1;
  for (const SpriteFile& file : kSpriteFiles) {
    const std::string path = outDir + "/" + std::string(file.name);
    // at() finds every name, as a missing picture has already ended the build. Files written
    // before a failure stay in place.
    if (!WriteWhole(path, SpriteFileBytes(images.at(std::string(file.name))))) {
      std::cerr << path << ": cannot be written\n";
      return 1;
    }
  }
  return 0;
}

int ToPng(const Options& options) {
  if (options.positional.size() != 2) return 2;
  auto palette = ChoosePalette(options);
  auto image = ReadSpritePath(options.positional[0]);
  // Tested only after both loads, so a bad settings file and a bad picture are reported in the
  // same run.
  if (!palette || !image) return 1;
  if (!WritePng(options.positional[1], ToRgb(*image, *palette, options.scale))) {
    std::cerr << options.positional[1] << ": cannot be written\n";
    return 1;
  }
  return 0;
}

int ToSource(const Options& options) {
  if (options.positional.size() != 2) return 2;
  auto image = ReadSpritePath(options.positional[0]);
  if (!image) return 1;
  // The input path becomes the comment at the top of the text.
  return WriteWhole(options.positional[1], FormatSpriteSource(*image, options.positional[0])) ? 0
                                                                                              : 1;
}

// Lays the pictures in load order on shelves, a new shelf where the kind changes.
int Sheet(const Options& options) {
  if (options.positional.size() != 2) return 2;
  auto palette = ChoosePalette(options);
  if (!palette) return 1;
  const int scale = options.scale;
  constexpr int kGap = 12;
  constexpr int kMaxWidth = 1200;
  // Neighbouring values bound one shelf, the end excluded: 0 to 11, then 12 alone, then 13 and 14.
  // The last value only closes the seventh shelf. These are indexes into kSpriteFiles, so a change
  // to its order or length must be matched here.
  constexpr std::array<int, 8> kShelfStarts{0, 12, 13, 15, 19, 27, 40, 53};
  struct Placed {
    IndexedImage image;
    int x = 0;
    int y = 0;
  };
  // Pictures are kept until all are placed, because the sheet's size is known only then.
  std::vector<Placed> placed;
  int y = kGap;
  int sheetWidth = 0;
  for (size_t shelf = 0; shelf + 1 < kShelfStarts.size(); ++shelf) {
    int x = kGap;
    int shelfHeight = 0;
    for (int index = kShelfStarts[shelf]; index < kShelfStarts[shelf + 1]; ++index) {
      auto image =
          ReadSpritePath(options.positional[0] + "/" + std::string(kSpriteFiles[index].name));
      if (!image) return 1;
      const int w = image->width * scale;
      const int h = image->height * scale;
      // Starts a new row within the shelf. With two pictures 600 wide, the second would begin at
      // 624 and end at 1224, so it wraps. The test on x leaves a picture wider than the limit at
      // the left edge instead of adding an empty row before it.
      if (x + w > kMaxWidth && x > kGap) {
        x = kGap;
        y += shelfHeight + kGap;
        shelfHeight = 0;
      }
      placed.push_back({std::move(*image), x, y});
      x += w + kGap;
      shelfHeight = std::max(shelfHeight, h);
      // x already includes the gap after the picture, which becomes the right margin.
      sheetWidth = std::max(sheetWidth, x);
    }
    y += shelfHeight + kGap;
  }
  RgbImage sheet;
  sheet.width = sheetWidth;
  sheet.height = y;
  // One value for all three channels gives a grey background. The cast makes the product size_t
  // arithmetic rather than int.
  sheet.rgb.assign(static_cast<size_t>(sheet.width) * sheet.height * 3, 96);
  for (const Placed& p : placed) {
    const RgbImage rgb = ToRgb(p.image, *palette, scale);
    for (int row = 0; row < rgb.height; ++row) {
      // Copies one row to its byte offset, three bytes per pixel: on a sheet 100 wide, a picture
      // at 12, 12 starts at (12 * 100 + 12) * 3 = 3636. No clipping is needed, as the sheet was
      // sized around every placed picture.
      std::copy_n(&rgb.rgb[static_cast<size_t>(row) * rgb.width * 3], rgb.width * 3,
                  &sheet.rgb[(static_cast<size_t>(p.y + row) * sheet.width + p.x) * 3]);
    }
  }
  if (!WritePng(options.positional[1], sheet)) {
    std::cerr << options.positional[1] << ": cannot be written\n";
    return 1;
  }
  return 0;
}

int Usage() {
  std::cerr << "usage: twofold_sprite build SOURCE_DIR OUT_DIR\n"
               "       twofold_sprite png FILE.s16 OUT.png [--scale N] [--settings FILE]\n"
               "       twofold_sprite sheet DATA_DIR OUT.png [--scale N] [--settings FILE]\n"
               "       twofold_sprite source FILE.s16 OUT.txt\n";
  return 2;
}

}  // namespace
}  // namespace twofold::sprite

int main(int argc, char** argv) {
  using namespace twofold::sprite;
  if (argc < 2) return Usage();
  const std::string command = argv[1];
  // Options are parsed before the command is looked at, so a bad option brings up the usage
  // whatever the command.
  auto options = ParseOptions(argc, argv);
  if (!options) return Usage();
  // An unknown command leaves this at 2, the same status a command returns for a wrong number of
  // paths; both end in the usage text.
  int status = 2;
  if (command == "build") status = Build(*options);
  if (command == "png") status = ToPng(*options);
  if (command == "sheet") status = Sheet(*options);
  if (command == "source") status = ToSource(*options);
  return status == 2 ? Usage() : status;
}
