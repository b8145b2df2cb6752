// The machine's display members: the graphics mode, colours, the fatal reports, and a
// screenshot of the font.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "screen/font.h"
#include "screen/machine.h"
#include "screen/page_rgb.h"
#include "tests/support/screenshots.h"
#include "tests/support/test_host.h"
#include "tools/png/png_file.h"

namespace twofold::testing {
namespace {

// Every test starts in a freshly set graphics mode, on a machine and host of its own.
class MachineDisplayTest : public ::testing::Test {
 protected:
  MachineDisplayTest() { m.SetGraphicsMode(); }

  // Runs a call that must end the program with the fatal report; returns the status.
  template <typename Call>
  int FatalStatus(Call call) {
    // The key is queued before the call because the report waits for it inside the call, where the
    // test has no chance to press anything.
    host.PressKey('x');  // the key that dismisses the report
    try {
      call();
    } catch (const ProgramEnd& end) {
      // The end of the program arrives as an exception, so the test can go on and inspect the
      // screen. A call that returns normally gives -1 and fails the comparison with 1.
      return end.status;
    }
    return -1;
  }

  TestHost host;
  // The order of these members matters: the machine is built on the host and must be destroyed
  // before it, and the reference needs the machine to exist.
  std::unique_ptr<Machine> owned_ = std::make_unique<Machine>(host);
  Machine& m = *owned_;
};

TEST_F(MachineDisplayTest, TheGraphicsModeStartsBlackWithTheClassicColours) {
  // The page, a colour register, the text attribute and the cursor are all changed first, so that
  // the second mode set has something to undo in each.
  m.FillBox(0, 0, 639, 479, 3);
  m.SetDacColour(2, 1, 2, 3);
  m.SetTextColour(4);
  m.LocateText(7, 7);
  m.SetGraphicsMode();
  EXPECT_EQ(m.TextCursorRow(), 1);
  EXPECT_EQ(m.TextCursorColumn(), 1);
  for (int y = 0; y < kPageHeight; y += 7) {
    for (int x = 0; x < kPageWidth; x += 5) ASSERT_EQ(m.GetPixel(x, y), 0);
  }
  // Levels run from 0 to 63. Entry 6 breaks the pattern with a green of 21, which makes it brown
  // instead of dark yellow.
  const std::array<Rgb6, 16> expected = {{{0, 0, 0},
                                          {0, 0, 42},
                                          {0, 42, 0},
                                          {0, 42, 42},
                                          {42, 0, 0},
                                          {42, 0, 42},
                                          {42, 21, 0},
                                          {42, 42, 42},
                                          {21, 21, 21},
                                          {21, 21, 63},
                                          {21, 63, 21},
                                          {21, 63, 63},
                                          {63, 21, 21},
                                          {63, 21, 63},
                                          {63, 63, 21},
                                          {63, 63, 63}}};
  EXPECT_EQ(m.dac().registers, expected);
  // Without a colour argument the pixel takes the text attribute, which makes that attribute
  // visible to the test.
  m.SetPixel(10, 10);
  EXPECT_EQ(m.GetPixel(10, 10), 15) << "the text attribute is 15";
}

TEST_F(MachineDisplayTest, ClearScreenKeepsTheColoursAndTheTextAttribute) {
  m.SetDacColour(9, 1, 2, 3);
  m.SetTextColour(12);
  m.LocateText(30, 1);
  m.PrintText("row thirty");
  m.ClearScreen();
  EXPECT_EQ(m.GetPixel(0, 470), 0);
  for (int y = 464; y < 480; ++y) {
    for (int x = 0; x < 80; ++x) ASSERT_EQ(m.GetPixel(x, y), 0) << "row 30 cleared too";
  }
  EXPECT_EQ(m.dac().registers[9], (Rgb6{1, 2, 3}));
  EXPECT_EQ(m.TextCursorRow(), 1);
  m.SetPixel(3, 3);
  EXPECT_EQ(m.GetPixel(3, 3), 12);
}

TEST_F(MachineDisplayTest, SetDacColourRecoloursWhatIsAlreadyOnTheScreen) {
  m.FillBox(10, 10, 20, 20, 1);
  // The page holds attributes and the registers hold colours, each with its own version. Changing
  // a register must raise only the second, yet the converted picture shows the new colour.
  const uint64_t pageVersion = m.page().version;
  const uint64_t dacVersion = m.dac().version;
  m.SetDacColour(1, 63, 0, 0);
  EXPECT_EQ(m.page().version, pageVersion) << "nothing redrawn";
  EXPECT_GT(m.dac().version, dacVersion);
  const std::vector<uint8_t> rgb = PageToRgb(m.page(), m.dac());
  // Three bytes a pixel, row by row: pixel (15, 15) lies inside the box and starts at byte 28845.
  const size_t at = (15 * 640 + 15) * 3;
  EXPECT_EQ(rgb[at], 255);
  EXPECT_EQ(rgb[at + 1], 0);
  EXPECT_EQ(rgb[at + 2], 0);
  EXPECT_EQ(rgb[0], 0) << "attribute 0 stays black";
}

TEST_F(MachineDisplayTest, DacLevelsKeepTheirLowSixBitsAndOtherRegistersAreIgnored) {
  // Keeping six bits turns 64 into 0, 70 into 6 and 127 into 63.
  m.SetDacColour(3, 64, 70, 127);
  EXPECT_EQ(m.dac().registers[3], (Rgb6{0, 6, 63}));
  const Dac before = m.dac();
  // Register numbers are not masked the way levels are: if they were, 16 would change register 0,
  // and 255 and -1 register 15.
  m.SetDacColour(16, 1, 1, 1);
  m.SetDacColour(-1, 1, 1, 1);
  m.SetDacColour(255, 1, 1, 1);
  EXPECT_EQ(m.dac().registers, before.registers);
}

TEST_F(MachineDisplayTest, PageToRgbWidensLevelsLikeEveryHost) {
  // The first and last pixels are used, so a wrong offset or size shows at either end. Attribute 9
  // is (21, 21, 63) and attribute 6 is (42, 21, 0); a level times 255 / 63 gives 85, 170 and 255.
  m.SetPixel(0, 0, 9);
  m.SetPixel(639, 479, 6);
  const std::vector<uint8_t> rgb = PageToRgb(m.page(), m.dac());
  ASSERT_EQ(rgb.size(), 640u * 480 * 3);
  EXPECT_EQ(rgb[0], 85);  // 21 of 63
  EXPECT_EQ(rgb[1], 85);
  EXPECT_EQ(rgb[2], 255);
  const size_t last = rgb.size() - 3;
  EXPECT_EQ(rgb[last], 170);  // 42 of 63
  EXPECT_EQ(rgb[last + 1], 85);
  EXPECT_EQ(rgb[last + 2], 0);
}

TEST_F(MachineDisplayTest, OutOfRangeTextSettingsAreTheFatalIllegalFunctionCall) {
  // Attributes run from 0 to 15, so 16 is the first one refused.
  EXPECT_EQ(FatalStatus([&] { m.SetTextColour(16); }), 1);
  EXPECT_NE(m.TextGridSnapshot().find("Illegal function call"), std::string::npos);
  // Each pair is one step outside the 30 rows or 80 columns. Clearing the screen first makes sure
  // the message found belongs to this call and not to the one before.
  for (const auto& [row, column] : {std::pair{0, 1}, {31, 1}, {1, 0}, {1, 81}}) {
    m.ClearScreen();
    EXPECT_EQ(FatalStatus([&] { m.LocateText(row, column); }), 1) << row << "," << column;
    EXPECT_NE(m.TextGridSnapshot().find("Illegal function call"), std::string::npos);
  }
  // The far corner, row 30 and column 80, is still a legal position.
  m.ClearScreen();
  m.SetTextColour(15);
  m.LocateText(30, 80);
  EXPECT_EQ(m.TextCursorRow(), 30);
  EXPECT_EQ(m.TextCursorColumn(), 80);
}

TEST_F(MachineDisplayTest, ASpritePartlyOffTheScreenIsTheFatalIllegalFunctionCall) {
  // Four bytes of size, low byte first, say 8 pixels wide and 2 high. Then come 2 rows of 4 planes
  // with 1 byte each, 12 bytes in all. With every bit set in all four planes, each pixel is
  // attribute 15.
  std::vector<uint8_t> image(4 + 2 * 4 * 1, 0xFF);
  image[0] = 8;
  image[1] = 0;
  image[2] = 2;
  image[3] = 0;
  // From (632, 478) the sprite ends exactly at (639, 479). At x = 633 its last column would be
  // 640, which is fatal.
  m.PutSprite(632, 478, image, SpriteAction::Copy);
  EXPECT_EQ(m.GetPixel(639, 479), 15);
  m.ClearScreen();
  EXPECT_EQ(FatalStatus([&] { m.PutSprite(633, 0, image, SpriteAction::Copy); }), 1);
  EXPECT_NE(m.TextGridSnapshot().find("Illegal function call"), std::string::npos);
  m.ClearScreen();
  image.pop_back();  // shorter than its size words say
  EXPECT_EQ(FatalStatus([&] { m.PutSprite(0, 100, image, SpriteAction::Copy); }), 1);
  // Corners (0, 0) and (44, 31) span 45 by 32 pixels, so a row takes 6 bytes a plane: 4 + 6 * 4 *
  // 32 = 772. The buffer is one byte short.
  std::vector<uint8_t> small(771);
  EXPECT_EQ(FatalStatus([&] { m.GetSprite(0, 0, 44, 31, small); }), 1);
}

// The whole character set and a few sample texts, written as a picture to look at.
TEST_F(MachineDisplayTest, FontSheetScreenshot) {
  // The sheet has 32 codes to a row with a gap after each, on every second text row: code 255
  // lands at row 16, column 70. The upper half has another colour.
  for (int code = 0; code < 256; ++code) {
    m.SetTextColour(code < 128 ? 15 : 14);
    m.LocateText(2 + code / 32 * 2, 8 + code % 32 * 2);
    m.PrintText(std::string(1, static_cast<char>(code)));
  }
  m.SetTextColour(12);
  m.LocateText(19, 8);
  m.PrintText("\x03 hearts  \x04 diamonds");
  m.SetTextColour(7);
  m.PrintText("  \x05 clubs  \x06 spades");
  m.SetTextColour(11);
  // A hex escape swallows every hex digit that follows, so the literals are split before "Ab",
  // which would otherwise become part of \xB3.
  const char* box[] = {
      "\xC9\xCD\xCD\xCD\xCD\xCB\xCD\xCD\xCD\xCD\xBB  \xDA\xC4\xC4\xC2\xC4\xC4\xBF",
      "\xBA 10 \xBA Q  \xBA  \xB3"
      "Ab\xB3"
      "gq\xB3",
      "\xCC\xCD\xCD\xCD\xCD\xCE\xCD\xCD\xCD\xCD\xB9  \xC3\xC4\xC4\xC5\xC4\xC4\xB4",
      "\xC8\xCD\xCD\xCD\xCD\xCA\xCD\xCD\xCD\xCD\xBC  \xC0\xC4\xC4\xC1\xC4\xC4\xD9"};
  for (int i = 0; i < 4; ++i) {
    m.LocateText(21 + i, 8);
    m.PrintText(box[i]);
  }
  m.SetTextColour(10);
  m.LocateText(26, 8);
  m.PrintText("Cards left: ");
  m.PrintNumber(63);
  m.PrintText(" Score");
  m.PrintNumber(97.5);
  m.SetTextColour(13);
  m.LocateText(28, 8);
  m.PrintText("The quick brown fox jumps over the lazy dog 0123456789 {}[]()<>!?");

  const std::vector<uint8_t> rgb = PageToRgb(m.page(), m.dac());
  // The picture is read back from disk and compared, so the test also proves that the PNG writer
  // and reader keep every pixel.
  ASSERT_TRUE(KeepScreenshot("font_sheet.png", RgbImage{kPageWidth, kPageHeight, rgb}));
  const std::string path = (ScreenshotDirectory() / "font_sheet.png").string();
  const std::optional<RgbImage> back = ReadPng(path);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->rgb, rgb);
}

TEST(Font, EveryCodeButTheBlanksHasAGlyph) {
  for (int code = 0; code < 256; ++code) {
    bool anyPixel = false;
    // One set bit in any row is enough to count as a glyph.
    for (const uint8_t bits : kFontGlyphs[static_cast<size_t>(code)]) anyPixel = anyPixel || bits;
    const bool blank = code == 0 || code == 32 || code == 255;
    EXPECT_EQ(anyPixel, !blank) << "code " << code;
  }
  // Shapes that a small console font draws with one glyph must stay apart here.
  for (const auto& [a, b] : {std::pair{0xC4, 0xCD},
                             {0xB3, 0xBA},
                             {0xDA, 0xC9},
                             {0xC5, 0xCE},
                             {0x18, 0x1E},
                             {0x19, 0x1F},
                             {0x10, 0x1A},
                             {0x11, 0x1B}}) {
    // These codes include single and double lines and similar arrows, which would be mixed up on
    // screen if they shared a shape.
    EXPECT_NE(kFontGlyphs[static_cast<size_t>(a)], kFontGlyphs[static_cast<size_t>(b)])
        << "codes " << a << " and " << b;
  }
  // Every bit of every row must be set, so that neighbouring full blocks join without a gap.
  GlyphRows fullBlock{};
  fullBlock.fill(0xFF);
  EXPECT_EQ(kFontGlyphs[0xDB], fullBlock) << "the full block fills its cell";
}

}  // namespace
}  // namespace twofold::testing
