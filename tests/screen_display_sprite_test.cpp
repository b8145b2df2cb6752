// Planar sprite images: the byte layout, the drawing actions and the safety rules.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "screen/page.h"

namespace twofold::testing {
namespace {

// Builds an image whose pixels are all attribute 0. The header is two 16-bit words, width then
// height, low byte first, so a width of 45 is stored as 0x2D, 0x00.
std::vector<uint8_t> Image(int width, int height) {
  std::vector<uint8_t> image(SpriteByteCount(width, height), 0);
  image[0] = static_cast<uint8_t>(width & 0xFF);
  image[1] = static_cast<uint8_t>(width >> 8);
  image[2] = static_cast<uint8_t>(height & 0xFF);
  image[3] = static_cast<uint8_t>(height >> 8);
  return image;
}

// Sets the plane bits of one pixel, written straight from the layout's definition.
void SetImagePixel(std::vector<uint8_t>& image, int x, int y, int attribute) {
  // The width comes from the image's own header, so the image must have been set up by Image
  // first. The coordinates are not checked.
  const int width = image[0] | (image[1] << 8);
  // Each plane row is rounded up to whole bytes: 13 pixels take 2 bytes, leaving 3 padding bits.
  const int rowBytes = (width + 7) / 8;
  for (int plane = 0; plane < 4; ++plane) {
    // An image row holds its four plane rows one after another. In a 10-wide image, pixel 9 of row
    // 0 in plane 2 is at 4 + 0 + 2 * 2 + 1 = 9, and its bit is 0x80 >> 1 = 0x40.
    const size_t at = 4 + static_cast<size_t>(y * 4 * rowBytes + plane * rowBytes + x / 8);
    const auto bit = static_cast<uint8_t>(0x80 >> (x % 8));
    if (attribute & (1 << plane)) {
      image[at] |= bit;
    } else {
      // Clearing matters as much as setting: the pixel may hold an older attribute whose bits
      // would otherwise remain.
      image[at] &= static_cast<uint8_t>(~bit);
    }
  }
}

class SpriteTest : public ::testing::Test {
 protected:
  std::unique_ptr<Page> owned_ = std::make_unique<Page>();
  Page& page = *owned_;
};

TEST_F(SpriteTest, PlanesComeInOrderWithTheLeftmostPixelInTheTopBit) {
  // 10 x 2: two bytes per plane row, four plane rows per image row.
  std::vector<uint8_t> image = Image(10, 2);
  ASSERT_EQ(image.size(), 4u + 2 * 4 * 2);
  image[4 + 0] = 0x80;      // row 0, plane 0: pixel 0
  image[4 + 6] = 0x40;      // row 0, plane 3: pixel 1
  image[4 + 1] = 0x40;      // row 0, plane 0, second byte: pixel 9
  image[4 + 5] = 0x40;      // row 0, plane 2, second byte: pixel 9
  image[4 + 8 + 2] = 0xFF;  // row 1, plane 1: pixels 0-7
  image[4 + 8 + 3] = 0xC0;  // row 1, plane 1, second byte: pixels 8-9
  ASSERT_TRUE(PutSprite(page, 20, 30, image, SpriteAction::Copy));
  EXPECT_EQ(GetPixel(page, 20, 30), 1);
  EXPECT_EQ(GetPixel(page, 21, 30), 8);
  EXPECT_EQ(GetPixel(page, 22, 30), 0);
  // Pixel 9 is set in planes 0 and 2, so its attribute is 1 + 4 = 5.
  EXPECT_EQ(GetPixel(page, 29, 30), 5);
  for (int x = 20; x < 30; ++x) EXPECT_EQ(GetPixel(page, x, 31), 2) << x;
}

TEST_F(SpriteTest, GetSpriteThenPutSpriteReproducesTheRectangle) {
  for (int y = 0; y < 32; ++y) {
    // Neighbours differ by 7 across and 3 down, modulo 16, so an image shifted by a single pixel
    // would not match.
    for (int x = 0; x < 45; ++x) SetPixel(page, 100 + x, 50 + y, (x * 7 + y * 3) % 16);
  }
  // 45 pixels need 6 bytes per plane row, so the size is 4 + 32 * 4 * 6 = 772.
  std::vector<uint8_t> strip(772, 0xEE);
  ASSERT_TRUE(GetSprite(page, 100, 50, 144, 81, strip));
  EXPECT_EQ(strip[0] | (strip[1] << 8), 45);
  EXPECT_EQ(strip[2] | (strip[3] << 8), 32);

  ASSERT_TRUE(PutSprite(page, 300, 400, strip, SpriteAction::Copy));
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 45; ++x) {
      ASSERT_EQ(GetPixel(page, 300 + x, 400 + y), (x * 7 + y * 3) % 16) << x << "," << y;
    }
  }
  // The corners in the other order capture the same bytes.
  std::vector<uint8_t> again(772, 0);
  ASSERT_TRUE(GetSprite(page, 144, 81, 100, 50, again));
  // The two buffers began with different bytes, 0xEE and 0, so equality also shows that GetSprite
  // writes every byte, padding included.
  EXPECT_EQ(again, strip);
}

