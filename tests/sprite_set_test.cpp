/*
 * Checks how the picture files are loaded into their fixed buffers and drawn from there. Most
 * tests start from the shipped files in a test host, replace or remove one, and run the load. A
 * load that finishes counts as -1, while one that gives up throws ProgramEnd, whose status is
 * compared. Tests that expect a failure press a key beforehand and then read the host's list of
 * problems; the others look at the buffers' bytes or, once graphics mode is set, at the pixels
 * drawn.
 */
#include "screen/sprite_set.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "screen/machine.h"
#include "tests/support/shipped_files.h"
#include "tests/support/test_host.h"
#include "tools/sprite/sprite_image.h"

namespace twofold::testing {
namespace {

using sprite::BlankImage;
using sprite::EncodePlanar;
using sprite::IndexedImage;

// Builds the seven bytes in front of the picture data, with the length in the last two, low byte
// first: 809 is 0x0329 and is stored as 0x29, 0x03. Only 16 bits of the length are kept.
std::string Header(size_t length, uint8_t marker = 0xFD) {
  std::string header(7, '\0');
  header[0] = static_cast<char>(marker);
  header[1] = 0x12;  // segment and offset are ignored
  header[4] = 0x34;
  header[5] = static_cast<char>(length & 0xFF);
  header[6] = static_cast<char>(length >> 8);
  return header;
}

// The length here always agrees with the data; tests that need a wrong length call Header
// themselves.
std::string FileOf(const std::vector<uint8_t>& data, uint8_t marker = 0xFD) {
  return Header(data.size(), marker) + std::string(data.begin(), data.end());
}

class SpriteSetTest : public ::testing::Test {
 protected:
  void SetUp() override { LoadShippedFiles(host); }

  // The status the program ends with, or -1 when the load finished.
  int Load() {
    // The exception is caught here so that a test can compare the status and still look at what
    // was loaded before the stop.
    try {
      LoadSpriteSet(machine, *sprites);
    } catch (const ProgramEnd& end) {
      return end.status;
    }
    return -1;
  }
  // A fatal report waits for a key before it ends the program.
  int LoadExpectingReport() {
    // The key has to be pressed before the load begins, because the test gets no turn while the
    // report waits.
    host.PressKey(' ');
    host.Delay(100000);
    return Load();
  }
  bool Reported(std::string_view message, std::string_view file) const {
    // Message and file name must stand in the same entry, so a report about another file does not
    // count.
    return std::any_of(host.problems.begin(), host.problems.end(), [&](const std::string& p) {
      return p.find(message) != std::string::npos && p.find(file) != std::string::npos;
    });
  }
  static bool AllZero(std::span<const uint8_t> bytes) {
    return std::all_of(bytes.begin(), bytes.end(), [](uint8_t b) { return b == 0; });
  }

