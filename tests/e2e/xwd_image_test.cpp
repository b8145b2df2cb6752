// The XWD reader on small dumps made here: the formats xwd writes for other visuals
// than Xvfb's, and files that lie about their size.
#include "tests/e2e/xwd_image.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace twofold::testing {
namespace {

// The defaults describe a 2 by 2 picture in 5-6-5 bits whose 4-byte lines hold two pixels and no
// padding, so a test sets just the fields it is about.
struct DumpLayout {
  uint32_t width = 2;
  uint32_t height = 2;
  uint32_t bitsPerPixel = 16;
  uint32_t bytesPerLine = 4;
  uint32_t byteOrder = 1;    // most significant byte first
  uint32_t visualClass = 4;  // true colour
  uint32_t masks[3] = {0xF800, 0x07E0, 0x001F};
  std::vector<std::array<uint16_t, 4>> colours;  // pixel, red, green, blue
};

void Put32(std::string& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>(value >> shift));
}

// Joins header, window name, colour table and pixels in the order of the format. Nothing is
// checked against the layout, which is how the tests make dumps that contradict their header.
std::string Dump(const DumpLayout& layout, const std::string& pixels) {
  const std::string name = "t";
  std::string out;
  // 100 bytes of header words, the one-letter name and its closing zero: 102. A reader that looked
  // for the colours at byte 100 would fail on these dumps.
  const uint32_t header[25] = {static_cast<uint32_t>(100 + name.size() + 1),
                               7,
                               2,
                               16,
                               layout.width,
                               layout.height,
                               0,
                               layout.byteOrder,
                               32,
                               1,
                               32,
                               layout.bitsPerPixel,
                               layout.bytesPerLine,
                               layout.visualClass,
                               layout.masks[0],
                               layout.masks[1],
                               layout.masks[2],
                               8,
                               256,
                               static_cast<uint32_t>(layout.colours.size()),
                               layout.width,
                               layout.height,
                               0,
                               0,
                               0};
  for (uint32_t word : header) Put32(out, word);
  out += name;
  out.push_back('\0');
  for (const auto& colour : layout.colours) {
    Put32(out, colour[0]);
    for (int i = 1; i < 4; ++i) {
      out.push_back(static_cast<char>(colour[i] >> 8));
      out.push_back(static_cast<char>(colour[i]));
    }
    // Fills the entry to 12 bytes. The length is given because the literal contains a zero byte,
    // which would otherwise end the string early.
    out += std::string("\x07\0", 2);
  }
  return out + pixels;
}

TEST(XwdImageTest, SixteenBitTrueColourMostSignificantByteFirst) {
  // Red, green / blue, white in 5-6-5 bits.
  const std::string pixels("\xF8\x00\x07\xE0\x00\x1F\xFF\xFF", 8);
  // The second pixel, 0x07E0, has all six green bits set: 63 repeated to 12 bits is 4095, and
  // shifting by 4 gives 255.
  const auto image = ReadXwd(Dump(DumpLayout{}, pixels));
  ASSERT_TRUE(std::holds_alternative<RgbImage>(image)) << std::get<XwdError>(image).message;
  const std::vector<uint8_t> expected = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255};
  EXPECT_EQ(std::get<RgbImage>(image).rgb, expected);
}

TEST(XwdImageTest, EightBitPseudoColourThroughTheColourTable) {
  DumpLayout layout;
  layout.bitsPerPixel = 8;
  layout.bytesPerLine = 4;  // padded lines
  // Neither true nor direct colour, so the masks still in the layout must be ignored.
  layout.visualClass = 3;
  layout.colours = {{0, 0x1000, 0x2000, 0x3000}, {9, 0xFFFF, 0x8000, 0}};
  // Two pixels and two bytes of padding a line. The question marks are not in the colour table, so
  // reading padding as pixels would make the dump fail.
  const std::string pixels("\x09\x00??\x00\x09??", 8);
  const auto image = ReadXwd(Dump(layout, pixels));
  ASSERT_TRUE(std::holds_alternative<RgbImage>(image)) << std::get<XwdError>(image).message;
  const std::vector<uint8_t> expected = {255, 128, 0, 16, 32, 48, 16, 32, 48, 255, 128, 0};
  EXPECT_EQ(std::get<RgbImage>(image).rgb, expected);
}

TEST(XwdImageTest, DumpsThatDoNotHoldWhatTheirHeaderSaysAreRefused) {
  const std::string pixels(8, '\0');
  DumpLayout huge;
  huge.width = 0x40000000;
  // Twice the width, so the line length agrees with 16-bit pixels and the size limit has to refuse
  // the dump. Two such lines make 2^32 bytes, which 32-bit arithmetic would wrap to 0.
  huge.bytesPerLine = 0x80000000;
  DumpLayout shortLines;
  shortLines.bytesPerLine = 2;
  DumpLayout oddDepth;
  // Whole-byte division would turn 12 bits into one byte a pixel, so the value has to be refused
  // before that.
  oddDepth.bitsPerPixel = 12;
  DumpLayout missingColour;
  missingColour.visualClass = 3;
  missingColour.bitsPerPixel = 8;
  // The table knows pixel 0 alone. The first line of the case below decodes, and the 5 that starts
  // the second line is what fails.
  missingColour.colours = {{0, 0, 0, 0}};
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"too short for a header", std::string(40, '\0')},
      {"pixels cut short", Dump(DumpLayout{}, pixels.substr(0, 7))},
      {"a size beyond any screen", Dump(huge, pixels)},
      {"lines shorter than their pixels", Dump(shortLines, pixels)},
      {"an odd pixel size", Dump(oddDepth, pixels)},
      {"a pixel not in the colour table",
       Dump(missingColour, std::string("\0\0\0\0\x05\0\0\0", 8))},
  };
  for (const auto& c : cases) {
    // Any error will do; the message is not compared, so a case could pass by failing at an
    // earlier check than the one it is named for.
    EXPECT_TRUE(std::holds_alternative<XwdError>(ReadXwd(c.bytes))) << c.what;
  }
}

}  // namespace
}  // namespace twofold::testing