TEST_F(SpriteTest, PaddingBitsAreWrittenAsZeroAndIgnoredWhenDrawing) {
  FillBox(page, 0, 0, 639, 479, 15);  // the pixels right of the strip are all set
  std::vector<uint8_t> strip(772, 0xFF);
  ASSERT_TRUE(GetSprite(page, 10, 10, 54, 41, strip));  // 45 wide: 6 bytes, 3 padding bits
  for (size_t planeRow = 0; planeRow < 32 * 4; ++planeRow) {
    // The sixth byte of a plane row holds pixels 40 to 44 in its top five bits. The low three are
    // padding and must be 0, although both the buffer and the screen to the right were full of
    // ones.
    const uint8_t last = strip[4 + planeRow * 6 + 5];
    ASSERT_EQ(last & 0x07, 0) << "plane row " << planeRow;
    ASSERT_EQ(last & 0xF8, 0xF8);
  }

  std::vector<uint8_t> image = Image(45, 1);
  for (size_t i = 4; i < image.size(); ++i) image[i] = 0xFF;  // padding bits set too
  FillBox(page, 0, 0, 639, 479, 0);
  ASSERT_TRUE(PutSprite(page, 200, 100, image, SpriteAction::Copy));
  EXPECT_EQ(GetPixel(page, 244, 100), 15);
  // Columns 245 to 247 are where the three set padding bits would appear if they were drawn.
  EXPECT_EQ(GetPixel(page, 245, 100), 0);
  EXPECT_EQ(GetPixel(page, 246, 100), 0);
  EXPECT_EQ(GetPixel(page, 247, 100), 0);
}

TEST_F(SpriteTest, ActionsCombineImageAndScreenBitwise) {
  struct Case {
    SpriteAction action;
    int image;
    int screen;
    int result;
  };
  // With image 6 (0110) and screen 10 (1010), And gives 0010 = 2, Or 1110 = 14, and Xor 1100 = 12.
  // NotCopy ignores the screen and inverts the image within four bits: 1001 = 9.
  for (const Case& c :
       {Case{SpriteAction::Copy, 6, 10, 6}, Case{SpriteAction::And, 6, 10, 2},
        Case{SpriteAction::And, 15, 10, 10}, Case{SpriteAction::And, 0, 10, 0},
        Case{SpriteAction::Or, 6, 10, 14}, Case{SpriteAction::Or, 0, 10, 10},
        Case{SpriteAction::NotCopy, 6, 10, 9}, Case{SpriteAction::Xor, 6, 10, 12}}) {
    // Repaints the whole page so that no case sees what the one before it drew.
    FillBox(page, 0, 0, 639, 479, c.screen);
    std::vector<uint8_t> image = Image(13, 3);
    for (int y = 0; y < 3; ++y) {
      for (int x = 0; x < 13; ++x) SetImagePixel(image, x, y, c.image);
    }
    ASSERT_TRUE(PutSprite(page, 50, 60, image, c.action));
    EXPECT_EQ(GetPixel(page, 50, 60), c.result) << static_cast<int>(c.action);
    EXPECT_EQ(GetPixel(page, 62, 62), c.result) << static_cast<int>(c.action);
    // Column 63 is the first padding bit. Under NotCopy a zero padding bit would turn into 15 here
    // if it were drawn.
    EXPECT_EQ(GetPixel(page, 63, 62), c.screen) << "right of the image";
    EXPECT_EQ(GetPixel(page, 50, 63), c.screen) << "below the image";
  }
}