  // The host comes before the machine because members are built in this order and the machine is
  // built on the host.
  TestHost host;
  Machine machine{host};
  std::unique_ptr<SpriteSet> sprites = std::make_unique<SpriteSet>();
};

TEST_F(SpriteSetTest, LoadsEveryShippedPictureIntoItsBuffer) {
  ASSERT_EQ(Load(), -1);
  for (int i = 0; i < kSpriteCount; ++i) {
    const std::string file = host.files.at(std::string(kSpriteFiles[i].name));
    // Without the casts a length byte of 0x80 or more would turn negative where char is signed.
    const size_t length = static_cast<uint8_t>(file[5]) | (static_cast<uint8_t>(file[6]) << 8);
    const std::span<const uint8_t> buffer = sprites->Image(static_cast<SpriteId>(i));
    ASSERT_EQ(buffer.size(), kSpriteFiles[i].capacityBytes);
    EXPECT_TRUE(std::equal(buffer.begin(), buffer.begin() + length, file.begin() + 7,
                           [](uint8_t a, char b) { return a == static_cast<uint8_t>(b); }))
        << kSpriteFiles[i].name;
    // Whatever the file does not fill must be zero up to the buffer's capacity.
    EXPECT_TRUE(AllZero(buffer.subspan(length))) << kSpriteFiles[i].name;
  }
}

TEST_F(SpriteSetTest, BuffersHaveTheirCapacitiesInLoadOrder) {
  EXPECT_EQ(kSpriteFiles[0].name, "hrtKing.s16");
  EXPECT_EQ(SpriteFileOf(SpriteId::Congratulations).capacityBytes, 16008);
  EXPECT_EQ(SpriteFileOf(SpriteId::Card).capacityBytes, 6408);
  EXPECT_EQ(SpriteFileOf(SpriteId::HalfCard).name, "halfcard.s16");
  EXPECT_EQ(SpriteFileOf(SpriteId::Black7).name, "blk7.s16");
  EXPECT_EQ(SpriteFileOf(SpriteId::RedKing).name, "redk.s16");
  // The sum is 77864 bytes; a changed capacity or an added picture has to be carried over here.
  EXPECT_EQ(kSpriteSetBytes, 12u * 808 + 16008 + 4 * 1608 + 2 * 6408 + 34 * 968);
  // The strip buffer begins at the half card's own memory, so writing to the one changes the
  // other.
  EXPECT_EQ(sprites->StripBuffer().data(), sprites->Image(SpriteId::HalfCard).data());
  EXPECT_GE(sprites->StripBuffer().size(), 772u);
}

TEST_F(SpriteSetTest, ExtraBytesBeyondTheImageLoadButAreNeverDrawn) {
  IndexedImage image = BlankImage(8, 2, 5);
  std::vector<uint8_t> data = EncodePlanar(image);
  // The 8 x 2 picture takes 4 + 2 * 4 * 1 = 12 bytes, so the header gives 32. Drawing must go by
  // the picture's own width and height, which the pixels around it show by staying 0.
  data.insert(data.end(), 20, 0xFF);
  host.files["heart.s16"] = FileOf(data);
  ASSERT_EQ(Load(), -1);
  machine.SetGraphicsMode();
  machine.PutSprite(0, 0, sprites->Image(SpriteId::Heart), SpriteAction::Copy);
  for (int x = 0; x < 10; ++x) {
    for (int y = 0; y < 4; ++y) EXPECT_EQ(machine.GetPixel(x, y), x < 8 && y < 2 ? 5 : 0);
  }
}

TEST_F(SpriteSetTest, AMarkerOfZeroLoadsAndDrawsNormally) {
  IndexedImage image = BlankImage(3, 3, 0);
  image.Set(1, 1, 12);
  // The other pictures made here carry 0xFD as their first byte; this one shows that the load does
  // not depend on it.
  host.files["club.s16"] = FileOf(EncodePlanar(image), 0x00);
  ASSERT_EQ(Load(), -1);
  machine.SetGraphicsMode();
  machine.PutSprite(10, 10, sprites->Image(SpriteId::Club), SpriteAction::Copy);
  EXPECT_EQ(machine.GetPixel(11, 11), 12);
  EXPECT_EQ(machine.GetPixel(10, 10), 0);
}

TEST_F(SpriteSetTest, PaddingBitsOfAFortyFiveWideImageAreNotDrawn) {
  std::vector<uint8_t> data = EncodePlanar(BlankImage(45, 2, 9));
  ASSERT_EQ(data.size(), 4u + 2 * 4 * 6);
  // A row of 45 pixels takes six bytes in each plane, which is 48 bits. The spare bits are set in
  // all eight plane rows, so if they were drawn, x 45 to 47 would show attribute 15.
  for (size_t row = 0; row < 8; ++row) data[4 + row * 6 + 5] |= 0x07;  // the three spare bits
  host.files["halfcdhi.s16"] = FileOf(data);
  ASSERT_EQ(Load(), -1);
  machine.SetGraphicsMode();
  machine.PutSprite(0, 0, sprites->Image(SpriteId::HalfCardHighlight), SpriteAction::Copy);
  EXPECT_EQ(machine.GetPixel(44, 0), 9);
  EXPECT_EQ(machine.GetPixel(44, 1), 9);
  for (int x = 45; x < 48; ++x) EXPECT_EQ(machine.GetPixel(x, 0), 0) << x;
}

TEST_F(SpriteSetTest, AMissingFileInTheMiddleStopsTheLoadThere) {
  // The heart and the black 6 load before this file and the black 8 after it, so the buffers show
  // where the load stopped: earlier pictures stay and later ones are still zero.
  host.files.erase("blk7.s16");
  EXPECT_EQ(LoadExpectingReport(), 1);
  EXPECT_TRUE(Reported("File not found", "blk7.s16"));
  EXPECT_FALSE(AllZero(sprites->Image(SpriteId::Heart)));
  EXPECT_FALSE(AllZero(sprites->Image(SpriteId::Black6)));  // load step 32
  EXPECT_TRUE(AllZero(sprites->Image(SpriteId::Black8)));   // step 34 never came
}

// Uses a host of its own, since the fixture's host cannot have ReadFile replaced. The suite has
// another name because GoogleTest does not allow TEST and TEST_F to share one.
TEST(SpriteSetAccessTest, AnUnreadablePictureIsAnAccessError) {
  struct LockedHost : TestHost {
    FileBytes ReadFile(std::string_view name, size_t maxBytes) override {
      if (name == "card.s16") return {FileStatus::AccessError, {}};
      // Every other file is read as usual, so card.s16 alone can cause the report.
      return TestHost::ReadFile(name, maxBytes);
    }
  } host;
  LoadShippedFiles(host);
  Machine machine(host);
  auto sprites = std::make_unique<SpriteSet>();
  host.PressKey(' ');
  host.Delay(100000);
  int status = -1;
  try {
    LoadSpriteSet(machine, *sprites);
  } catch (const ProgramEnd& end) {
    status = end.status;
  }
  EXPECT_EQ(status, 1);
  ASSERT_EQ(host.problems.size(), 1u);
  EXPECT_NE(host.problems[0].find("Path/File access error"), std::string::npos);
  EXPECT_NE(host.problems[0].find("card.s16"), std::string::npos);
}

TEST_F(SpriteSetTest, ShortFilesAreABadFileMode) {
  struct Case {
    const char* what;
    std::string bytes;
  };
  const std::vector<uint8_t> image = EncodePlanar(BlankImage(8, 8, 3));
  const Case cases[] = {
      {"empty", ""},
      {"six header bytes", std::string(6, '\0')},
      {"fewer data bytes than the length says",
       Header(image.size() + 1) + std::string(image.begin(), image.end())},
  };
  for (const Case& c : cases) {
    // Each case gets a new host, so a report left by one case cannot satisfy the next.
    TestHost fresh;
    LoadShippedFiles(fresh);
    fresh.files["spade.s16"] = c.bytes;
    Machine freshMachine(fresh);
    auto set = std::make_unique<SpriteSet>();
    fresh.PressKey(' ');
    fresh.Delay(100000);
    int status = -1;
    try {
      LoadSpriteSet(freshMachine, *set);
    } catch (const ProgramEnd& end) {
      status = end.status;
    }
    EXPECT_EQ(status, 1) << c.what;
    ASSERT_FALSE(fresh.problems.empty()) << c.what;
    EXPECT_NE(fresh.problems.back().find("Bad file mode"), std::string::npos) << c.what;
    EXPECT_NE(fresh.problems.back().find("spade.s16"), std::string::npos) << c.what;
  }
}

TEST_F(SpriteSetTest, ALengthBeyondTheBufferIsRefusedWithoutWritingPastIt) {
  const size_t capacity = SpriteFileOf(SpriteId::HeartKing).capacityBytes;
  // The file really holds all the bytes its header promises, so only the buffer's size can be the
  // reason for refusing it.
  host.files["hrtKing.s16"] = Header(capacity + 1) + std::string(capacity + 1, '\x55');
  EXPECT_EQ(LoadExpectingReport(), 1);
  EXPECT_TRUE(Reported("Bad file mode", "hrtKing.s16"));
  EXPECT_TRUE(AllZero(sprites->Image(SpriteId::HeartKing)));
  // Zeros here show that nothing spilled into this buffer and that the load did not go on to the
  // queen.
  EXPECT_TRUE(AllZero(sprites->Image(SpriteId::HeartQueen)));
}

TEST_F(SpriteSetTest, ALengthThatFillsTheBufferExactlyLoads) {
  const size_t capacity = SpriteFileOf(SpriteId::HeartKing).capacityBytes;
  std::vector<uint8_t> data = EncodePlanar(BlankImage(8, 8, 1));
  // This is the largest length allowed, one byte less than in the test above. The last byte shows
  // that the data was copied to the very end.
  data.resize(capacity, 0xAA);
  host.files["hrtKing.s16"] = FileOf(data);
  ASSERT_EQ(Load(), -1);
  EXPECT_EQ(sprites->Image(SpriteId::HeartKing).back(), 0xAA);
}

TEST_F(SpriteSetTest, LoadingAgainClearsWhatALongerPictureLeft) {
  // The first picture takes 4 + 20 * 4 * 2 = 164 bytes and the second only 8, so bytes 8 to 163
  // would keep the old picture if the load did not clear them.
  host.files["diamond.s16"] = FileOf(EncodePlanar(BlankImage(16, 20, 15)));
  ASSERT_EQ(Load(), -1);
  const std::vector<uint8_t> small = EncodePlanar(BlankImage(8, 1, 15));
  host.files["diamond.s16"] = FileOf(small);
  ASSERT_EQ(Load(), -1);
  EXPECT_TRUE(AllZero(sprites->Image(SpriteId::Diamond).subspan(small.size())));
}

}  // namespace
}  // namespace twofold::testing
