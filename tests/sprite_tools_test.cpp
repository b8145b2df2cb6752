/*
 * Checks the tools that make the picture files: the text sources, the planar encoding, the PNG
 * output, the palettes and the rules for the whole set. One test sends a picture through the full
 * chain, from text to indexed image, to file bytes and back, then to RGB and a PNG that is read
 * again. The rule tests parse the sources in the assets directory, first as they are and then with
 * one picture spoiled at a time, and look for the complaint that names the file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "screen/sprite_set.h"
#include "tools/png/png_file.h"
#include "tools/sprite/sprite_image.h"
#include "tools/sprite/sprite_palette.h"
#include "tools/sprite/sprite_rules.h"
#include "tools/sprite/sprite_source.h"

namespace twofold::testing {
namespace {

using namespace twofold::sprite;

// A character's place in the first row is its attribute: '_' is 0, 'c' is 1 and '.' is 15. The
// second row runs backwards, so column x holds 15 - x there.
constexpr std::string_view kAllAttributes =
    "; every attribute once, then the other way round\n"
    "_cfhpPNLDrGBRY#.\n"
    ".#YRBGrDLNPphfc_\n";

TEST(SpriteToolsTest, ASourceRoundTripsThroughThePictureFileToPng) {
  const SourceResult parsed = ParseSpriteSource(kAllAttributes);
  ASSERT_TRUE(parsed.image) << parsed.error;
  ASSERT_EQ(parsed.image->width, 16);
  ASSERT_EQ(parsed.image->height, 2);
  for (int x = 0; x < 16; ++x) {
    EXPECT_EQ(parsed.image->At(x, 0), x);
    EXPECT_EQ(parsed.image->At(x, 1), 15 - x);
  }
  const std::string file = SpriteFileBytes(*parsed.image);
  EXPECT_EQ(static_cast<uint8_t>(file[0]), 0xFD);
  // Seven header bytes, four for the size, then 2 rows of 4 planes with 2 bytes each: 27 in all.
  EXPECT_EQ(file.size(), 7u + 4 + 2 * 4 * 2);
  const auto back =
      ParseSpriteFile(std::span(reinterpret_cast<const uint8_t*>(file.data()), file.size()));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->attributes, parsed.image->attributes);

  const Palette palette = DefaultPalette();
  const std::filesystem::path png =
      std::filesystem::temp_directory_path() / "twofold_round_trip.png";
  ASSERT_TRUE(WritePng(png.string(), ToRgb(*back, palette, 2)));
  const auto read = ReadPng(png.string());
  // Removed before the result is checked, so a failed read leaves no file behind.
  std::filesystem::remove(png);
  ASSERT_TRUE(read);
  ASSERT_EQ(read->width, 32);
  ASSERT_EQ(read->height, 4);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 32; ++x) {
      // The PNG is drawn at twice the size, so halving finds the source pixel: (5, 3) comes from
      // (2, 1), which has attribute 13.
      const Rgb6 colour = palette[back->At(x / 2, y / 2)];
      const uint8_t* pixel = &read->rgb[(static_cast<size_t>(y) * 32 + x) * 3];
      EXPECT_EQ(pixel[0], Level6To8(colour.red)) << x << ", " << y;
      EXPECT_EQ(pixel[1], Level6To8(colour.green)) << x << ", " << y;
      EXPECT_EQ(pixel[2], Level6To8(colour.blue)) << x << ", " << y;
    }
  }
  // The first four characters are skipped, so only the pixel rows are compared.
  EXPECT_EQ(FormatSpriteSource(*back, "x").substr(4), "_cfhpPNLDrGBRY#.\n.#YRBGrDLNPphfc_\n");
}

// Nine pixels need two bytes per plane, so after the four size bytes plane 0 lies at 4 and 5 and
// plane 3 at 10 and 11. Pixel 8 has attribute 8, which is plane 3 alone, and so sets only the top
// bit of byte 11.
TEST(SpriteToolsTest, PlanarRowsPutTheLeftmostPixelInTheTopBit) {
  IndexedImage image = BlankImage(9, 1, 0);
  image.Set(0, 0, 1);
  image.Set(8, 0, 8);
  const std::vector<uint8_t> bytes = EncodePlanar(image);
  ASSERT_EQ(bytes.size(), 4u + 4 * 2);
  EXPECT_EQ(bytes[0], 9);
  EXPECT_EQ(bytes[2], 1);
  EXPECT_EQ(bytes[4], 0x80);  // plane 0, first byte
  EXPECT_EQ(bytes[4 + 6], 0x00);
  EXPECT_EQ(bytes[4 + 7], 0x80);  // plane 3, second byte
}

TEST(SpriteToolsTest, BadSourcesNameTheirLine) {
  EXPECT_EQ(ParseSpriteSource("; c\n...\n..\n").error,
            "line 3: the row is 2 pixels wide, the first row 3");
  EXPECT_EQ(ParseSpriteSource("..\n.x\n").error, "line 2: 'x' is no attribute");
  EXPECT_FALSE(ParseSpriteSource("; only a comment\n").image);
}

TEST(SpriteToolsTest, SettingsPaletteDerivesTheButtonColours) {
  const auto palette =
      SettingsPalette("62,1,30\r\n10,20,30\r\n40,41,42\r\n5,20,12\r\n8\r\n1\r\n1\r\n");
  ASSERT_TRUE(palette);
  // This is the first settings line with 4 added and a limit of 63: 62, 1, 30 gives 63, 5, 34. The
  // next value is the fourth line less 12, stopping at 0: 5, 20, 12 gives 0, 8, 0.
  EXPECT_EQ((*palette)[2], (Rgb6{63, 5, 34}));
  EXPECT_EQ((*palette)[4], (Rgb6{0, 8, 0}));
  EXPECT_EQ((*palette)[13], (Rgb6{50, 50, 0}));
  EXPECT_EQ((*palette)[7], (Rgb6{42, 42, 42}));
  EXPECT_FALSE(SettingsPalette("1,2,3\r\n"));
}

// Keys the pictures by their .s16 names, which the rules use, though the sources end in .txt. A
// source that does not parse is reported and left out, and the rest are still returned.
SpriteImages ShippedSources() {
  SpriteImages images;
  for (const SpriteFile& file : kSpriteFiles) {
    const std::string stem(file.name.substr(0, file.name.rfind('.')));
    std::ifstream in(std::filesystem::path(TWOFOLD_SOURCE_DIR) / "assets" / "sprites" /
                     (stem + ".txt"));
    // The brackets around the first iterator keep this from being read as a function declaration.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    SourceResult parsed = ParseSpriteSource(text);
    EXPECT_TRUE(parsed.image) << stem << ": " << parsed.error;
    if (parsed.image) images.emplace(std::string(file.name), std::move(*parsed.image));
  }
  return images;
}

// Only the start is compared, so the cases need not repeat the full wording of a complaint.
bool Complains(const std::vector<std::string>& errors, std::string_view start) {
  return std::any_of(errors.begin(), errors.end(),
                     [&](const std::string& e) { return e.starts_with(start); });
}

TEST(SpriteToolsTest, TheShippedPicturesKeepEveryPlacementRule) {
  const std::vector<std::string> errors = CheckSpriteSet(ShippedSources());
  // Each complaint becomes a failure of its own, so one run shows all of them.
  for (const std::string& error : errors) ADD_FAILURE() << error;
}

TEST(SpriteToolsTest, BrokenPicturesAreCaughtNamingTheFile) {
  struct Case {
    const char* fault;
    std::string file;
    // A plain function pointer is enough because the lambdas below capture nothing.
    void (*spoil)(SpriteImages&);
    std::string complaint;
  };
  const Case cases[] = {
      {"a court picture too wide for the card", "clKing.s16",
       [](SpriteImages& s) { s["clKing.s16"] = BlankImage(29, 20, 15); }, "clKing.s16: "},
      {"a court picture over the mirrored corner", "spQn.s16",
       [](SpriteImages& s) { s["spQn.s16"] = BlankImage(20, 31, 15); }, "spQn.s16: covers"},
      {"a court picture in a colour the player sets", "diJack.s16",
       [](SpriteImages& s) { s["diJack.s16"].Set(5, 5, 1); }, "diJack.s16: uses attribute 1"},
      {"a pip wider than its column", "heart.s16",
       [](SpriteImages& s) {
         // The blank picture must be put in place first, since both Set calls are meant for the
         // new one.
         s["heart.s16"] = BlankImage(9, 12, 15), s["heart.s16"].Set(8, 11, 12),
         s["heart.s16"].Set(1, 11, 12);
       },
       "heart.s16: "},
      {"a label showing outside the corner", "blk7.s16",
       [](SpriteImages& s) { s["blk7.s16"].Set(0, 0, 14); }, "blk7.s16: shows outside"},
      {"red ink on a black label", "blkk.s16", [](SpriteImages& s) { s["blkk.s16"].Set(4, 6, 12); },
       "blkk.s16: uses attribute 12"},
      {"a highlight strip that does not give the lit frame", "halfcdhi.s16",
       [](SpriteImages& s) { s["halfcdhi.s16"].Set(0, 10, 0); }, "halfcdhi.s16: or card.s16"},
      {"the table showing inside a card", "card.s16",
       [](SpriteImages& s) { s["card.s16"].Set(20, 40, 0); }, "card.s16: shows the table"},
      {"a deal picture the face fill floods", "dealtext.s16",
       [](SpriteImages& s) { s["dealtext.s16"].Set(0, 29, 15); }, "dealtext.s16: is flooded"},
      {"a win picture off the screen", "congrts.s16",
       [](SpriteImages& s) { s["congrts.s16"] = BlankImage(440, 10, 12); }, "congrts.s16: reaches"},
      {"a win picture in grey", "congrts.s16",
       [](SpriteImages& s) { s["congrts.s16"].Set(0, 0, 8); }, "congrts.s16: uses attribute 8"},
      {"a picture beyond its buffer", "redq.s16",
       [](SpriteImages& s) { s["redq.s16"] = BlankImage(64, 40, 15); }, "redq.s16: 64 x 40"},
  };
  const SpriteImages shipped = ShippedSources();
  for (const Case& c : cases) {
    // Each case spoils a fresh copy, so faults do not add up. Other complaints may appear beside
    // the expected one without failing the case.
    SpriteImages images = shipped;
    c.spoil(images);
    const std::vector<std::string> errors = CheckSpriteSet(images);
    EXPECT_TRUE(Complains(errors, c.complaint)) << c.fault;
  }
}

}  // namespace
}  // namespace twofold::testing