TEST_F(SpriteTest, AnImageNotWhollyOnTheScreenIsRefusedAndDrawsNothing) {
  std::vector<uint8_t> image = Image(45, 32);
  for (size_t i = 4; i < image.size(); ++i) image[i] = 0xFF;
  const uint64_t version = page.version;
  // The sprite is refused whole, not clipped, even for one pixel of overhang: 596 + 45 = 641 and
  // 449 + 32 = 481 each pass the edge by one.
  for (const auto& [x, y] : {std::pair{-1, 0}, {0, -1}, {596, 0}, {0, 449}, {640, 0}, {0, 480}}) {
    EXPECT_FALSE(PutSprite(page, x, y, image, SpriteAction::Copy)) << x << "," << y;
  }
  for (int y = 0; y < kPageHeight; ++y) {
    for (int x = 0; x < kPageWidth; ++x) ASSERT_EQ(GetPixel(page, x, y), 0);
  }
  EXPECT_EQ(page.version, version);
  // 595 + 45 = 640 and 448 + 32 = 480, the last position that fits.
  EXPECT_TRUE(PutSprite(page, 595, 448, image, SpriteAction::Copy)) << "exactly in the corner";
  EXPECT_EQ(GetPixel(page, 639, 479), 15);
}

TEST_F(SpriteTest, AnImageShorterThanItsSizeWordsIsRefusedUnread) {
  std::vector<uint8_t> image = Image(45, 32);
  image.pop_back();  // 771 bytes for a 772-byte image
  EXPECT_FALSE(PutSprite(page, 0, 0, image, SpriteAction::Copy));
  // Three bytes cannot hold both size words, so the length has to be checked before the height is
  // read.
  const std::vector<uint8_t> header = {0x10, 0x00, 0x10};
  EXPECT_FALSE(PutSprite(page, 0, 0, header, SpriteAction::Copy));
  // A whole image followed by more bytes is fine: what lies beyond is never read.
  std::vector<uint8_t> longer = Image(8, 1);
  // An 8 x 1 image needs 4 + 4 = 8 bytes; the 92 added after it are all 0xFF, while its own planes
  // are 0.
  longer.resize(100, 0xFF);
  EXPECT_TRUE(PutSprite(page, 0, 0, longer, SpriteAction::Copy));
  EXPECT_EQ(GetPixel(page, 0, 0), 0);
}

TEST_F(SpriteTest, GetSpriteRefusesARectangleOffTheScreenOrTooBigForTheBuffer) {
  std::vector<uint8_t> small(771, 0xAB);
  EXPECT_FALSE(GetSprite(page, 0, 0, 44, 31, small));
  for (const uint8_t byte : small) ASSERT_EQ(byte, 0xAB) << "nothing written";
  std::vector<uint8_t> enough(772, 0xAB);
  // Columns -1 to 43 are 45 wide, so the buffer is large enough and only the position can cause
  // the refusal. The same holds for the next call, which reaches column 640.
  EXPECT_FALSE(GetSprite(page, -1, 0, 43, 31, enough));
  EXPECT_FALSE(GetSprite(page, 600, 0, 640, 10, enough));
  EXPECT_TRUE(GetSprite(page, 595, 448, 639, 479, enough));
}

}  // namespace
}  // namespace twofold::testing
